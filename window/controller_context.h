#pragma once

#include "engine/copy_engine.h"
#include "window/controller_services.h"
#include "window/texts.h"

#include <functional>
#include <optional>
#include <string>

// What every part of the controller shares: the run's services, the copy
// engine while the window is loaded, and the language the window speaks.
// The controller owns it; its parts hold it by reference.
struct ControllerContext {
    explicit ControllerContext(const ControllerServices& runServices) : services(runServices) {}

    ControllerServices services;
    // Made when the window loads, gone when it unloads.
    std::optional<CopyEngine> engine;
    Language language = Language::None;
    // The user (or a quit request) closed the window while a copy run
    // worked: the window closes by itself once the run has been reported,
    // and no run starts meanwhile.
    bool closingAfterRun = false;

    // Waits until a copy run under way has ended and has been reported: a
    // run has the engine and the watch to itself while it works.
    std::function<void()> endRunBeforeEdit;

    // The engine of the loaded window, to read.
    CopyEngine& loadedEngine() { return *engine; }
    // The engine of the loaded window, to change: once no run works.
    CopyEngine& engineToEdit()
    {
        endRunBeforeEdit();
        return *engine;
    }
    std::string languageText(TextId id) const { return std::string(texts::of(id, language)); }
    void showStatusText(TextId id, StatusFrame frame, StatusIcon icon)
    {
        services.view.showStatus(languageText(id), frame, icon);
    }
};
