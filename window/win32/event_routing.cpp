#include "window/win32/event_routing.h"

#include "platform/windows/wide_text.h"
#include "platform/windows/windows_error.h"
#include "window/button_commands.h"
#include "window/configuration_controller.h"
#include "window/control_table.h"
#include "window/win32/window_controls.h"

#include <string>

namespace
{

// The length leaves out the closing null, but the size given to GetWindowTextW includes it. For
// "abc" the length is 3, the buffer holds 4 characters, and the resize cuts the null off again.
std::wstring textOf(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    std::wstring text(std::size_t(length) + 1, L'\0');
    GetWindowTextW(control, text.data(), length + 1);
    text.resize(std::size_t(length));
    return text;
}

// The row whose selection the user sees, -1 when none is selected.
int selectedRowOf(HWND list)
{
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    return row == LB_ERR ? -1 : int(row);
}

} // namespace

EventRouting::EventRouting(HWND window, WindowControls& controls,
                           ConfigurationController& controller)
    : m_window(window), m_controls(controls), m_controller(controller)
{
    for (const ControlRow& row : controlTable()) {
        SoftButton* button = controls.softButtonOf(row.id);
        if (!button)
            continue;
        const ControlId id = row.id;
        button->setHandlers({
            .clicked = [this, id] { runCommand(id); },
            .hoverChanged = [this, id](bool entered) { m_controller.pointerOver(id, entered); },
            .shellRequestFailed =
                [this, id](unsigned long code) {
                    m_controller.linkNotOpened(id, code != 0 ? platform::windowsMessage(code) : "");
                },
        });
    }
}

void EventRouting::runCommand(ControlId button)
{
    if (button == ControlId::Close) {
        // SendMessageW returns only when the window has answered, so a quit question, if one is
        // asked, is over by then.
        SendMessageW(m_window, WM_CLOSE, 0, 0);
        return;
    }
    // A button without a command gives null here, and nothing happens.
    if (const ButtonCommand command = commandOf(button))
        (m_controller.*command)();
}

void EventRouting::onCommand(WPARAM wParam, LPARAM lParam)
{
    const auto control = m_controls.idOf(reinterpret_cast<HWND>(lParam));
    // A single-line edit box sends EN_CHANGE also when code sets its text. Without this test such
    // text would come back to the controller as the user's edit.
    if (!control || m_controls.programChanges > 0)
        return;
    const UINT notice = HIWORD(wParam);
    HWND window = m_controls.windowOf(*control);
    switch (*control) {
    case ControlId::DestinationBox:
        if (notice == EN_CHANGE)
            m_controller.destinationTextEdited(std::filesystem::path(textOf(window)));
        break;
    case ControlId::ExtensionBox:
        if (notice == EN_CHANGE)
            m_controller.extensionTextEdited(platform::utf8Of(textOf(window)));
        break;
    case ControlId::DestinationList:
        if (notice == LBN_SELCHANGE)
            m_controller.destinationSelected(selectedRowOf(window));
        break;
    case ControlId::ExtensionList:
        if (notice == LBN_SELCHANGE)
            m_controller.extensionSelected(selectedRowOf(window));
        break;
    case ControlId::BackupSwitch:
        if (notice == BN_CLICKED)
            backupSwitchClicked();
        break;
    case ControlId::CzechSwitch:
    case ControlId::EnglishSwitch:
    case ControlId::SpanishSwitch:
        if (notice == BN_CLICKED)
            languageSwitchClicked(*control);
        break;
    default:
        break;
    }
}

void EventRouting::backupSwitchClicked()
{
    // This relies on a box that does not toggle itself on a click: BM_GETCHECK must still give the
    // state from before it.
    HWND box = m_controls.windowOf(ControlId::BackupSwitch);
    // From grayed or cleared a click ticks it, from ticked it clears it.
    const bool ticked = SendMessageW(box, BM_GETCHECK, 0, 0) != BST_CHECKED;
    {
        const ProgramChange change(m_controls);
        SendMessageW(box, BM_SETCHECK, ticked ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    m_controller.backupSwitchClicked(ticked);
}

void EventRouting::languageSwitchClicked(ControlId id)
{
    HWND option = m_controls.windowOf(id);
    if (SendMessageW(option, BM_GETCHECK, 0, 0) == BST_CHECKED)
        return; // chosen already: nothing changes
    {
        const ProgramChange change(m_controls);
        for (const ControlRow& row : controlTable()) {
            if (row.kind == ControlKind::OptionButton)
                SendMessageW(m_controls.windowOf(row.id), BM_SETCHECK,
                             row.id == id ? BST_CHECKED : BST_UNCHECKED, 0);
        }
    }
    m_controller.chooseLanguage(controlRow(id).language);
}
