// The texts the window shows: captions, the texts of the boxes, what a
// screen reader says.
#include "platform/windows/wide_text.h"
#include "window/win32/dpi_scale.h"
#include "window/win32/win32_view.h"
#include "window/win32/window_controls.h"
#include "window/win32/window_fonts.h"

#include <algorithm>
#include <cstdlib>

namespace
{

// The smallest a label's caption is set in, in pixels at 96 dots per inch.
constexpr int kSmallestPixels = 8;
// The room between a label and a control left of it in its row.
constexpr int kGapPixels = 2;

// Where the room left of a label's right edge ends: the right edge of a
// control beside it in its row (the run indicator), else the window's edge.
int roomStart(ControlId label, const DpiScale& scale)
{
    const RECT mine = scale.placeOf(controlRow(label));
    int start = 0;
    for (const ControlRow& row : controlTable()) {
        const RECT other = scale.placeOf(row);
        if (row.id != label && row.visible && other.right <= mine.left + 1 &&
            other.top < mine.bottom && other.bottom > mine.top)
            start = std::max<int>(start, other.right + scale.fromLogical(kGapPixels));
    }
    return start;
}

int textWidth(HWND control, HFONT font, const std::wstring& text)
{
    HDC dc = GetDC(control);
    HGDIOBJ former = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32W(dc, text.c_str(), int(text.size()), &size);
    SelectObject(dc, former);
    ReleaseDC(control, dc);
    return size.cx;
}

std::u16string u16Of(const std::string& text)
{
    const std::wstring wide = platform::wideOf(text);
    return std::u16string(wide.begin(), wide.end());
}

} // namespace

// A label keeps its right edge (its design left + width) and takes the
// width of its caption, so that the caption ends just left of its field.
// A caption too long for the room left of its field is set a little
// smaller rather than cut off at the window's edge.
void Win32View::fitLabel(ControlId id)
{
    HWND label = m_controls.windowOf(id);
    const int length = GetWindowTextLengthW(label);
    std::wstring caption(std::size_t(length) + 1, L'\0');
    GetWindowTextW(label, caption.data(), length + 1);
    caption.resize(std::size_t(length));
    showLabel(id, caption);
}

void Win32View::showLabel(ControlId id, const std::wstring& caption)
{
    HWND label = m_controls.windowOf(id);
    const DpiScale scale = DpiScale::of(m_window);
    const RECT design = scale.placeOf(controlRow(id));
    const int room = design.right - std::min<int>(roomStart(id, scale), design.right);
    // The former font goes once the label holds the new one.
    HFONT& own = m_controls.labelFonts[std::size_t(id)];
    HFONT former = own;
    own = nullptr;
    HFONT font = m_fonts.controls();
    LOGFONTW look = m_fonts.controlsLook();
    const int smallest = scale.fromLogical(kSmallestPixels);
    while (textWidth(label, font, caption) > room && std::abs(look.lfHeight) > smallest) {
        look.lfHeight += look.lfHeight < 0 ? 1 : -1;
        if (own)
            DeleteObject(own);
        own = CreateFontIndirectW(&look);
        font = own;
    }
    SendMessageW(label, WM_SETFONT, WPARAM(font), FALSE);
    if (former)
        DeleteObject(former);
    // Two pixels more than the text, so that the static control does not
    // cut its last letter.
    const int width = std::min(room, textWidth(label, font, caption) + scale.fromLogical(2));
    RECT before;
    GetWindowRect(label, &before);
    MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&before), 2);
    const RECT after{design.right - width, design.top, design.right, design.bottom};
    // Moved without its pixels: a static control draws only what it finds
    // invalid, so pixels copied along with it (the former caption, at the
    // former width) would stay. The caption is set in its new place, and
    // the window under both places is drawn anew, label and all, so that
    // nothing of the former caption stays where the label no longer is.
    SetWindowPos(label, nullptr, after.left, after.top, after.right - after.left,
                 after.bottom - after.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS | SWP_NOREDRAW);
    SetWindowTextW(label, caption.c_str());
    RECT both;
    UnionRect(&both, &before, &after);
    RedrawWindow(m_window, &both, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Win32View::setText(ControlId id, const std::string& text)
{
    const ProgramChange change(m_controls);
    if (SoftButton* button = m_controls.softButtonOf(id)) {
        button->setCaption(u16Of(text));
        return;
    }
    if (controlRow(id).kind == ControlKind::Label) {
        showLabel(id, platform::wideOf(text));
        return;
    }
    SetWindowTextW(m_controls.windowOf(id), platform::wideOf(text).c_str());
}

void Win32View::setPathText(ControlId id, const std::filesystem::path& path)
{
    const ProgramChange change(m_controls);
    SetWindowTextW(m_controls.windowOf(id), path.c_str());
}

void Win32View::setAccessibleName(ControlId id, const std::string& name)
{
    // An empty name leaves the control named by its caption.
    if (SoftButton* button = m_controls.softButtonOf(id))
        button->setAccessibleName(platform::wideOf(name));
}
