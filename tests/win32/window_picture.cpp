/*
 * Takes pictures of windows as plain pixel arrays, counts a colour in them and writes them out as
 * PNG. The capture functions each choose a device context and an area, then leave the work to one
 * helper, which fills a 32-bit memory bitmap and copies its pixels out. Two of them copy what is
 * on the screen, while the third has the control paint itself into the bitmap, so that picture
 * does not depend on what covers the control.
 */
#include "window_picture.h"

// The imaging GUIDs are defined here: the test links no library for them.
#include <initguid.h>
#include <wincodec.h>

namespace win32_tests
{
namespace
{

// With printed set, the control paints into the bitmap through WM_PRINTCLIENT; source then only
// serves to make the memory context, and left and top are not used. With null, the area at left,
// top is copied from source.
Picture pictureFrom(HDC source, int left, int top, int width, int height, HWND printed)
{
    Picture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(std::size_t(width) * std::size_t(height), 0);
    BITMAPINFO information{};
    information.bmiHeader.biSize = sizeof(information.bmiHeader);
    information.bmiHeader.biWidth = width;
    information.bmiHeader.biHeight = -height; // top row first
    information.bmiHeader.biPlanes = 1;
    // At 32 bits a row needs no padding, so the bitmap's pixels lie in the same order as
    // Picture::pixels and one index serves both.
    information.bmiHeader.biBitCount = 32;
    information.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(source);
    HBITMAP bitmap = CreateDIBSection(memory, &information, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ former = SelectObject(memory, bitmap);
    if (printed)
        SendMessageW(printed, WM_PRINTCLIENT, WPARAM(memory), PRF_CLIENT | PRF_ERASEBKGND);
    else
        BitBlt(memory, 0, 0, width, height, source, left, top, SRCCOPY);
    // GDI may batch its drawing; the bits of a DIB section may be read directly only after a
    // flush.
    GdiFlush();
    const auto* source32 = static_cast<const std::uint32_t*>(bits);
    // The top byte of a 32-bit BI_RGB pixel has no defined meaning, so it is cleared; otherwise
    // equal colours could compare as different.
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = source32[i] & 0x00FFFFFFu;
    // The bitmap must be out of the context before it is deleted, and its bits go with it, so the
    // copy above has to come first.
    SelectObject(memory, former);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return picture;
}

} // namespace

// For example RGB(128, 0, 0) is the COLORREF 0x00000080 and is looked for as 0x00800000.
int Picture::count(COLORREF colour) const
{
    // Pixels are 0x00RRGGBB, a COLORREF 0x00BBGGRR.
    const std::uint32_t wanted = (std::uint32_t(GetRValue(colour)) << 16) |
                                 (std::uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
    int found = 0;
    for (const std::uint32_t pixel : pixels)
        found += pixel == wanted ? 1 : 0;
    return found;
}

Picture pictureOfWindow(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    HDC screen = GetDC(nullptr);
    Picture picture = pictureFrom(screen, rect.left, rect.top, rect.right - rect.left,
                                  rect.bottom - rect.top, nullptr);
    ReleaseDC(nullptr, screen);
    return picture;
}

Picture pictureOfClientPart(HWND window, const RECT& part)
{
    // Not clipped to the window's own area: the children's pixels count.
    HDC dc = GetDCEx(window, nullptr, DCX_CACHE);
    Picture picture = pictureFrom(dc, part.left, part.top, part.right - part.left,
                                  part.bottom - part.top, nullptr);
    ReleaseDC(window, dc);
    return picture;
}

// A client rectangle starts at 0, 0, so right and bottom are the width and height.
Picture pictureOfClient(HWND control)
{
    RECT client;
    GetClientRect(control, &client);
    HDC dc = GetDC(control);
    Picture picture = pictureFrom(dc, 0, 0, client.right, client.bottom, control);
    ReleaseDC(control, dc);
    return picture;
}

// COM must already be initialised on the calling thread, or creating the factory fails and the
// result is false.
bool savePng(const Picture& picture, const std::filesystem::path& file)
{
    IWICImagingFactory* factory = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
        return false;
    bool saved = false;
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    if (SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(file.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
        SUCCEEDED(frame->Initialize(nullptr)) &&
        SUCCEEDED(frame->SetSize(UINT(picture.width), UINT(picture.height)))) {
        // A 0x00RRGGBB value lies in memory as blue, green, red and a spare byte, which is this
        // format.
        WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
        frame->SetPixelFormat(&format);
        std::vector<std::uint32_t> pixels = picture.pixels;
        // The stride is four bytes a pixel: 80 by 30 pixels give rows of 320 bytes and 9600 in
        // all. The frame must be committed before the encoder.
        saved = SUCCEEDED(frame->WritePixels(UINT(picture.height), UINT(picture.width) * 4,
                                             UINT(pixels.size() * 4),
                                             reinterpret_cast<BYTE*>(pixels.data()))) &&
                SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
    }
    // The chain above stops at its first failure, so the later pointers may still be null.
    if (frame)
        frame->Release();
    if (encoder)
        encoder->Release();
    if (stream)
        stream->Release();
    factory->Release();
    return saved;
}

} // namespace win32_tests
