/*
 * Stands in for the window and its dialogs: calls from the controller end up in public fields that
 * a test reads afterwards. Control properties, focus and placement keep only the latest value,
 * while statuses, cleared selections, folder requests and boxes keep every call in order. Dialogs
 * return at once with the next answer from a queue, so a test has to fill the queue before it
 * triggers the dialog.
 */
#pragma once

// A window view that records what the controller shows, control by
// control, starting as the control table builds the window; and message
// boxes that record each box and give the answers the test chose.

#include "window/window_view.h"

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace core_test
{

// The defaults describe a control that the table does not list. Text and path are separate, so
// setting one leaves the other as it was.
struct ShownControl {
    std::string text;
    std::filesystem::path path;
    std::string accessibleName;
    bool enabled = true;
    bool visible = true;
    bool checked = false;
    bool underlined = false;
    std::vector<ListRow> rows;
};

// The field order matters: showStatus fills it by position.
struct ShownStatus {
    std::string text;
    StatusFrame frame = StatusFrame::Sunken;
    StatusIcon icon = StatusIcon::None;
};

struct FolderRequest {
    std::string title;
    std::filesystem::path start;
};

class RecordingView final : public WindowView
{
public:
    // Path, accessible name, underline and rows do not come from the table and stay at their
    // defaults until the controller sets them.
    RecordingView()
    {
        for (const ControlRow& row : controlTable()) {
            ShownControl& control = controls[row.id];
            control.text = row.caption;
            control.enabled = row.enabled;
            control.visible = row.visible;
            control.checked = row.selected;
        }
    }

    std::map<ControlId, ShownControl> controls;
    // Empty until the first call, as with the optionals below, so a test can tell "never set" from
    // a set value such as false.
    std::optional<ControlId> focus;
    std::vector<ShownStatus> statuses;
    std::optional<bool> runState;
    std::optional<Language> toolkitLanguage;
    std::optional<WindowPlacement> placement;
    bool shown = false;
    // Where the window stands once shown; the test moves it.
    WindowGeometry standing;
    std::vector<ControlId> clearedSelections;
    // The folder dialog's answers, in order; none left: cancel.
    std::deque<std::optional<std::filesystem::path>> folderAnswers;
    std::vector<FolderRequest> folderRequests;
    // How often the controller asked the window to close itself.
    int closesAsked = 0;

    // Adds a default entry for an id not yet in the map, so a mistyped control reads as enabled,
    // visible and blank instead of failing.
    ShownControl& operator[](ControlId id) { return controls[id]; }
    // Needs at least one status shown before; back() on an empty vector is undefined.
    const ShownStatus& status() const { return statuses.back(); }

    void setText(ControlId id, const std::string& text) override { controls[id].text = text; }
    void setPathText(ControlId id, const std::filesystem::path& path) override
    {
        controls[id].path = path;
    }
    void setAccessibleName(ControlId id, const std::string& name) override
    {
        controls[id].accessibleName = name;
    }
    void setEnabled(ControlId id, bool enabled) override { controls[id].enabled = enabled; }
    void setVisible(ControlId id, bool visible) override { controls[id].visible = visible; }
    void setChecked(ControlId id, bool checked) override { controls[id].checked = checked; }
    void setUnderlined(ControlId id, bool underlined) override
    {
        controls[id].underlined = underlined;
    }
    void setFocus(ControlId id) override { focus = id; }
    void fillList(ControlId list, const std::vector<ListRow>& rows) override
    {
        controls[list].rows = rows;
    }
    void clearSelection(ControlId list) override { clearedSelections.push_back(list); }
    void showStatus(const std::string& text, StatusFrame frame, StatusIcon icon) override
    {
        statuses.push_back({text, frame, icon});
    }
    void showRunState(bool watching) override { runState = watching; }
    void useLanguage(Language language) override { toolkitLanguage = language; }
    void placeWindow(const WindowPlacement& where) override
    {
        // Keeps the place the controller asked for, while standing can be moved on by the test as
        // a user would move the window.
        placement = where;
        standing.window = where;
    }
    void showWindow() override { shown = true; }
    bool isShown() const override { return shown; }
    std::optional<WindowGeometry> geometry() const override
    {
        // No geometry before showWindow. closeWindow only counts, so the window still reports its
        // place after it.
        return shown ? std::optional<WindowGeometry>(standing) : std::nullopt;
    }
    void closeWindow() override { ++closesAsked; }
    std::optional<std::filesystem::path> chooseFolder(const std::string& title,
                                                      const std::filesystem::path& start) override
    {
        // Recorded before the answer is looked up, so a cancelled dialog leaves its request too.
        folderRequests.push_back({title, start});
        if (folderAnswers.empty())
            return std::nullopt;
        // Copied out first, because pop_front destroys the element that front() refers to.
        std::optional<std::filesystem::path> answer = folderAnswers.front();
        folderAnswers.pop_front();
        return answer;
    }
};

struct ShownBox {
    MessageKind kind;
    std::string text;
};

class RecordingMessages final : public UserMessages
{
public:
    std::vector<ShownBox> boxes;
    std::vector<std::string> standardError;
    // The answers to the boxes, in order; none left: OK or Yes.
    std::deque<bool> answers;
    // Called while a box is open, as if something happened meanwhile.
    std::function<void()> whileOpen;

    // The box is stored before whileOpen runs, so the callback finds it as the last of boxes. The
    // answer is taken afterwards, so the callback can still add one. If it opens another box, that
    // one runs whileOpen again and takes its answer first.
    bool showBox(MessageKind kind, const std::string& text) override
    {
        boxes.push_back({kind, text});
        if (whileOpen)
            whileOpen();
        if (answers.empty())
            return true;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    // Kept apart from the boxes and uses up no answer.
    void sayOnStandardError(const std::string& text) override { standardError.push_back(text); }
};

} // namespace core_test
