#include "window/win32/dialog_keys.h"

#include "softbutton/focus_marks.h"
#include "window/win32/event_routing.h"
#include "window/win32/window_controls.h"

#include <optional>

namespace
{

// GetKeyState gives the state that belongs to the message being handled, not the key's state at
// this instant. The high bit means down; the low bit is only the toggle and is masked off.
bool held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

std::optional<ArrowKey> arrowKeyOf(int key)
{
    switch (key) {
    case VK_LEFT:
        return ArrowKey::Left;
    case VK_UP:
        return ArrowKey::Up;
    case VK_RIGHT:
        return ArrowKey::Right;
    case VK_DOWN:
        return ArrowKey::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

DialogKeys::DialogKeys(HWND window, const WindowControls& controls, EventRouting& routing)
    : m_window(window), m_controls(controls), m_routing(routing)
{
}

FocusState DialogKeys::focusState() const
{
    const WindowControls* controls = &m_controls;
    return {.reachable =
                [controls](ControlId id) {
                    HWND control = controls->windowOf(id);
                    return control && IsWindowVisible(control) && IsWindowEnabled(control);
                },
            .checked =
                [controls](ControlId id) {
                    return controlRow(id).kind == ControlKind::OptionButton &&
                           SendMessageW(controls->windowOf(id), BM_GETCHECK, 0, 0) == BST_CHECKED;
                }};
}

void DialogKeys::showKeyboardCues()
{
    // As the dialog manager does when a key moves the focus: the whole
    // window tree learns it through WM_UPDATEUISTATE.
    if (soft_button::showsKeyboardCues(soft_button::FocusCause::Keyboard))
        SendMessageW(m_window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
}

bool DialogKeys::moveFocus(bool forward)
{
    const std::optional<ControlId> target =
        tabTarget(m_controls.idOf(GetFocus()), forward, focusState());
    if (!target)
        return true;
    showKeyboardCues();
    HWND control = m_controls.windowOf(*target);
    SetFocus(control);
    // A text box shows its text selected, as a dialog's does.
    if (controlRow(*target).kind == ControlKind::TextBox)
        SendMessageW(control, EM_SETSEL, 0, -1);
    return true;
}

bool DialogKeys::moveAmongSwitches(ControlId from, ArrowKey key)
{
    const std::optional<ControlId> target = arrowTarget(from, key, focusState());
    if (!target)
        return true; // no other switch: the key moves nothing
    showKeyboardCues();
    HWND option = m_controls.windowOf(*target);
    SetFocus(option);
    // Moving onto a switch chooses it, as in any group of them.
    SendMessageW(option, BM_CLICK, 0, 0);
    return true;
}

bool DialogKeys::route(ControlId control, int key)
{
    // Down becomes AltDown without a look at Alt, so the caller must have made sure of it. That is
    // why handle keeps a plain Down away from here.
    std::optional<WindowKey> windowKey;
    if (key == VK_RETURN)
        windowKey = WindowKey::Enter;
    else if (key == VK_DELETE)
        windowKey = WindowKey::Delete;
    else if (key == VK_F4)
        windowKey = WindowKey::F4;
    else if (key == VK_DOWN)
        windowKey = WindowKey::AltDown;
    if (!windowKey)
        return false;
    const std::optional<ControlId> button = routedButton(control, *windowKey);
    if (!button)
        return false;
    m_routing.runCommand(*button);
    return true;
}

bool DialogKeys::handle(const MSG& message)
{
    if (message.hwnd != m_window && !IsChild(m_window, message.hwnd))
        return false;
    const int key = int(message.wParam);
    const std::optional<ControlId> control = m_controls.idOf(message.hwnd);
    if (message.message == WM_KEYDOWN) {
        const bool plain = !held(VK_CONTROL) && !held(VK_MENU);
        if (key == VK_TAB && plain)
            return moveFocus(!held(VK_SHIFT));
        if (key == VK_ESCAPE) {
            m_routing.runCommand(kEscapeButton);
            return true;
        }
        if (!control)
            return false;
        if (plain && !held(VK_SHIFT) && key != VK_DOWN && route(*control, key))
            return true;
        const std::optional<TabStop> stop = tabStopOf(*control);
        if (const std::optional<ArrowKey> arrow = arrowKeyOf(key);
            arrow && plain && stop && stop->group)
            return moveAmongSwitches(*control, *arrow);
        return false;
    }
    if (message.message == WM_SYSKEYDOWN) {
        if (key == VK_DOWN && control && !held(VK_CONTROL) && !held(VK_SHIFT))
            return route(*control, key);
        return false;
    }
    if (message.message == WM_SYSCHAR) {
        // Alt with a letter: the soft button whose access key it is.
        for (const auto& button : m_controls.softButtons) {
            if (button && button->takeAccessKey(char16_t(message.wParam)))
                return true;
        }
    }
    return false;
}
