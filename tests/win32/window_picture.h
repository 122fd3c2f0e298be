#pragma once

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace win32_tests
{

// The pixels of a picture taken of the screen or drawn by a control, top
// row first, each 0x00RRGGBB.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y * width + x)]; }
    bool operator==(const Picture&) const = default;
    // How many pixels have exactly this colour (a COLORREF).
    int count(COLORREF colour) const;
};

// What the screen shows of the window, its frame included.
Picture pictureOfWindow(HWND window);
// What the window's paints left in part of its client area (client
// coordinates), its children's included: what the screen shows there.
Picture pictureOfClientPart(HWND window, const RECT& part);
// What the control paints of its client area (WM_PRINTCLIENT).
Picture pictureOfClient(HWND control);
// Writes the picture as a PNG file; false when it could not.
bool savePng(const Picture& picture, const std::filesystem::path& file);

} // namespace win32_tests
