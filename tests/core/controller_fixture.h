#pragma once

// A configuration controller on recording parts: the view and the boxes
// record what they are told, the settings live in memory, and the copy
// engine that the controller makes runs on real folders of a temporary
// tree, through the Linux copy system.

#include "core/failing_copy_system.h"
#include "core/gated_writer_check.h"
#include "core/memory_settings_store.h"
#include "core/recording_view.h"
#include "core/temporary_tree.h"

#include "engine/copy_engine.h"
#include "shell/directory_watch.h"
#include "window/configuration_controller.h"
#include "window/folder_checks.h"

#include <gtest/gtest.h>

#include "core/clocked_timers.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <system_error>
#include <vector>

namespace core_test
{

// The separator the run puts between a folder and a name.
inline const std::string kSeparator(1, char(std::filesystem::path::preferred_separator));

// The watch as the controller drives it: started, stopped, on which folder.
class RecordingWatch final : public DirectoryWatch
{
public:
    std::filesystem::path folder;
    bool watching = false;
    int starts = 0;
    int stops = 0;

    void start(const std::filesystem::path& watched) override
    {
        folder = watched;
        watching = true;
        ++starts;
    }
    void stop() override
    {
        watching = false;
        ++stops;
    }
    bool isWatching() const override { return watching; }
    // The watch's writer check, which the engine's runs ask.
    WriterCheck& writerCheck() override { return gate; }
    void lendToRun() override
    {
        EXPECT_FALSE(lent);
        lent = true;
    }
    void takeBackFromRun() override
    {
        EXPECT_TRUE(lent);
        lent = false;
    }

    WriterAtWork writers;
    GatedWriterCheck gate{writers};
    // A copy run has the writer check to itself.
    bool lent = false;
};

// Folders as the file system has them.
class RealFolderChecks final : public FolderChecks
{
public:
    explicit RealFolderChecks(std::filesystem::path home) : m_home(std::move(home)) {}
    std::optional<std::string> folderRefusal(const std::filesystem::path& path) const override
    {
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        if (error)
            return error.message();
        if (!std::filesystem::is_directory(status))
            return std::make_error_code(std::errc::not_a_directory).message();
        return std::nullopt;
    }
    std::filesystem::path homeFolder() const override { return m_home; }

private:
    std::filesystem::path m_home;
};

class RecordingQuit final : public QuitRequests
{
public:
    bool requested = false;
    int exitStatus = 0;
    bool isRequested() const override { return requested; }
    void request(int status) override
    {
        requested = true;
        exitStatus = status;
    }
};

class ControllerTest : public ::testing::Test
{
protected:
    TemporaryTree tree;
    RecordingView view;
    RecordingMessages messages;
    MemorySettingsStore settings;
    RecordingWatch watch;
    FailingCopySystem system;
    RealFolderChecks folders{tree.folder("home")};
    RecordingQuit quit;
    ClockedTimers timers;
    int pendingRunStops = 0;
    bool hidden = false;
    bool failureBoxes = true;
    bool headless = false;
    std::unique_ptr<ConfigurationController> controller;

    void SetUp() override { system.errorLog().path = tree.root() / "log" / "LogError.ini"; }

    // Settings of a complete configuration: source, one extension, one
    // destination, all existing folders.
    void storeComplete()
    {
        settings.keys["from"] = storedText(tree.folder("src"));
        settings.keys["ListCountExtension"] = "1";
        settings.keys["ListExtension1"] = "dxf";
        settings.keys["ListCountDir"] = "1";
        settings.keys["ListDir1"] = storedText(tree.folder("out"));
        settings.keys["ListDirExtension1"] = "dxf";
    }

    ConfigurationController& load()
    {
        const WindowServices run{.hidden = hidden,
                                 .failureBoxes = hidden ? failureBoxes : true,
                                 .headless = headless,
                                 .settings = settings,
                                 .watch = watch,
                                 .stopPendingRun = [this] { ++pendingRunStops; },
                                 .copySystem = system,
                                 .folders = folders,
                                 .quit = quit,
                                 .timers = timers};
        const ControllerServices services{run, view, messages};
        controller = std::make_unique<ConfigurationController>(services);
        controller->load();
        return *controller;
    }

    ConfigurationController& c() { return *controller; }
    // One copy run and its report, as the settle control asks for it and
    // the progress timer sees it end.
    void runAndReport()
    {
        c().runCopyAndReport();
        c().finishCopyRun();
    }
    // The engine of the loaded window.
    CopyEngine& engine()
    {
        EXPECT_NE(c().engine(), nullptr);
        return *c().engine();
    }
    // How many copy runs have started.
    int runs() { return system.errorLog().runs; }
    std::string stored(const std::string& key) const
    {
        return settings.stored(key).value_or("(absent)");
    }
    std::vector<std::string> rowTexts(ControlId list)
    {
        std::vector<std::string> texts;
        for (const ListRow& row : view[list].rows)
            texts.push_back(row.text.string());
        return texts;
    }
};

} // namespace core_test
