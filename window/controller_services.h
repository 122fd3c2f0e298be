#pragma once

#include "shell/quit_requests.h"
#include "window/window_view.h"

#include <functional>
#include <string>

class CopySystem;
class DirectoryWatch;
class FolderChecks;
class SettingsStore;
class TimerSource;

// What the controller works with; the application owns all of it, and it
// outlives the controller.
struct ControllerServices {
    // "/h": a hidden run that watches from the start and shows no window.
    bool hidden = false;
    // "/m", or any run that is not hidden: copy failures are shown in boxes.
    bool failureBoxes = true;
    // The run has no display: nobody can see the window or a box.
    bool headless = false;
    WindowView& view;
    UserMessages& messages;
    SettingsStore& settings;
    DirectoryWatch& watch;
    // Ends any copy run that the settled changes asked for and that has
    // not started yet.
    std::function<void()> stopPendingRun;
    // What the copy engine reaches of the system: the controller makes the
    // engine on it when the window loads.
    CopySystem& copySystem;
    FolderChecks& folders;
    QuitRequests& quit;
    // The event loop's timers: the progress of a copy run is looked at on
    // one of them.
    TimerSource& timers;
};
