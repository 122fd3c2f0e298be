// Start-up and shutdown: the command line, the load of a visible and of a
// hidden run, the window placement, and the close request.

#include "window_fixture.h"

#include "softbutton/soft_button.h"
#include "statusbar/status_bar.h"
#include "window/texts.h"

#include "shell/window_placement.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using shell_test::WindowTest;

namespace
{

// Most tests here first write a settings store and, for a hidden run, set bHidden, and then call
// LoadedWindow, since the load acts on both. They then look at the widgets, at gEngine and its
// watcher, and at the stored keys through OnDisk, which gives kAbsent for a key that is not there.
// Message boxes are collected in m_boxes and m_answer supplies the reply, so no test waits for a
// user. Closing the window is the other half: it may ask, stores the placement, stops the watcher
// and releases the engine.
const QString kAbsent = QStringLiteral("<absent>");

// A switch counts wherever a slash and its letter stand together in one argument, so
// "/data/home/in" hides the window through its "/h", while "x/" followed by "h" does not. Messages
// are on by default; a hidden run turns them off unless "/m" is given too, and "/hm" does not
// contain it.
TEST(CommandLine, SwitchesAnywhereInEitherCase)
{
    const struct {
        QStringList arguments;
        bool hidden;
        bool messages;
    } cases[] = {
        {{}, false, true},           {{"/h"}, true, false},  {{"/H"}, true, false},
        {{"-x", "/h"}, true, false}, {{"/hm"}, true, false}, {{"/h", "/m"}, true, true},
        {{"/M", "/H"}, true, true},  {{"/m"}, false, true},  {{"/data/home/in"}, true, false},
        {{"x/", "h"}, false, true},
    };
    for (const auto& c : cases) {
        parseCommandLine(c.arguments);
        EXPECT_EQ(bHidden, c.hidden) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(bMessages, c.messages) << c.arguments.join(' ').toStdString();
    }
    // The parser leaves its results in globals that outlive this test, so they go back to what an
    // empty command line gives.
    bHidden = false;
    bMessages = true;
}

TEST_F(WindowTest, FirstStartWithAnEmptyStore)
{
    LoadedWindow();
    EXPECT_TRUE(W().isVisible());
    EXPECT_EQ(W().pos(), QPoint(0, 0));
    // Sizes are stored in twips, 15 to a pixel here: the default 12000 by 2835 gives 800 by 189
    // pixels. The frame allowance is added because size() leaves out the frame and the stored size
    // includes it.
    EXPECT_EQ(W().size() + kWindowFrameAllowance, QSize(12000 / 15, 2835 / 15));
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(W().optH[i]->isChecked()) << i;
    EXPECT_EQ(W().ckH->checkState(), Qt::Unchecked);
    // A visible load writes the backup switch even when nothing was stored, but leaves a language
    // that was never chosen out of the store.
    EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), QStringLiteral("0"));
    EXPECT_EQ(OnDisk(QStringLiteral("language")), kAbsent);
    EXPECT_EQ(W().statusBar->text(), QStringLiteral("Není zadán výchozí adresář!"));
    EXPECT_EQ(W().statusBar->icon(), StatusIcon::Error);
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("START"));
    EXPECT_FALSE(Watching());
    EXPECT_EQ(W().selectedRows[0], -1);
    EXPECT_EQ(W().selectedRows[1], -1);
}

TEST_F(WindowTest, VisibleStartWithACompleteConfigurationWatchesAtOnce)
{
    // Divided by 15, the stored placement is position (10, 20) and size 600 by 200 pixels, which
    // the last checks expect.
    StoreComplete("language=2\nhleft=150\nhtop=300\nhwidth=9000\nhheight=3000\n");
    LoadedWindow();
    EXPECT_TRUE(Watching());
    EXPECT_EQ(W().tlH[9]->caption(), QStringLiteral("STOP"));
    EXPECT_TRUE(W().optH[2]->isChecked());
    EXPECT_EQ(W().Language, 2);
    EXPECT_EQ(OnDisk(QStringLiteral("language")), QStringLiteral("2"));
    EXPECT_EQ(W().txtH[0]->text(), Folder(QStringLiteral("src")));
    EXPECT_EQ(W().pos(), QPoint(10, 20));
    EXPECT_EQ(W().size() + kWindowFrameAllowance, QSize(600, 200));
}

TEST_F(WindowTest, StoredValuesTheProgramWouldNotWriteCountAsAbsent)
{
    // Language 7 is out of range and reads as 0, "abc" is no number and gives position 0, and a
    // width or height of zero or less falls back to the default, 12000 / 15 = 800 and 2835 / 15 =
    // 189 pixels.
    WriteStore("language=7\nbackupenable=5\nhwidth=-300\nhheight=0\nhleft=abc\n");
    LoadedWindow();
    EXPECT_EQ(W().Language, 0);
    EXPECT_TRUE(W().optH[0]->isChecked());
    EXPECT_EQ(gEngine->backupSwitch(), 0);
    EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), QStringLiteral("0"));
    EXPECT_EQ(W().pos(), QPoint(0, 0));
    EXPECT_EQ(W().size() + kWindowFrameAllowance, QSize(800, 189));
}

TEST_F(WindowTest, HiddenStartWithACompleteConfigurationNeverShowsTheWindow)
{
    bHidden = true;
    StoreComplete("language=3\n");
    LoadedWindow();
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(Watching());
    EXPECT_TRUE(m_boxes.empty());
    // The visible start writes this key during the load, so its absence shows that the hidden
    // start took another path.
    EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), kAbsent) << "nothing written";
    EXPECT_EQ(gEngine->sourceFolder(), Folder(QStringLiteral("src")));
    EXPECT_EQ(W().Language, 3);
}

TEST_F(WindowTest, HiddenStartWithAnIncompleteConfigurationSaysSoThenShowsTheWindow)
{
    bHidden = true;
    WriteStore("language=2\n");
    LoadedWindow();
    // An assertion that stops the test, because the next lines index the first box.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].kind, BoxKind::Error);
    EXPECT_EQ(m_boxes[0].text, languageText(TextId::IncompleteAtHiddenStart, 2));
    // Without this check, a missing text would compare equal to an empty box and pass.
    EXPECT_FALSE(m_boxes[0].text.isEmpty());
    EXPECT_TRUE(W().isVisible());
    EXPECT_FALSE(Watching());
    // The flag stays set although the window is now visible, which is why the close below adds no
    // second box.
    EXPECT_TRUE(bHidden);
    EXPECT_TRUE(W().statusBar->text().isEmpty()) << "a hidden run shows no configuration state";
    // Closing asks nothing.
    EXPECT_TRUE(W().close());
    EXPECT_EQ(m_boxes.size(), 1u);
}

TEST_F(WindowTest, SignalDuringTheHiddenStartErrorBoxEndsWithoutShowingTheWindow)
{
    bHidden = true;
    WriteStore("language=2\n");
    // This hook has to record the box itself. It asks for the quit while the box is still open,
    // that is in the middle of the load, so the load must notice the request once the box returns
    // and must not go on to show the window.
    SetBoxHook([this](BoxKind kind, const QString& text) {
        m_boxes.push_back({kind, text});
        requestQuit(0); // as the termination signal's handler does
        return true;
    });
    LoadedWindow();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(W().close());
    EXPECT_EQ(m_boxes.size(), 1u) << "no quit question";
    EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), kAbsent) << "nothing written";
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), kAbsent);
}

// The placement stored at unload, in twips, with the screen-edge rules. The
// offscreen screen is 800 x 800 pixels.
TEST_F(WindowTest, UnloadStoresThePlacementOfANormalWindow)
{
    // The window is 600 by 189 pixels on the 800 pixel screen. At x = 500 only 300 pixels remain,
    // stored as 300 * 15 = 4500; at y = 700 the height left is 100 * 15 = 1500; at x = 900 the
    // width becomes -100 * 15 = -1500. Beyond the left edge the position is stored as 0 and the
    // width stays whole.
    const struct {
        QPoint position; // pixels
        const char* left;
        const char* top;
        const char* width;
        const char* height;
    } cases[] = {
        {{20, 10}, "300", "150", "9000", "2835"},
        {{500, 10}, "7500", "150", "4500", "2835"},   // half beyond the right edge
        {{-30, 10}, "0", "150", "9000", "2835"},      // partly beyond the left edge
        {{20, 700}, "300", "10500", "9000", "1500"},  // beyond the bottom edge
        {{900, 10}, "13500", "150", "-1500", "2835"}, // wholly beyond: read back as default
    };
    int number = 0;
    for (const auto& c : cases) {
        shell_test::ScopedEnv config("XDG_CONFIG_HOME",
                                     Folder(QStringLiteral("case%1").arg(++number)).toLocal8Bit());
        WriteStore("hwidth=9000\nhheight=2835\n");
        LoadedWindow();
        W().move(c.position);
        EXPECT_TRUE(W().close());
        EXPECT_EQ(gEngine, nullptr) << "the engine is released";
        EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QLatin1String(c.left));
        EXPECT_EQ(OnDisk(QStringLiteral("htop")), QLatin1String(c.top));
        EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), QLatin1String(c.width));
        EXPECT_EQ(OnDisk(QStringLiteral("hheight")), QLatin1String(c.height));
        // The window goes while the variable still points at this case's folder, and the next case
        // loads a new one.
        m_window.reset();
    }
}

TEST_F(WindowTest, MinimisedOrNeverShownWindowLeavesThePlacementAlone)
{
    WriteStore("hleft=45\nhtop=60\nhwidth=9000\nhheight=2835\n");
    LoadedWindow();
    // From here the left edge would be stored as 100 * 15 = 1500, so the 45 found below shows that
    // the minimised window wrote nothing.
    W().move(100, 100);
    W().showMinimized();
    EXPECT_TRUE(W().close());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QStringLiteral("45"));
    m_window.reset();

    bHidden = true;
    StoreComplete("hleft=45\n");
    LoadedWindow();
    EXPECT_TRUE(W().close());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QStringLiteral("45"));
    // This store never held a width, so a placement written by the unshown window would show up
    // here.
    EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), kAbsent);
    EXPECT_FALSE(Watching()) << "the close stopped the watcher";
}

TEST_F(WindowTest, VisibleCloseAsksTheQuitQuestion)
{
    StoreComplete("language=2\n");
    LoadedWindow();
    ASSERT_TRUE(Watching());
    m_answer = false;
    // The first answer is No, and window, watcher and engine must all survive it, since the same
    // window is asked again below.
    W().onCloseClicked();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].kind, BoxKind::Question);
    EXPECT_EQ(m_boxes[0].text,
              QStringLiteral("Would you like this application \"Pelorix\" terminate?"));
    EXPECT_TRUE(W().isVisible()) << "No keeps the window";
    EXPECT_TRUE(Watching()) << "and the watcher";
    EXPECT_NE(gEngine, nullptr);

    m_answer = true;
    W().onCloseClicked();
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(Watching());
    EXPECT_EQ(gEngine, nullptr);
}

TEST_F(WindowTest, QuitQuestionInCzechAndSpanish)
{
    const struct {
        const char* language;
        const char* question;
    } cases[] = {{"0", "Přejete si aplikaci \"Pelorix\" ukončit?"},
                 {"3", "Desea cerrar la aplicación \"Pelorix\" ?"}};
    int number = 0;
    for (const auto& c : cases) {
        shell_test::ScopedEnv config("XDG_CONFIG_HOME",
                                     Folder(QStringLiteral("case%1").arg(++number)).toLocal8Bit());
        WriteStore(QByteArray("language=") + c.language + "\n");
        LoadedWindow();
        m_answer = false;
        W().close();
        ASSERT_FALSE(m_boxes.empty());
        // The boxes of earlier cases stay in the list, so the newest one is the one to compare.
        EXPECT_EQ(m_boxes.back().text, QString::fromUtf8(c.question));
        m_window.reset();
        // The answer No refused the close, so the engine was not released by it and is deleted by
        // hand before the next case loads.
        delete gEngine;
        gEngine = nullptr;
    }
}

TEST_F(WindowTest, RequestedQuitClosesWithoutAQuestion)
{
    StoreComplete();
    LoadedWindow();
    bQuitRequested = true;
    EXPECT_TRUE(W().close());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(Watching());
    // The store held no width, so the window opened at the default 800 pixels, and 800 * 15 =
    // 12000 is written back.
    EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), QStringLiteral("12000"))
        << "a window that was shown keeps its placement";
}

} // namespace
