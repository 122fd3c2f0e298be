/*
 * Sorts a keyboard message by its kind and modifier keys before the focused control gets it, and
 * answers it with a focus move, a change of language switch or a button's command. The result of
 * handle tells the caller whether the key has been dealt with or should go on to the control.
 * Controls are looked up and tested afresh for each key, so one that has been hidden or disabled
 * meanwhile is passed over. The tab order is fetched once, at construction.
 */
#include "window/win32/dialog_keys.h"

#include "window/keyboard_routes.h"
#include "window/tab_order.h"
#include "window/win32/event_routing.h"
#include "window/win32/window_controls.h"

#include <algorithm>

namespace
{

// GetKeyState gives the state that belongs to the message being handled, not the key's state at
// this instant. The high bit means down; the low bit is only the toggle and is masked off.
bool held(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// The language switches the arrows move among, in the window's order.
constexpr ControlId kSwitches[] = {ControlId::CzechSwitch, ControlId::EnglishSwitch,
                                   ControlId::SpanishSwitch};

} // namespace

DialogKeys::DialogKeys(HWND window, const WindowControls& controls, EventRouting& routing)
    : m_window(window), m_controls(controls), m_routing(routing), m_tabOrder(tabOrder())
{
}

// IsWindowVisible looks at the parents too, so no control is reachable while the main window is
// hidden.
bool DialogKeys::reachable(ControlId id) const
{
    HWND control = m_controls.windowOf(id);
    return control && IsWindowVisible(control) && IsWindowEnabled(control);
}

bool DialogKeys::moveFocus(bool forward)
{
    const auto count = std::ptrdiff_t(m_tabOrder.size());
    if (count == 0)
        return false;
    const std::optional<ControlId> focused = m_controls.idOf(GetFocus());
    const auto current =
        focused ? std::find(m_tabOrder.begin(), m_tabOrder.end(), *focused) : m_tabOrder.end();
    // From outside the stops, Tab starts at the first and Shift+Tab at the last.
    std::ptrdiff_t index = current != m_tabOrder.end() ? current - m_tabOrder.begin()
                           : forward                   ? -1
                                                       : count;
    // count is added before the remainder because -1 % count is negative in C++. With 5 stops,
    // Shift+Tab from index 0 gives (0 - 1 + 5) % 5 = 4. From outside, Tab gives (-1 + 1 + 5) % 5 =
    // 0 and Shift+Tab (5 - 1 + 5) % 5 = 4.
    for (std::ptrdiff_t step = 0; step < count; ++step) {
        index = (index + (forward ? 1 : -1) + count) % count;
        const ControlId stop = m_tabOrder[std::size_t(index)];
        if (reachable(stop)) {
            HWND control = m_controls.windowOf(stop);
            SetFocus(control);
            // A text box shows its text selected, as a dialog's does.
            if (controlRow(stop).kind == ControlKind::TextBox)
                SendMessageW(control, EM_SETSEL, 0, -1);
            return true;
        }
    }
    // No stop can take the focus. The key still counts as handled, and the focus stays where it
    // is.
    return true;
}

bool DialogKeys::moveAmongSwitches(ControlId from, bool forward)
{
    const auto* current = std::find(std::begin(kSwitches), std::end(kSwitches), from);
    if (current == std::end(kSwitches))
        return false;
    const auto count = std::ptrdiff_t(std::size(kSwitches));
    std::ptrdiff_t index = current - std::begin(kSwitches);
    // Starting at step 1 leaves out the switch we came from: from index 2 of three, forward tries
    // 0, then 1.
    for (std::ptrdiff_t step = 1; step < count; ++step) {
        index = (index + (forward ? 1 : -1) + count) % count;
        if (reachable(kSwitches[index])) {
            HWND option = m_controls.windowOf(kSwitches[index]);
            // BM_CLICK makes the switch send BN_CLICKED to its parent, so the choice takes the
            // mouse click's path through EventRouting::onCommand.
            SetFocus(option);
            // Moving onto a switch chooses it, as in any group of them.
            SendMessageW(option, BM_CLICK, 0, 0);
            return true;
        }
    }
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
    // IsChild covers windows at any depth. Thread messages, which have a null window, stop here as
    // well.
    if (message.hwnd != m_window && !IsChild(m_window, message.hwnd))
        return false;
    const int key = int(message.wParam);
    const std::optional<ControlId> control = m_controls.idOf(message.hwnd);
    if (message.message == WM_KEYDOWN) {
        const bool plain = !held(VK_CONTROL) && !held(VK_MENU);
        if (key == VK_TAB && plain)
            return moveFocus(!held(VK_SHIFT));
        // Tested before the check for a known control, so Escape works wherever in the window the
        // focus is.
        if (key == VK_ESCAPE) {
            m_routing.runCommand(kEscapeButton);
            return true;
        }
        if (!control)
            return false;
        if (plain && !held(VK_SHIFT) && key != VK_DOWN && route(*control, key))
            return true;
        if (controlRow(*control).kind == ControlKind::OptionButton) {
            if (key == VK_DOWN || key == VK_RIGHT)
                return moveAmongSwitches(*control, true);
            if (key == VK_UP || key == VK_LEFT)
                return moveAmongSwitches(*control, false);
        }
        return false;
    }
    // Alt with a key arrives as this message, so Alt itself is not tested. Keys other than Down
    // are left to the system, such as Alt+F4.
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
