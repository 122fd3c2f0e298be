// Closing the window, or the end of the session, while a copy run works:
// the window goes on answering until the run has ended, then closes.

#include "win32_fixture.h"

#include "core/gated_writer_check.h"
#include "platform/windows/wide_text.h"
#include "window/texts.h"

namespace win32_tests
{
namespace
{

// A file that the test wrote a moment ago is ready: the quiet time is the
// watcher's own tests' concern.
class ReadyAtOnce final : public WriterCheck
{
public:
    SourceReadiness readiness(const std::filesystem::path&, const FileIdentity&, bool) override
    {
        return SourceReadiness::Ready;
    }
    void noteBeingWritten(const std::filesystem::path&) override {}
};

// The real watcher, but the runs ask a writer check that the test holds
// closed: a run waits there, so the test sees the window while it works.
class GatedWatch final : public DirectoryWatch
{
public:
    explicit GatedWatch(DirectoryWatch& watch) : m_watch(watch), gate(m_ready) {}
    void start(const std::filesystem::path& folder) override { m_watch.start(folder); }
    void stop() override { m_watch.stop(); }
    bool isWatching() const override { return m_watch.isWatching(); }
    WriterCheck& writerCheck() override { return gate; }
    void lendToRun() override { m_watch.lendToRun(); }
    void takeBackFromRun() override { m_watch.takeBackFromRun(); }

private:
    DirectoryWatch& m_watch;
    ReadyAtOnce m_ready;

public:
    core_test::GatedWriterCheck gate;
};

class CloseDuringRunTest : public WindowFixture
{
protected:
    void SetUp() override
    {
        m_watch = &m_gated;
        const auto source = m_folder.folder(L"src");
        const auto out = m_folder.folder(L"out");
        m_settings.write(SettingChanges()
                             .text(Setting::SourceFolder, platform::utf8OfPath(source))
                             .integer(Setting::ExtensionCount, 1)
                             .entry(Setting::Extension, 1, "dxf")
                             .integer(Setting::DestinationCount, 1)
                             .entry(Setting::DestinationFolder, 1, platform::utf8OfPath(out))
                             .entry(Setting::DestinationExtension, 1, "dxf"));
        writeFile(source / "a.dxf", "a whole file");
        makeWindow();
        m_window->setUnloadedHandler([this] { m_unloaded = true; });
        m_window->load();
        m_gated.gate.close();
        m_window->controller().runCopyAndReport();
        ASSERT_TRUE(m_gated.gate.runWaits());
    }
    void TearDown() override
    {
        m_gated.gate.open();
        WindowFixture::TearDown();
    }
    std::wstring statusText() { return windowText(m_window->controls().statusBar.window()); }
    // The copy has arrived whole and its source is gone.
    void expectMoved()
    {
        EXPECT_EQ(readFile(m_folder / "out" / "a.dxf"), "a whole file");
        EXPECT_FALSE(std::filesystem::exists(m_folder / "src" / "a.dxf"));
    }

    GatedWatch m_gated{m_watcher};
    bool m_unloaded = false;
};

TEST_F(CloseDuringRunTest, TheWindowAnswersUntilTheRunEndsThenCloses)
{
    answerBoxesWith(IDYES);
    PostMessageW(m_window->window(), WM_CLOSE, 0, 0);
    ASSERT_TRUE(serveUntil([this] { return !m_boxesSeen.empty() && !boxOpen(); }));
    EXPECT_TRUE(m_window->controller().isLoaded());
    EXPECT_TRUE(IsWindowVisible(m_window->window()));
    EXPECT_FALSE(m_unloaded);
    // The window answers: a message sent to it returns, the progress's
    // ticks say that the program ends after the run.
    DWORD_PTR answer = 0;
    EXPECT_NE(
        SendMessageTimeoutW(m_window->window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer), 0);
    const std::string ending(texts::of(TextId::EndsAfterTheRun, Language::None));
    EXPECT_TRUE(serveUntil([&] { return statusText().rfind(platform::wideOf(ending), 0) == 0; }));
    // A second close asks nothing.
    PostMessageW(m_window->window(), WM_CLOSE, 0, 0);
    serveFor(300ms);
    EXPECT_EQ(m_boxesSeen.size(), 1u);
    EXPECT_FALSE(m_unloaded);

    m_gated.gate.open();
    ASSERT_TRUE(serveUntil([this] { return m_unloaded; }, 30s));
    EXPECT_FALSE(m_window->controller().isLoaded());
    EXPECT_FALSE(IsWindowVisible(m_window->window()));
    expectMoved();
}

TEST_F(CloseDuringRunTest, TheEndOfTheSessionWaitsForTheRunWhileTheWindowAnswers)
{
    // As the application ends a session: a quit request and a close.
    m_window->setSessionEndHandler([this] {
        m_quit.request(0);
        m_window->close();
    });
    EXPECT_EQ(SendMessageW(m_window->window(), WM_QUERYENDSESSION, 0, 0), TRUE);
    // The gate opens from a timer of the loop, which serves while the
    // session's end waits: the window went on answering.
    std::unique_ptr<Timer> opener = m_timers.makeTimer(500, [this] { m_gated.gate.open(); });
    opener->start();
    // The message returns once the run has ended and the window unloaded.
    SendMessageW(m_window->window(), WM_ENDSESSION, TRUE, 0);
    EXPECT_TRUE(m_unloaded);
    EXPECT_TRUE(m_boxesSeen.empty()) << "no quit question";
    expectMoved();
}

} // namespace
} // namespace win32_tests
