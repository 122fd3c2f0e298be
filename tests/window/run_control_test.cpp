// The window's side of watching: the settle timers as the application wires
// them to the copy run, the configuration check, the run state shown,
// START/STOP and the report of a copy run.

#include "undeletable_source_folder.h"

#include "support/window_fixture.h"
#include "support/writer_process.h"

#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/run_indicator.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <thread>

using test_support::WindowTest;

namespace
{

// The settle control as the application wires it: the watcher's changes
// in, the window's copy run out.
class SettleTest : public WindowTest
{
protected:
    // A complete store makes the loaded window watch at once, so the watcher can be stopped only
    // after loading. Left running, it could report the files a test drops and call onChange() at
    // moments the test does not control.
    void SetUp() override
    {
        WindowTest::SetUp();
        StoreComplete();
        LoadedWindow();
        App().watcher().stop(); // the timers are driven by hand here
    }
    // A change passes through two timers in turn: onChange() starts the settle timer, its tick
    // hands over to the confirm timer, and the confirming tick starts the copy run if nothing
    // changed in between.
    bool Settling() { return Settle().settleTimer().isActive(); }
    bool Confirming() { return Settle().confirmTimer().isActive(); }
    void Drop(const QString& name)
    {
        QFile file(Folder(QStringLiteral("src")) + QLatin1Char('/') + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("payload");
        file.close();
        // A run leaves a file alone until it has been quiet for a while, so a file dropped without
        // this wait might not be copied.
        WaitUntilQuiet(file.fileName());
    }
    bool Arrived(const QString& name) const
    {
        return QFile::exists(Folder(QStringLiteral("out")) + QLatin1Char('/') + name);
    }
};

// The change arrives in the second phase: the confirm timer must stop, the settle timer must start
// again, and the flag must remember the change until the next settle tick clears it.
TEST_F(SettleTest, ChangeWhileConfirmingGoesBackToSettling)
{
    Settle().onChange();
    Settle().onSettleTick();
    ASSERT_TRUE(Confirming());
    Settle().onChange();
    EXPECT_TRUE(Settle().changedSinceSettle());
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(Settling());
    // The change came: the confirming tick does not happen, the next settle
    // tick hands over again, and only then the run comes.
    Drop(QStringLiteral("late.dxf"));
    Settle().onSettleTick();
    EXPECT_FALSE(Settle().changedSinceSettle());
    Settle().onConfirmTick();
    // The destination is looked at only after finishCopyRun(), so that the run started by the tick
    // is over by then.
    Controller().finishCopyRun();
    EXPECT_TRUE(Arrived(QStringLiteral("late.dxf")));
}

TEST_F(SettleTest, QuietConfirmingTickRunsTheCopy)
{
    Drop(QStringLiteral("a.dxf"));
    Settle().onChange();
    Settle().onSettleTick();
    // The settle tick alone copies nothing; it only hands over to the confirming phase.
    EXPECT_FALSE(Arrived(QStringLiteral("a.dxf")));
    Settle().onConfirmTick();
    Controller().finishCopyRun();
    EXPECT_FALSE(Settling());
    EXPECT_FALSE(Confirming());
    EXPECT_TRUE(Arrived(QStringLiteral("a.dxf")));
    // A run moves files: after reaching the destination the source is gone.
    EXPECT_FALSE(QFile::exists(Folder(QStringLiteral("src")) + QStringLiteral("/a.dxf")));
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(W().statusBar().icon(), StatusIcon::Window);
}

TEST_F(SettleTest, ConfirmingTickAfterAChangeOnlyStopsItself)
{
    Settle().onChange();
    Settle().onSettleTick();
    Drop(QStringLiteral("b.dxf"));
    // A change, then the confirming tick as one already due would come.
    Settle().onChange();
    // This flag is what holds the tick back. It is set by onChange() and still set here because no
    // settle tick has come since.
    ASSERT_TRUE(Settle().changedSinceSettle());
    Settle().onConfirmTick();
    // Called although no run is expected: one started by mistake would be completed here and show
    // up in the check for b.dxf.
    Controller().finishCopyRun();
    EXPECT_FALSE(Confirming());
    EXPECT_FALSE(Arrived(QStringLiteral("b.dxf")));
}

// STOP ends only the watching. A change seen before it is still carried through both ticks, so a
// file that already arrived does not stay behind.
TEST_F(SettleTest, StoppingTheWatcherLeavesAPendingRun)
{
    Controller().startStop(); // START
    ASSERT_TRUE(Watching());
    Drop(QStringLiteral("c.dxf"));
    Settle().onChange();
    Controller().startStop(); // STOP
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(Settling());
    Settle().onSettleTick();
    Settle().onConfirmTick();
    Controller().finishCopyRun();
    EXPECT_TRUE(Arrived(QStringLiteral("c.dxf")));
}

TEST_F(SettleTest, RunWhoseCheckFailsDoesNotStart)
{
    Drop(QStringLiteral("d.dxf"));
    Settle().onChange();
    Settle().onSettleTick();
    // The destinations vanish between the two ticks, which shows that the configuration is checked
    // when the run is due and not only when watching starts.
    Engine().clearDestinations();
    Settle().onConfirmTick();
    Controller().finishCopyRun();
    // The refused run leaves the file uncopied, and the status bar gives the reason, as it does
    // for a failed START.
    EXPECT_FALSE(Arrived(QStringLiteral("d.dxf")));
    EXPECT_EQ(W().statusBar().text(), languageText(TextId::NoDestinations, Language::None));
}

TEST_F(SettleTest, AFileStillBeingWrittenIsNoFailureAndTheStatusBarSaysItWaits)
{
    const QString path = Folder(QStringLiteral("src")) + QStringLiteral("/open.dxf");
    // The writer is a process of its own, so the file is held open for writing by somebody other
    // than the program under test.
    WriterProcess writer;
    ASSERT_TRUE(writer.Do(QStringLiteral("open-write ") + path));
    ASSERT_TRUE(writer.Do(QStringLiteral("write 100")));
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    EXPECT_FALSE(Arrived(QStringLiteral("open.dxf")));
    EXPECT_TRUE(Boxes().empty()) << "not finished yet is no failure";
    // The number at the end counts the waiting files, here the single open.dxf.
    EXPECT_EQ(W().statusBar().text(),
              languageText(TextId::StillBeingWritten, Language::None) + QStringLiteral("1"));
    EXPECT_EQ(W().statusBar().icon(), StatusIcon::Information);

    // Once its writer is done and it has been quiet, it moves, and the
    // status bar shows the title again.
    ASSERT_TRUE(writer.Do(QStringLiteral("close")));
    // Closing is not enough by itself: the file must also have been quiet for a time before the
    // next run takes it.
    WaitUntilQuiet(path);
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    EXPECT_TRUE(Arrived(QStringLiteral("open.dxf")));
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
}

TEST_F(SettleTest, RealTimersRunTheCopyAfterTheFolderSettles)
{
    Drop(QStringLiteral("timed.dxf"));
    Settle().onChange();
    // qWaitFor() keeps the event loop going, so both timers fire by themselves. The 20 seconds are
    // an upper bound; the wait ends as soon as the file arrives.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Arrived(QStringLiteral("timed.dxf")); }, 20000));
}

// A failed configuration check as the widgets show it: its message in the
// status bar, and the real focus in the box of the missing item. Which
// check fails first is the controller's, tested in tests/core.
TEST_F(WindowTest, AFailedCheckShowsItsMessageAndPutsTheFocusIntoTheMissingBox)
{
    const QByteArray src = "from=" + Folder(QStringLiteral("src")).toUtf8() + "\n";
    const QByteArray ext = "ListCountExtension=1\nListExtension1=dxf\n";
    const QByteArray dir = "ListCountDir=1\nListDir1=/out\nListDirExtension1=dxf\n";
    const struct {
        QByteArray store;
        TextId message;
        QLineEdit* (*focus)(const MainWindowControls&); // the box that takes the focus
    } cases[] = {
        {ext + dir, TextId::NoSourceFolder, nullptr},
        {src + "backupenable=1\n" + ext + dir, TextId::NoBackupFolder, nullptr},
        {src + "language=3\n", TextId::NoExtensions,
         [](const MainWindowControls& c) { return c.extensionBox; }},
        {src + "language=2\n" + ext, TextId::NoDestinations,
         [](const MainWindowControls& c) { return c.destinationBox; }},
    };
    int number = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.store.constData());
        const auto store = StoreOfItsOwn(QStringLiteral("case%1").arg(++number));
        SCOPED_TRACE(number);
        WriteStore(c.store);
        LoadedWindow();
        W().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
        C().backupSwitch->setFocus();
        Controller().checkSetup();
        EXPECT_EQ(W().statusBar().text(), languageText(c.message, Controller().language()))
            << c.store.constData();
        EXPECT_EQ(W().statusBar().icon(), StatusIcon::Error);
        EXPECT_EQ(W().statusBar().frame(), StatusFrame::Sunken);
        QWidget* expected = c.focus ? static_cast<QWidget*>(c.focus(C())) : C().backupSwitch;
        EXPECT_EQ(W().focusWidget(), expected) << c.store.constData();
        Reset();
    }
}

// A passed check shows the title in the status bar; the window of a hidden
// run keeps its status bar and its focus, whatever the check finds.
TEST_F(WindowTest, APassedCheckShowsTheTitleAndAHiddenRunsWindowKeepsBarAndFocus)
{
    StoreComplete("backupenable=1\nbackup=" + Folder(QStringLiteral("bak")).toUtf8() + "\n");
    LoadedWindow();
    Controller().checkSetup();
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(W().statusBar().icon(), StatusIcon::Window);

    // A hidden run whose start lacked the source folder shows the window;
    // the folder is set afterwards.
    RunHidden(false);
    StoreComplete("from=\nbackupenable=1\nbackup=" + Folder(QStringLiteral("bak")).toUtf8() + "\n");
    LoadedWindow();
    ASSERT_TRUE(W().isVisible());
    Engine().setSourceFolder(enginePath(Folder(QStringLiteral("src"))));
    W().statusBar().setIconText(QStringLiteral("untouched"), StatusFrame::Sunken, StatusIcon::None);
    Controller().checkSetup();
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("untouched")) << "not even on success";
    // An empty extension list would move the focus in a visible run.
    C().backupSwitch->setFocus();
    Engine().clearExtensions();
    Controller().checkSetup();
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("untouched"));
    EXPECT_EQ(W().focusWidget(), C().backupSwitch) << "a hidden run moves no focus";
    Engine().setSourceFolder({});
    Controller().checkSetup();
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("untouched"));
}

TEST_F(WindowTest, RunStateShowsOnTheIndicatorAndTheButton)
{
    LoadedWindow();
    // The caption names what the next click does, not the present state: STOP with a green
    // indicator while running, START with a red one while stopped.
    const struct {
        bool running;
        QColor fill;
        const char* caption;
        quint32 fore;
    } states[] = {{true, QColor(0, 255, 0), "STOP", 0x000000FF},
                  {false, QColor(255, 0, 0), "START", 0x80000012}};
    for (const auto& s : states) {
        SCOPED_TRACE(s.caption);
        Controller().showWatchState(s.running);
        EXPECT_EQ(C().runIndicator->fillColor(), s.fill);
        EXPECT_EQ(C().startStop->caption(), QLatin1String(s.caption));
        EXPECT_EQ(C().startStop->foreColor(), s.fore);
        // The caption is bold only while the watcher runs.
        EXPECT_EQ(C().startStop->font().bold(), s.running);
    }
}

// The user clicks a soft button with the real pointer.
void Click(SoftButton* button)
{
    const QPoint middle = button->widget()->rect().center();
    QTest::mouseMove(button->widget(), middle);
    QTest::mouseClick(button->widget(), Qt::LeftButton, {}, middle);
}

// A real click on START/STOP reaches the command: the real watcher stops and
// starts, and the button, the indicator and the status bar show it. When
// the click may start watching is the controller's, tested in tests/core.
TEST_F(WindowTest, ClickingStartStopSwitchesTheRealWatcherAndItsDisplay)
{
    Start(); // empty store
    Click(C().startStop);
    EXPECT_FALSE(Watching());
    EXPECT_EQ(C().startStop->caption(), QStringLiteral("START"));
    EXPECT_EQ(W().statusBar().text(), languageText(TextId::NoSourceFolder, Language::None));

    StoreComplete();
    Start();
    ASSERT_TRUE(Watching()) << "a complete start watches at once";
    Click(C().startStop);
    EXPECT_FALSE(Watching());
    EXPECT_EQ(C().startStop->caption(), QStringLiteral("START"));
    EXPECT_EQ(C().runIndicator->fillColor(), QColor(255, 0, 0));
    Click(C().startStop);
    EXPECT_TRUE(Watching());
    EXPECT_EQ(C().startStop->caption(), QStringLiteral("STOP"));
    EXPECT_EQ(C().runIndicator->fillColor(), QColor(0, 255, 0));
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
}

// A copy run with failures: the warning in the status bar while the box is
// open, the box with the long text and the failure list, then the title.
class FailedRunTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The only destination is a folder that does not exist, so the copy of a.dxf fails while
        // the configuration itself still counts as complete.
        WriteStore("from=" + Folder(QStringLiteral("src")).toUtf8() +
                   "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=1\nListDir1=" +
                   RootPath(QStringLiteral("missing")).toUtf8() + "\nListDirExtension1=dxf\n");
        QFile file(Folder(QStringLiteral("src")) + QStringLiteral("/a.dxf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        WaitUntilQuiet(file.fileName());
        // By the time a run is finished the status bar shows the title again, so the warning has
        // to be caught at the moment the box is shown.
        RecordedBoxes().onShow = [this](BoxKind, const QString&) {
            // A box may come when no window exists, and then there is no status bar to read.
            if (HasWindow()) {
                m_statusAtBox = W().statusBar().text();
                m_iconAtBox = W().statusBar().icon();
            }
        };
    }
    QString m_statusAtBox;
    // Starts at no named icon, so a test in which no box appeared does not pass by chance.
    StatusIcon m_iconAtBox = StatusIcon(-1);
};

TEST_F(FailedRunTest, VisibleRunWarnsAndListsTheFailures)
{
    LoadedWindow();
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Error);
    // The box text starts with the general message on a line of its own, followed by the list in
    // which the failed file is named.
    const QString longText = languageText(TextId::CopyFailedLong, Language::None);
    EXPECT_TRUE(Boxes()[0].text.startsWith(longText + QLatin1Char('\n')))
        << Boxes()[0].text.toStdString();
    EXPECT_TRUE(Boxes()[0].text.contains(QStringLiteral("a.dxf")));
    EXPECT_EQ(m_statusAtBox, languageText(TextId::CopyFailedShort, Language::None));
    EXPECT_EQ(m_iconAtBox, StatusIcon::Warning);
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
}

// Records every text and icon that the status bar paints.
class PaintedStatus : public QObject
{
public:
    // The bar must outlive this object, which keeps a reference to it. The filter needs no
    // removal, since Qt drops it when the QObject is destroyed.
    explicit PaintedStatus(StatusBar& bar) : m_bar(bar) { bar.widget()->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The bar is read as its paint event arrives. A text that is replaced before any paint
        // leaves no entry, which is how a message set but never visible is found out.
        if (event->type() == QEvent::Paint)
            painted.push_back({m_bar.text(), m_bar.icon()});
        // Passing the event on lets the bar still paint itself.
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
    PaintedStatus status(W().statusBar());
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    // The whole sequence is compared, so a missing step, a changed order or an additional repaint
    // all fail the test.
    const std::vector<std::pair<QString, StatusIcon>> expected{
        {QStringLiteral("Pelorix"), StatusIcon::Window},
        {languageText(TextId::Copying, Language::None), StatusIcon::Information},
        {languageText(TextId::CopyFailedShort, Language::None), StatusIcon::Warning},
        {QStringLiteral("Pelorix"), StatusIcon::Window}};
    EXPECT_EQ(status.painted, expected);
    EXPECT_FALSE(languageText(TextId::Copying, Language::English).isEmpty());
}

TEST_F(FailedRunTest, HiddenRunShowsTheBoxOnlyWithMessagesOn)
{
    RunHidden(false);
    LoadedWindow();
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(W().statusBar().text().isEmpty()) << "a hidden run writes no status";
    // The same failing run again, now with messages on. The count of one at the end also shows
    // that the first run added no box.
    RunHidden(true);
    LoadedWindow();
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    EXPECT_EQ(Boxes().size(), 1u);
}

// A run whose one failure is a source that reached its destination but
// stays in a source folder where it cannot be deleted: the same course as
// a failed copy, with the texts that say the file was copied.
class UndeletableSourceRunTest : public FailedRunTest
{
protected:
    void SetUp() override
    {
        FailedRunTest::SetUp();
        // A failed ASSERT in the base SetUp() only returns from that function, so it has to be
        // asked for here before going on.
        if (HasFatalFailure())
            return;
        // Replaces the missing destination of the base class by a working one, so that the copy
        // succeeds and only the delete can fail.
        StoreComplete();
        // Comes last because no file can be put into the folder once it is locked; a.dxf is
        // already there from the base SetUp().
        m_undeletable =
            std::make_unique<window_test::UndeletableSourceFolder>(Folder(QStringLiteral("src")));
        if (!m_undeletable->made())
            GTEST_SKIP() << "the source folder cannot be made undeletable here";
    }
    void TearDown() override
    {
        FailedRunTest::TearDown();
        // The folder is released only after the base TearDown(). Destroying the object unmounts it
        // or gives its owner the write permission back.
        m_undeletable.reset();
    }
    void LoadedLoggingHere()
    {
        LoadedWindow();
        // Set again after every load in these tests, so that the failures are logged below the
        // test's own root folder.
        Engine().setErrorLogPath(enginePath(RootPath(QStringLiteral("LogError.ini"))));
    }

    std::unique_ptr<window_test::UndeletableSourceFolder> m_undeletable;
};

TEST_F(UndeletableSourceRunTest, CopyingMessageThenTheDeleteWarningArePainted)
{
    LoadedLoggingHere();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    PaintedStatus status(W().statusBar());
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    const std::vector<std::pair<QString, StatusIcon>> expected{
        {QStringLiteral("Pelorix"), StatusIcon::Window},
        {languageText(TextId::Copying, Language::None), StatusIcon::Information},
        {languageText(TextId::DeleteFailedShort, Language::None), StatusIcon::Warning},
        {QStringLiteral("Pelorix"), StatusIcon::Window}};
    EXPECT_EQ(status.painted, expected);
    ASSERT_EQ(Boxes().size(), 1u);
    // The file did reach its destination, so the box is a warning, where a failed copy brings an
    // error box.
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Warning);
}

TEST_F(UndeletableSourceRunTest, HiddenRunShowsTheDeleteBoxOnlyWithMessagesOn)
{
    RunHidden(false);
    LoadedLoggingHere();
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    // The engine's count proves that the delete did fail, so the empty list of boxes means silence
    // and not success.
    EXPECT_EQ(Engine().deletionFailureCount(), 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(W().statusBar().text().isEmpty()) << "a hidden run writes no status";
    RunHidden(true);
    LoadedLoggingHere();
    // The source file could not be deleted by the first run, so it is still there for this one to
    // fail on again.
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Warning);
    EXPECT_TRUE(Boxes()[0].text.startsWith(languageText(TextId::DeleteFailedLong, Language::None) +
                                           QLatin1Char('\n')))
        << Boxes()[0].text.toStdString();
    EXPECT_TRUE(W().statusBar().text().isEmpty());
}

} // namespace
