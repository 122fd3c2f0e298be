// The directory watcher on real folders and the real event loop: what it
// reports, over the system's notification and over listings, and when the
// files its writer check held back are ready.
#include "win32_fixture.h"

#include "engine/file_identity.h"
#include "shell/folder_watcher.h"
#include "shell/watch_timing.h"
#include "shell/windows/loop_timers.h"
#include "shell/windows/windows_watch_system.h"

namespace
{

using namespace win32_tests;

// One way of watching that the suite runs under: name becomes the suffix of the test's name, and
// listingOnly goes unchanged into the watcher's options.
struct WatchCase {
    const char* name;
    bool listingOnly;
};

// Each TEST_P below runs once per WatchCase. The watcher's callbacks only count, so a test serves
// the loop until a counter or the watcher's state has moved.
class WatcherTest : public ::testing::TestWithParam<WatchCase>
{
protected:
    WatcherTest()
        : m_watcher(m_timers, m_system,
                    {.changed = [this] { ++m_changes; },
                     .heldFilesReady = [this] { ++m_ready; },
                     .opened = {},
                     .folderMissing = {}},
                    {.listingOnly = GetParam().listingOnly})
    {
    }
    bool serveUntil(const std::function<bool()>& condition)
    {
        return m_loop.runUntil(condition, 15s);
    }
    // Starts watching the folder and serves until it is open.
    void startOpen()
    {
        m_watcher.start(m_folder.path());
        // A failed ASSERT here leaves only startOpen, not the test that called it, so the test's
        // own checks still run afterwards.
        ASSERT_TRUE(serveUntil([this] { return m_watcher.state() == WatchState::Watching; }));
    }

    // The order of these members matters: the timers and the watch system are built on the loop,
    // and the watcher on both. Being last, the watcher is destroyed first, while the counters its
    // callbacks write to still exist.
    TempFolder m_folder;
    EventLoop m_loop;
    LoopTimerSource m_timers{m_loop.schedule()};
    WindowsWatchSystem m_system{m_loop};
    int m_changes = 0;
    int m_ready = 0;
    FolderWatcher m_watcher;
};

TEST_P(WatcherTest, ReportsAFileDroppedInto)
{
    startOpen();
    // Holds both cases to their source: a notification case that had gone over to comparing
    // listings would fail here.
    EXPECT_EQ(m_watcher.comparesListing(), GetParam().listingOnly);
    writeFile(m_folder / L"drop.dxf", "content");
    EXPECT_TRUE(serveUntil([this] { return m_changes > 0; }));
    m_watcher.stop();
    EXPECT_EQ(m_watcher.state(), WatchState::Stopped);
}

TEST_P(WatcherTest, WatchesAFolderFromTheMomentItAppears)
{
    const std::filesystem::path later = m_folder / L"later";
    m_watcher.start(later);
    // No events have been served since start, and the folder does not exist yet: a watcher waiting
    // for its folder already counts as watching.
    EXPECT_TRUE(m_watcher.isWatching());
    EXPECT_EQ(m_watcher.state(), WatchState::Opening);
    std::filesystem::create_directory(later);
    ASSERT_TRUE(serveUntil([this] { return m_watcher.state() == WatchState::Watching; }));
    writeFile(later / L"drop.dxf", "content");
    EXPECT_TRUE(serveUntil([this] { return m_changes > 0; }));
    // Renamed away and made anew: watched again.
    m_watcher.stop();
    // The first drop left the count above zero; without this the last wait would succeed before
    // again.dxf was noticed.
    m_changes = 0;
    m_watcher.start(later);
    std::filesystem::rename(later, m_folder / L"earlier");
    ASSERT_TRUE(serveUntil([this] { return m_watcher.state() == WatchState::Opening; }));
    std::filesystem::create_directory(later);
    ASSERT_TRUE(serveUntil([this] { return m_watcher.state() == WatchState::Watching; }));
    writeFile(later / L"again.dxf", "content");
    EXPECT_TRUE(serveUntil([this] { return m_changes > 0; }));
}

TEST_P(WatcherTest, AFileHeldAsTooRecentIsReportedReadyOnceQuiet)
{
    startOpen();
    const std::filesystem::path file = m_folder / L"fresh.dxf";
    writeFile(file, "content");
    WriterCheck& check = m_watcher.writerCheck();
    EXPECT_EQ(check.readiness(file, FileIdentity(), true), SourceReadiness::NotQuietYet);
    const auto asked = std::chrono::steady_clock::now();
    ASSERT_TRUE(serveUntil([this] { return m_ready > 0; }));
    // Not before its quiet time, counted from its last change.
    EXPECT_GE(std::chrono::steady_clock::now() - asked, watch_timing::kQuiet - 100ms);
    EXPECT_EQ(check.readiness(file, FileIdentity(), true), SourceReadiness::Ready);
}

TEST_P(WatcherTest, WhatCameWhileLentIsReportedWhenTakenBack)
{
    startOpen();
    m_watcher.lendToRun();
    writeFile(m_folder / L"during.dxf", "content");
    // The condition never holds, so the loop serves for the whole time and a report that slipped
    // through would be counted. Listings get 2500 ms instead of 500.
    m_loop.runUntil([] { return false; }, GetParam().listingOnly ? 2500ms : 500ms);
    EXPECT_EQ(m_changes, 0);
    m_watcher.takeBackFromRun();
    // Nothing is written after the watcher is taken back, so this report can only stem from the
    // time it was lent.
    EXPECT_TRUE(serveUntil([this] { return m_changes > 0; }));
}

// Gives names such as Sources/WatcherTest.ReportsAFileDroppedInto/Listing. GoogleTest needs the
// suffixes to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sources, WatcherTest,
                         ::testing::Values(WatchCase{"Notification", false},
                                           WatchCase{"Listing", true}),
                         [](const ::testing::TestParamInfo<WatchCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SourceWriterGuardTest, AFileAWriterHoldsOpenIsBeingWritten)
{
    TempFolder folder;
    EventLoop loop;
    LoopTimerSource timers(loop.schedule());
    WindowsWatchSystem system(loop);
    int ready = 0;
    FolderWatcher watcher(timers, system,
                          {.changed = {},
                           .heldFilesReady = [&ready] { ++ready; },
                           .opened = {},
                           .folderMissing = {}});
    watcher.start(folder.path());
    ASSERT_TRUE(loop.runUntil([&] { return watcher.state() == WatchState::Watching; }, 15s));
    const std::filesystem::path file = folder / L"written.dxf";
    // While this handle is open, others may open the file for reading but not for writing.
    HANDLE writer = CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                CREATE_ALWAYS, 0, nullptr);
    // From here to CloseHandle the checks are EXPECTs, which do not leave the test, so the handle
    // is closed even when one fails.
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    // Without the copy system's guard the check asks the system itself.
    EXPECT_EQ(watcher.writerCheck().readiness(file, FileIdentity(), false),
              SourceReadiness::BeingWritten);
    loop.runUntil([] { return false; }, 2s);
    EXPECT_EQ(ready, 0); // still open: still held
    CloseHandle(writer);
    EXPECT_TRUE(loop.runUntil([&ready] { return ready > 0; }, 15s));
    EXPECT_EQ(watcher.writerCheck().readiness(file, FileIdentity(), false), SourceReadiness::Ready);
}

} // namespace
