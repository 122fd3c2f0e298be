// Watch control: the settle timers driven through every row of their state
// table, the configuration check, the run state shown, START/STOP and the
// report of a copy run.

#include "window_fixture.h"

#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/run_indicator.h"
#include "window/texts.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <thread>

using shell_test::WindowTest;

namespace
{

// Calls onFolderChanged and onSettleTimer directly instead of waiting for events. The tick of
// tmrH[0] clears changedSinceSettle and hands over to tmrH[1], whose own tick starts the copy run
// if no change came in between.
class SettleTest : public WindowTest
{
protected:
    // The store must be written before the window loads it. Loading a complete configuration
    // starts the watcher, which is stopped again so that dropped files report no changes besides
    // the test's own calls.
    void SetUp() override
    {
        WindowTest::SetUp();
        StoreComplete();
        LoadedWindow();
        W().watcher.stop(); // the timers are driven by hand here
        // The probe answers for the copy run, so a test can pretend that one is in progress by
        // setting m_copyRunning. It captures this, and TearDown takes it away before the fixture
        // goes.
        SetCopyRunProbe([this] { return m_copyRunning; });
    }
    bool Settling() const { return m_window->tmrH[0]->isActive(); }
    bool Confirming() const { return m_window->tmrH[1]->isActive(); }
    // The local QFile closes at the end of the scope, so the file is complete and no longer open
    // when a copy run looks at it.
    void Drop(const QString& name)
    {
        QFile file(Folder(QStringLiteral("src")) + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("payload");
    }
    // Lets at least ms of tmrH(0)'s running period pass without serving
    // events, so that it cannot tick meanwhile. A timer started again gets
    // its old id back, so only the time left tells a kept period from a new.
    void LetSettlePeriodRun(int ms) const
    {
        QTimer* settle = m_window->tmrH[0];
        // With the period of 750 ms and ms = 200, the loop spins until 550 ms or less are left.
        const int until = settle->interval() - ms;
        QElapsedTimer clock;
        clock.start();
        while (settle->remainingTime() > until && clock.elapsed() < 5000)
            std::this_thread::yield();
        ASSERT_LE(settle->remainingTime(), until);
    }
    // After LetSettlePeriodRun(200) a kept period has at most 550 of its 750 ms left, below the
    // limit of 650, while a restarted one is back near 750. A stopped timer reports -1 and passes
    // too, so the tests check Settling() as well.
    bool KeptItsPeriod() const
    {
        return m_window->tmrH[0]->remainingTime() < m_window->tmrH[0]->interval() - 100;
    }
    bool Arrived(const QString& name) const
    {
        return QFile::exists(Folder(QStringLiteral("out")) + QLatin1Char('/') + name);
    }
    bool m_copyRunning = false;
};

TEST_F(SettleTest, TimersStartOffWithTheirPeriods)
{
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
    EXPECT_EQ(W().tmrH[0]->interval(), 750);
    EXPECT_EQ(W().tmrH[1]->interval(), 500);
}

TEST_F(SettleTest, IdleChangeStartsSettling)
{
    W().onFolderChanged();
    EXPECT_TRUE(W().changedSinceSettle);
    EXPECT_TRUE(Settling());
    EXPECT_FALSE(Confirming());
}

TEST_F(SettleTest, ChangeWhileSettlingKeepsTheRhythm)
{
    W().onFolderChanged();
    LetSettlePeriodRun(200);
    // Cleared by hand so that only the second change can have set the flag again.
    W().changedSinceSettle = false;
    W().onFolderChanged();
    EXPECT_TRUE(W().changedSinceSettle);
    EXPECT_TRUE(Settling());
    EXPECT_TRUE(KeptItsPeriod()) << "a restart would begin a new period";
}

// Calling the tick by hand does not touch the period of the timer itself. The tick clears the flag
// even though a copy is running, but leaves the hand-over to a later tick.
TEST_F(SettleTest, TickDuringACopyRunKeepsSettling)
{
    W().onFolderChanged();
    LetSettlePeriodRun(200);
    m_copyRunning = true;
    W().onSettleTimer(0);
    EXPECT_FALSE(W().changedSinceSettle);
    EXPECT_TRUE(Settling());
    EXPECT_TRUE(KeptItsPeriod());
    EXPECT_FALSE(Confirming());
    // Once the run is over the next tick hands over.
    m_copyRunning = false;
    W().onSettleTimer(0);
    EXPECT_FALSE(Settling());
    EXPECT_TRUE(Confirming());
}

TEST_F(SettleTest, ChangeWhileConfirmingGoesBackToSettling)
{
    W().onFolderChanged();
    W().onSettleTimer(0);
    ASSERT_TRUE(Confirming());
    W().onFolderChanged();
    EXPECT_TRUE(W().changedSinceSettle);
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(Settling());
    // The change came: the confirming tick does not happen, the next settle
    // tick hands over again, and only then the run comes.
    Drop(QStringLiteral("late.dxf"));
    W().onSettleTimer(0);
    // The hand-over has to clear the flag, since a confirming tick that finds it set stops without
    // copying.
    EXPECT_FALSE(W().changedSinceSettle);
    W().onSettleTimer(1);
    EXPECT_TRUE(Arrived(QStringLiteral("late.dxf")));
}

TEST_F(SettleTest, QuietConfirmingTickRunsTheCopy)
{
    Drop(QStringLiteral("a.dxf"));
    W().onFolderChanged();
    W().onSettleTimer(0);
    EXPECT_FALSE(Arrived(QStringLiteral("a.dxf")));
    W().onSettleTimer(1);
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(Arrived(QStringLiteral("a.dxf")));
    EXPECT_FALSE(QFile::exists(Folder(QStringLiteral("src")) + QStringLiteral("/a.dxf")));
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(W().statusBar->icon(), StatusIcon::Window);
}

TEST_F(SettleTest, ConfirmingTickAfterAChangeOnlyStopsItself)
{
    W().onFolderChanged();
    W().onSettleTimer(0);
    Drop(QStringLiteral("b.dxf"));
    // The flag is set directly because onFolderChanged would stop tmrH[1] and go back to settling,
    // and this row of the table would not be reached.
    W().changedSinceSettle = true;
    W().onSettleTimer(1);
    EXPECT_FALSE(Confirming());
    EXPECT_FALSE(Arrived(QStringLiteral("b.dxf")));
}

TEST_F(SettleTest, StoppingTheWatcherLeavesAPendingRun)
{
    W().onButtonClicked(9); // START
    ASSERT_TRUE(Watching());
    Drop(QStringLiteral("c.dxf"));
    W().onFolderChanged();
    W().onButtonClicked(9); // STOP
    EXPECT_FALSE(Watching());
    // STOP ends the watching but not a settling already begun, so the ticks below can still bring
    // c.dxf over.
    EXPECT_TRUE(Settling());
    W().onSettleTimer(0);
    W().onSettleTimer(1);
    EXPECT_TRUE(Arrived(QStringLiteral("c.dxf")));
}

TEST_F(SettleTest, RunWhoseCheckFailsDoesNotStart)
{
    Drop(QStringLiteral("d.dxf"));
    W().onFolderChanged();
    W().onSettleTimer(0);
    // The destinations go only after the settle tick, so the failure shows that the configuration
    // is checked when the run is due and not when the change comes in.
    gEngine->clearDestinations();
    W().onSettleTimer(1);
    EXPECT_FALSE(Arrived(QStringLiteral("d.dxf")));
    EXPECT_EQ(W().statusBar->text(), languageText(TextId::NoDestinations, 0));
}

TEST_F(SettleTest, RealTimersRunTheCopyAfterTheFolderSettles)
{
    // An empty probe ends the pretended run state. The change is still reported by hand, but then
    // the event loop serves the timers: the run is due after about 750 + 500 ms, and 20000 ms is
    // only the upper limit.
    SetCopyRunProbe({});
    Drop(QStringLiteral("timed.dxf"));
    W().onFolderChanged();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Arrived(QStringLiteral("timed.dxf")); }, 20000));
}

// The configuration check: its four checks in order, the first failure
// deciding, shown only in a visible run.
TEST_F(WindowTest, CheckSetupNamesTheFirstMissingItem)
{
    // Each piece is one part of a complete configuration. The third case lacks both extensions and
    // destinations and must name the extensions, which shows the order of the checks.
    const QByteArray src = "from=" + Folder(QStringLiteral("src")).toUtf8() + "\n";
    const QByteArray ext = "ListCountExtension=1\nListExtension1=dxf\n";
    const QByteArray dir = "ListCountDir=1\nListDir1=/out\nListDirExtension1=dxf\n";
    const struct {
        QByteArray store;
        TextId message;
        int focus; // text box that takes the focus, -1 none
    } cases[] = {
        {ext + dir, TextId::NoSourceFolder, -1},
        {src + "backupenable=1\n" + ext + dir, TextId::NoBackupFolder, -1},
        {src + "language=3\n", TextId::NoExtensions, 3},
        {src + "language=2\n" + ext, TextId::NoDestinations, 1},
    };
    int number = 0;
    for (const auto& c : cases) {
        // Every case gets a config folder of its own, case1 to case4, so no settings from an
        // earlier round are read. It has to be set before the store is written and loaded.
        shell_test::ScopedEnv config("XDG_CONFIG_HOME",
                                     Folder(QStringLiteral("case%1").arg(++number)).toLocal8Bit());
        WriteStore(c.store);
        LoadedWindow();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        // The focus starts on ckH, so a case with -1 shows that it stayed there and the others
        // that it moved.
        W().ckH->setFocus();
        EXPECT_FALSE(W().checkSetup()) << c.store.constData();
        EXPECT_EQ(W().statusBar->text(), languageText(c.message, W().Language))
            << c.store.constData();
        EXPECT_EQ(W().statusBar->icon(), StatusIcon::Error);
        EXPECT_EQ(W().statusBar->frame(), StatusFrame::Sunken);
        QWidget* expected = c.focus < 0 ? static_cast<QWidget*>(W().ckH) : W().txtH[c.focus];
        EXPECT_EQ(W().focusWidget(), expected) << c.store.constData();
        // The window goes before the engine, as in TearDown. TearDown deletes gEngine too, so the
        // pointer must be null again after the delete.
        m_window.reset();
        delete gEngine;
        gEngine = nullptr;
    }
}

TEST_F(WindowTest, CheckSetupPassesWithTheTitleAndShowsNothingInAHiddenRun)
{
    StoreComplete("backupenable=1\nbackup=" + Folder(QStringLiteral("bak")).toUtf8() + "\n");
    LoadedWindow();
    EXPECT_TRUE(W().checkSetup());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(W().statusBar->icon(), StatusIcon::Window);

    W().statusBar->setIconText(QStringLiteral("untouched"), StatusFrame::Sunken, StatusIcon::None);
    bHidden = true;
    EXPECT_TRUE(W().checkSetup());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("untouched")) << "not even on success";
    // An empty extension list would move the focus in a visible run.
    W().ckH->setFocus();
    gEngine->clearExtensions();
    EXPECT_FALSE(W().checkSetup());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("untouched"));
    EXPECT_EQ(W().focusWidget(), W().ckH) << "a hidden run moves no focus";
    gEngine->setSourceFolder(QString());
    EXPECT_FALSE(W().checkSetup());
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("untouched"));
}

TEST_F(WindowTest, RunStateShowsOnTheIndicatorAndTheButton)
{
    LoadedWindow();
    const struct {
        bool running;
        QColor fill;
        const char* caption;
        quint32 fore;
    } states[] = {{true, QColor(0, 255, 0), "STOP", 0x000000FF},
                  {false, QColor(255, 0, 0), "START", 0x80000012}};
    for (const auto& s : states) {
        W().showRunState(s.running);
        EXPECT_EQ(W().shH->fillColor(), s.fill);
        EXPECT_EQ(W().tlH[9]->caption(), QLatin1String(s.caption));
        EXPECT_EQ(W().tlH[9]->foreColor(), s.fore);
        EXPECT_EQ(W().tlH[9]->font().bold(), s.running);
    }
}

TEST_F(WindowTest, StartStopSwitchesTheWatcherWhenTheConfigurationIsComplete)
{
    LoadedWindow(); // empty store
    W().onButtonClicked(9);
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("START"));
    EXPECT_EQ(W().statusBar->text(), languageText(TextId::NoSourceFolder, 0));

    // The window and engine still hold the empty configuration, so both are made anew to read the
    // store just written.
    StoreComplete();
    m_window.reset();
    delete gEngine;
    gEngine = nullptr;
    LoadedWindow();
    ASSERT_TRUE(Watching()) << "a complete start watches at once";
    W().onButtonClicked(9);
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("START"));
    W().onButtonClicked(9);
    EXPECT_TRUE(Watching());
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("STOP"));
    EXPECT_EQ(W().shH->fillColor(), QColor(0, 255, 0));
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Pelorix"));
}

// A copy run with failures: the warning in the status bar while the box is
// open, the box with the long text and the failure list, then the title.
class FailedRunTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // m_root.filePath only puts the path together and creates no folder, so the destination is
        // missing when a.dxf is to be copied there.
        WriteStore("from=" + Folder(QStringLiteral("src")).toUtf8() +
                   "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=1\nListDir1=" +
                   m_root.filePath(QStringLiteral("missing")).toUtf8() +
                   "\nListDirExtension1=dxf\n");
        QFile file(Folder(QStringLiteral("src")) + QStringLiteral("/a.dxf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Replaces the hook that WindowTest::SetUp installed, so it must come after that call. The
        // status bar is read inside the hook because the run puts the title back before it
        // returns, and the warning would be gone.
        SetBoxHook([this](BoxKind kind, const QString& text) {
            m_boxes.push_back({kind, text});
            if (m_window) {
                m_statusAtBox = m_window->statusBar->text();
                m_iconAtBox = m_window->statusBar->icon();
            }
            return true;
        });
    }
    QString m_statusAtBox;
    StatusIcon m_iconAtBox = StatusIcon(-1);
};

TEST_F(FailedRunTest, VisibleRunWarnsAndListsTheFailures)
{
    LoadedWindow();
    W().runCopyAndReport();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].kind, BoxKind::Error);
    const QString longText = languageText(TextId::CopyFailedLong, 0);
    EXPECT_TRUE(m_boxes[0].text.startsWith(longText + QLatin1Char('\n')))
        << m_boxes[0].text.toStdString();
    EXPECT_TRUE(m_boxes[0].text.contains(QStringLiteral("a.dxf")));
    EXPECT_EQ(m_statusAtBox, languageText(TextId::CopyFailedShort, 0));
    EXPECT_EQ(m_iconAtBox, StatusIcon::Warning);
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Pelorix"));
}

// Records every text and icon that the status bar paints.
class PaintedStatus : public QObject
{
public:
    explicit PaintedStatus(StatusBar& bar) : m_bar(bar) { bar.widget()->installEventFilter(this); }
    // The filter sees the paint event before the widget does, so it records what is about to be
    // drawn. A text replaced before any repaint is not recorded. The base class returns false, so
    // the painting goes on.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted.push_back({m_bar.text(), m_bar.icon()});
        return QObject::eventFilter(watched, event);
    }
    std::vector<std::pair<QString, StatusIcon>> painted;

private:
    StatusBar& m_bar;
};

TEST_F(FailedRunTest, CopyingMessageIsPaintedBeforeTheRun)
{
    LoadedWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W())); // paints reach only a window on screen
    PaintedStatus status(*W().statusBar);
    W().runCopyAndReport();
    // No events are served after the call, so these paints all took place inside runCopyAndReport,
    // without waiting for the event loop. An additional or missing repaint fails the comparison
    // too.
    const std::vector<std::pair<QString, StatusIcon>> expected{
        {QStringLiteral("Pelorix"), StatusIcon::Window},
        {languageText(TextId::Copying, 0), StatusIcon::Information},
        {languageText(TextId::CopyFailedShort, 0), StatusIcon::Warning},
        {QStringLiteral("Pelorix"), StatusIcon::Window}};
    EXPECT_EQ(status.painted, expected);
    EXPECT_FALSE(languageText(TextId::Copying, 2).isEmpty());
}

TEST_F(FailedRunTest, HiddenRunShowsTheBoxOnlyWithMessagesOn)
{
    bHidden = true;
    bMessages = false;
    LoadedWindow();
    W().runCopyAndReport();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(W().statusBar->text().isEmpty()) << "a hidden run writes no status";
    bMessages = true;
    // The failed copy left a.dxf in the source folder, so the second run fails in the same way and
    // only bMessages differs.
    W().runCopyAndReport();
    EXPECT_EQ(m_boxes.size(), 1u);
}

} // namespace
