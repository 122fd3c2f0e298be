#pragma once

#include "statusbar/status_types.h"
#include "window/control_table.h"
#include "window/texts.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The main window as its controller (window/configuration_controller.h)
// sees it: the controls of the control table, addressed by ControlId, and
// the window around them. The view only draws and asks the system; every
// decision is the controller's. A value the controller sets raises no
// report of the user's: the view tells the controller only what the user
// did.

// One row of a list box: what it shows (a name, as a path shows it) and the
// engine position it stands for.
struct ListRow {
    std::filesystem::path text;
    std::int32_t position;
};

// The window's place and size in pixels, its frame included.
struct WindowPlacement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Where a window that has been shown stands now, and the screen area
// around it.
struct WindowGeometry {
    WindowPlacement window;
    WindowPlacement screen;
    // Neither minimised, maximised nor full screen.
    bool normal = true;
};

class WindowView
{
public:
    virtual ~WindowView() = default;

    // Texts in UTF-8: captions, the text of a text box. A label keeps its
    // right edge and fits its caption.
    virtual void setText(ControlId id, const std::string& text) = 0;
    // A text box that holds a folder, shown as the view shows names.
    virtual void setPathText(ControlId id, const std::filesystem::path& path) = 0;
    // What a screen reader says for the control; "" for its caption.
    virtual void setAccessibleName(ControlId id, const std::string& name) = 0;
    virtual void setEnabled(ControlId id, bool enabled) = 0;
    virtual void setVisible(ControlId id, bool visible) = 0;
    // A check box or a language switch.
    virtual void setChecked(ControlId id, bool checked) = 0;
    // A link while the pointer rests on it.
    virtual void setUnderlined(ControlId id, bool underlined) = 0;
    virtual void setFocus(ControlId id) = 0;
    // A list box's rows, in order; any selection goes.
    virtual void fillList(ControlId list, const std::vector<ListRow>& rows) = 0;
    virtual void clearSelection(ControlId list) = 0;

    // The status bar; it paints at once, also before a long check.
    virtual void showStatus(const std::string& text, StatusFrame frame, StatusIcon icon) = 0;
    // The run indicator and the look of START/STOP (its caption comes by
    // setText): watching or stopped.
    virtual void showRunState(bool watching) = 0;
    // The texts the view's toolkit has of its own (buttons of boxes and of
    // the folder dialog) follow the language.
    virtual void useLanguage(Language language) = 0;

    // Moves and sizes the window, not shown yet.
    virtual void placeWindow(const WindowPlacement& placement) = 0;
    virtual void showWindow() = 0;
    virtual bool isShown() const = 0;
    // Where the window stands; nothing while it has never been shown.
    virtual std::optional<WindowGeometry> geometry() const = 0;

    // Closes the window as the user's close does, soon after this returns
    // (from the event loop, not from within the caller): the close that
    // waited for a copy run comes back once the run has ended.
    virtual void closeWindow() = 0;

    // One showing of the folder dialog, opened at start: the folder chosen,
    // or nothing when the user cancelled.
    virtual std::optional<std::filesystem::path>
    chooseFolder(const std::string& title, const std::filesystem::path& start) = 0;
};

enum class MessageKind { Error, Warning, Question };

// The program's message boxes and standard error.
class UserMessages
{
public:
    virtual ~UserMessages() = default;
    // A modal box captioned with the program's title; true when the user
    // answered OK (Error, Warning) or Yes (Question). Where nobody can see
    // a box, the text goes to standard error and counts as answered so.
    virtual bool showBox(MessageKind kind, const std::string& text) = 0;
    // Each line of text as "Pelorix: line" on standard error; names in it
    // come as the log writes them (window/display_path.h: loggedName).
    virtual void sayOnStandardError(const std::string& text) = 0;
};
