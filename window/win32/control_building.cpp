#include "window/win32/control_building.h"

#include "platform/windows/wide_text.h"
#include "window/keyboard_routes.h"
#include "window/tab_order.h"
#include "window/win32/stored_looks.h"
#include "window/win32/window_fonts.h"

namespace
{

std::u16string u16Of(const char* text)
{
    // A wide character is 16 bits on Windows, so copying unit by unit keeps surrogate pairs whole.
    const std::wstring wide = platform::wideOf(text);
    return std::u16string(wide.begin(), wide.end());
}

// For a child window the menu argument carries the control's id, which its command messages bring
// back. The place holds edges while the call wants sizes: left 10 and right 110 give a width of
// 100.
HWND makeChild(HWND window, const wchar_t* windowClass, DWORD style, DWORD extendedStyle,
               const ControlRow& row, const RECT& place)
{
    const std::wstring caption = platform::wideOf(row.caption);
    // Siblings clip each other, so that the one on top (a "..." button on
    // the end of its box) stays whole.
    return CreateWindowExW(extendedStyle, windowClass, caption.c_str(),
                           WS_CHILD | WS_CLIPSIBLINGS | style, place.left, place.top,
                           place.right - place.left, place.bottom - place.top, window,
                           reinterpret_cast<HMENU>(INT_PTR(WindowControls::commandIdOf(row.id))),
                           GetModuleHandleW(nullptr), nullptr);
}

// The stops of the tab order as the dialog manager reads a window: each
// stop starts a group and is a tab stop at its first control; the other
// switches of a group are neither, the arrow keys reach them (the system's
// radio buttons then move the tab stop to the one that is checked). A
// control that is no stop starts a group of its own, so that no group runs
// on into it.
void applyStopStyles(HWND control, ControlId id)
{
    LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE) & ~LONG_PTR(WS_GROUP | WS_TABSTOP);
    const std::optional<TabStop> stop = tabStopOf(id);
    if (!stop)
        style |= WS_GROUP;
    else if (stop->controls.front() == id)
        style |= WS_GROUP | WS_TABSTOP;
    SetWindowLongPtrW(control, GWL_STYLE, style);
}

HWND createControl(HWND window, WindowControls& controls, const WindowFonts& fonts,
                   const ControlRow& row, const RECT& place)
{
    const DWORD visible = row.visible ? WS_VISIBLE : 0;
    switch (row.kind) {
    case ControlKind::RunIndicator:
        return controls.runIndicator.create(window, place);
    case ControlKind::Label:
        return makeChild(window, L"STATIC", visible | SS_RIGHT | SS_CENTERIMAGE | SS_NOPREFIX, 0,
                         row, place);
    case ControlKind::TextBox: {
        const DWORD readOnly = isReadOnlyBox(row.id) ? ES_READONLY : 0;
        return makeChild(window, L"EDIT", visible | ES_AUTOHSCROLL | readOnly, WS_EX_CLIENTEDGE,
                         row, place);
    }
    case ControlKind::SoftButton: {
        auto button = std::make_unique<SoftButton>(u16Of(row.name));
        applyStoredLook(*button, row, fonts);
        HWND made = button->create(window, WindowControls::commandIdOf(row.id), place);
        controls.softButtons[std::size_t(row.id)] = std::move(button);
        return made;
    }
    case ControlKind::CheckBox: {
        // Starts grayed; once it holds 0 or 1 the user can only toggle
        // (event_routing.cpp).
        HWND box = makeChild(window, L"BUTTON", visible | BS_3STATE, 0, row, place);
        SendMessageW(box, BM_SETCHECK, BST_INDETERMINATE, 0);
        return box;
    }
    case ControlKind::OptionButton: {
        HWND option = makeChild(window, L"BUTTON", visible | BS_RADIOBUTTON, 0, row, place);
        SendMessageW(option, BM_SETCHECK, row.selected ? BST_CHECKED : BST_UNCHECKED, 0);
        return option;
    }
    case ControlKind::ListBox:
        return makeChild(window, L"LISTBOX",
                         visible | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                         WS_EX_CLIENTEDGE, row, place);
    }
    return nullptr;
}

} // namespace

void buildWindowControls(HWND window, WindowControls& controls, const WindowFonts& fonts,
                         const DpiScale& scale)
{
    const std::size_t count = controlTable().size();
    controls.windows.assign(count, nullptr);
    controls.softButtons.resize(count);
    controls.labelFonts.assign(count, nullptr);
    for (const ControlRow& row : controlTable()) {
        HWND control = createControl(window, controls, fonts, row, scale.placeOf(row));
        controls.windows[std::size_t(row.id)] = control;
        if (!control)
            continue;
        if (row.kind != ControlKind::SoftButton && row.kind != ControlKind::RunIndicator)
            SendMessageW(control, WM_SETFONT, WPARAM(fonts.controls()), FALSE);
        // A soft button's state is its stored one. A read-only box stays
        // enabled, which the table's row does not say, so that the
        // keyboard reaches it.
        if (row.kind != ControlKind::SoftButton)
            EnableWindow(control, row.enabled || isReadOnlyBox(row.id));
        if (row.kind != ControlKind::Label && row.kind != ControlKind::RunIndicator)
            applyStopStyles(control, row.id);
    }
    // The painted controls lie over the ends of the boxes they belong to.
    for (const ControlRow& row : controlTable()) {
        if (row.kind == ControlKind::SoftButton || row.kind == ControlKind::RunIndicator)
            SetWindowPos(controls.windowOf(row.id), HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

// Fonts and scale are used as given, so both must already be those of the new DPI.
void placeWindowControls(WindowControls& controls, const WindowFonts& fonts, const DpiScale& scale)
{
    for (const ControlRow& row : controlTable()) {
        HWND control = controls.windowOf(row.id);
        if (!control)
            continue;
        const RECT place = scale.placeOf(row);
        if (SoftButton* button = controls.softButtonOf(row.id)) {
            // The size comes from the new look, but weight and underline are the button's own:
            // setUnderlined may have changed the underline since building, and the shared look
            // alone would undo that.
            LOGFONTW look = fonts.softButtonLook();
            look.lfWeight = button->font().lfWeight;
            look.lfUnderline = button->font().lfUnderline;
            button->setFont(look);
        } else if (row.kind != ControlKind::RunIndicator) {
            SendMessageW(control, WM_SETFONT, WPARAM(fonts.controls()), FALSE);
        }
        // A label keeps its right edge; its width follows its caption
        // (control_texts.cpp), which is set again after this.
        MoveWindow(control, place.left, place.top, place.right - place.left,
                   place.bottom - place.top, TRUE);
    }
}
