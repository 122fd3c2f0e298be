#pragma once

#include "shell/quit_requests.h"
#include "window/window_view.h"

#include <functional>

class CopySystem;
class DirectoryWatch;
class FolderChecks;
class SettingsStore;
class TimerSource;

// What the application hands its window: the run's switches and the
// services the controller works with. The application owns all of it, and
// it outlives the window.
struct WindowServices {
    // "/h": a hidden run that watches from the start and shows no window.
    bool hidden = false;
    // "/m", or any run that is not hidden: copy failures are shown in boxes.
    bool failureBoxes = true;
    // The run has no display: nobody can see the window or a box.
    bool headless = false;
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

// What the controller works with: the application's services and the
// window's own view and messages, which outlive the controller.
struct ControllerServices : WindowServices {
    WindowView& view;
    UserMessages& messages;
};
