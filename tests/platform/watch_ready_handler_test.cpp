// The change source's ready handler, with real inotify and the real event
// loop: it is called when events wait, not while paused, at once on resume,
// and the handler may close or destroy the source it was called by.

#include "shell/linux/dir_watch_inotify.h"
#include "shell/qt/path_codec.h"
#include "shell/qt/qt_readable_notifiers.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace watch_ready_handler_test
{

class WatchReadyHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        Open();
    }
    void Open()
    {
        m_watch = std::make_unique<platform::InotifyDirWatch>(&m_notifiers);
        ASSERT_EQ(m_watch->open(platform::pathFromText(m_folder.path())),
                  platform::InotifyDirWatch::OpenResult::Opened);
    }

    void Write(const QString& name)
    {
        QFile file(QDir(m_folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    // Serves the events that wait now: a readable descriptor whose notifier
    // is enabled is served by one pass.
    static void ServeWaitingEvents()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    QTemporaryDir m_folder;
    QtReadableNotifiers m_notifiers;
    std::unique_ptr<platform::InotifyDirWatch> m_watch;
};

TEST_F(WatchReadyHandlerTest, CalledWhenEventsWaitNotWhilePausedAndAtOnceOnResume)
{
    int calls = 0;
    bool changed = false;
    // The handler polls to take the waiting events. The poll stands left of the || so that it runs
    // on every call, and "|| changed" keeps an earlier true when a later call finds nothing new.
    m_watch->setReadyHandler([&] {
        ++calls;
        changed = m_watch->poll().changed || changed;
    });
    Write(QStringLiteral("first.dxf"));
    ASSERT_TRUE(WaitUntil([&] { return calls >= 1; }));
    EXPECT_TRUE(changed);
    // Creating, writing and closing one file raises several events, which may come in more than
    // one call. They are served before the count is taken, or a late one would look like a call
    // made while paused.
    ServeWaitingEvents();
    const int afterFirst = calls;
    changed = false;

    m_watch->setReadyPaused(true);
    Write(QStringLiteral("second.dxf"));
    ServeWaitingEvents();
    EXPECT_EQ(calls, afterFirst) << "paused";
    m_watch->setReadyPaused(false);
    EXPECT_TRUE(WaitUntil([&] { return calls > afterFirst; }));
    EXPECT_TRUE(changed) << "what came while paused";
}

// The handler ends the very object that is calling it, so the source must not touch its own
// members after the handler returns. In the second case m_watch is null from then on, until the
// fixture is torn down.
TEST_F(WatchReadyHandlerTest, TheHandlerMayCloseOrDestroyItsSource)
{
    const struct {
        const char* what;
        std::function<void(std::unique_ptr<platform::InotifyDirWatch>&)> end;
    } cases[] = {
        {"closed", [](std::unique_ptr<platform::InotifyDirWatch>& watch) { watch->close(); }},
        {"destroyed", [](std::unique_ptr<platform::InotifyDirWatch>& watch) { watch.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        int calls = 0;
        m_watch->setReadyHandler([&] {
            ++calls;
            c.end(m_watch);
        });
        Write(QStringLiteral("a.dxf"));
        ASSERT_TRUE(WaitUntil([&] { return calls >= 1; }));
        // A second change in the same folder, which a notifier left behind by the ended watch
        // would answer with another call.
        Write(QStringLiteral("b.dxf"));
        ServeWaitingEvents();
        EXPECT_EQ(calls, 1) << "nothing calls after the end";
    }
}

} // namespace watch_ready_handler_test
