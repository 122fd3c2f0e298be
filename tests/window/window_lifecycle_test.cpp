// Start-up and shutdown: the load of a visible and of a hidden run, the
// window placement, and the close request.

#include "support/window_fixture.h"

#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"

#include "window/qt/window_placement.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

using test_support::kAbsent;
using test_support::WindowTest;

namespace
{

// What each start shows in its controls is the controller's, tested in
// tests/core; these check the real window: its place and size, its switches
// and boxes, whether it shows, and the real watcher.

// The lists show no selected row, so that no command acts on a row the user
// did not pick.
TEST_F(WindowTest, AStartShowsNeitherListWithASelectedRow)
{
    // A complete store gives both lists rows to show; the count check in the loop keeps the
    // selection checks from passing on an empty list.
    StoreComplete();
    LoadedWindow();
    for (QListWidget* list : {C().destinationList, C().extensionList}) {
        SCOPED_TRACE(list->objectName().toStdString());
        ASSERT_GT(list->count(), 0);
        // Qt keeps the current row and the selection apart, so a list can have one without the
        // other; both must be empty.
        EXPECT_EQ(list->currentRow(), -1);
        EXPECT_TRUE(list->selectedItems().isEmpty());
    }
    // The two remove buttons act on a selected row, so with none selected they stay disabled
    // although the lists have rows.
    EXPECT_FALSE(C().removeDestination->isEnabled());
    EXPECT_FALSE(C().removeExtension->isEnabled());
}

TEST_F(WindowTest, AVisibleCompleteStartShowsTheStoredPlacementSwitchAndSourceFolder)
{
    // Placement is stored in twips, 15 to a pixel: left 150 gives 10, top 300 gives 20, width 9000
    // gives 600 and height 3000 gives 200. The stored size includes the frame allowance, hence the
    // sum in the size check.
    StoreComplete("language=2\nhleft=150\nhtop=300\nhwidth=9000\nhheight=3000\n");
    LoadedWindow();
    EXPECT_TRUE(Watching());
    EXPECT_EQ(C().startStop->caption(), QStringLiteral("STOP"));
    EXPECT_TRUE(C().englishSwitch->isChecked());
    EXPECT_EQ(C().sourceBox->text(), Folder(QStringLiteral("src")));
    EXPECT_EQ(W().pos(), QPoint(10, 20));
    EXPECT_EQ(W().size() + kWindowFrameAllowance, QSize(600, 200));
}

TEST_F(WindowTest, StoredValuesOutOfRangeShowTheNoneSwitchAndTheDefaultPlacement)
{
    // Each value fails in its own way: an unknown language, a negative width, a zero height and a
    // left that is no number. The size falls back to 12000 x 2835 twips, which is 800 x 189
    // pixels, and the position to 0, 0.
    WriteStore("language=7\nhwidth=-300\nhheight=0\nhleft=abc\n");
    LoadedWindow();
    EXPECT_TRUE(C().noLanguageSwitch->isChecked());
    EXPECT_EQ(W().pos(), QPoint(0, 0));
    EXPECT_EQ(W().size() + kWindowFrameAllowance, QSize(800, 189));
}

TEST_F(WindowTest, AHiddenCompleteStartNeverShowsTheWindowAndTheRealWatcherRuns)
{
    // The option has to be set before LoadedWindow, which performs the start that reads it.
    Options().hidden = true;
    StoreComplete("language=3\n");
    LoadedWindow();
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(Watching());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(WindowTest, AHiddenIncompleteStartShowsTheWindowAfterTheBoxAndClosesWithoutAQuestion)
{
    Options().hidden = true;
    // Only a language is stored, so there is no source folder and the hidden run cannot begin
    // watching.
    WriteStore("language=2\n");
    LoadedWindow();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Error);
    EXPECT_TRUE(W().isVisible());
    EXPECT_FALSE(Watching());
    EXPECT_TRUE(W().statusBar().text().isEmpty()) << "a hidden run shows no configuration state";
    // Closing asks nothing.
    EXPECT_TRUE(W().close());
    // The count is still the one error box from the start, so the close added no question.
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(WindowTest, SignalDuringTheHiddenStartErrorBoxEndsWithoutShowingTheWindow)
{
    Options().hidden = true;
    WriteStore("language=2\n");
    // The callback runs while the error box is up, in the middle of LoadedWindow, so it must be in
    // place before the load.
    RecordedBoxes().onShow = [this](BoxKind, const QString&) {
        App().requestQuit(0); // as the termination signal's handler does
    };
    LoadedWindow();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_FALSE(W().isVisible());
    EXPECT_TRUE(W().close());
    EXPECT_EQ(Boxes().size(), 1u) << "no quit question";
    EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), kAbsent) << "nothing written";
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), kAbsent);
}

// The placement stored at unload, in twips, with the screen-edge rules. The
// offscreen screen is 800 x 800 pixels.
TEST_F(WindowTest, UnloadStoresThePlacementOfANormalWindow)
{
    // A pixel is 15 twips, and a window reaching past the right or bottom edge is stored with only
    // the part up to that edge. At x 500 the 600 pixel window has 800 - 500 = 300 pixels left,
    // stored as 4500; at x 900 the result is -100 pixels, stored as -1500. Past the left edge,
    // only the position changes, to 0.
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
        const auto store = StoreOfItsOwn(QStringLiteral("case%1").arg(++number));
        SCOPED_TRACE(number);
        WriteStore("hwidth=9000\nhheight=2835\n");
        LoadedWindow();
        // The move comes after the load, which puts the window at its stored or default place.
        W().move(c.position);
        EXPECT_TRUE(W().close());
        EXPECT_FALSE(HasEngine()) << "the engine is released";
        EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QLatin1String(c.left));
        EXPECT_EQ(OnDisk(QStringLiteral("htop")), QLatin1String(c.top));
        EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), QLatin1String(c.width));
        EXPECT_EQ(OnDisk(QStringLiteral("hheight")), QLatin1String(c.height));
        Reset();
    }
}

TEST_F(WindowTest, MinimisedOrNeverShownWindowLeavesThePlacementAlone)
{
    WriteStore("hleft=45\nhtop=60\nhwidth=9000\nhheight=2835\n");
    LoadedWindow();
    // Left 100 would be stored as 1500, so finding 45 afterwards shows that the minimised close
    // wrote nothing.
    W().move(100, 100);
    W().showMinimized();
    EXPECT_TRUE(W().close());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QStringLiteral("45"));
    Reset();

    Options().hidden = true;
    StoreComplete("hleft=45\n");
    LoadedWindow();
    EXPECT_TRUE(W().close());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QStringLiteral("45"));
    // The unchanged left alone proves little, as 45 twips are exactly 3 pixels and would be
    // written back the same. A width that was never stored must still be absent.
    EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), kAbsent);
    EXPECT_FALSE(Watching()) << "the close stopped the watcher";
}

TEST_F(WindowTest, VisibleCloseAsksTheQuitQuestion)
{
    StoreComplete("language=2\n");
    LoadedWindow();
    ASSERT_TRUE(Watching());
    // The answer is set before the click because the question is asked and answered while the
    // click is handled.
    AnswerQuestions(false);
    emit C().close->clicked();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Question);
    EXPECT_EQ(Boxes()[0].text,
              QStringLiteral("Would you like this application \"Pelorix\" terminate?"));
    EXPECT_TRUE(W().isVisible()) << "No keeps the window";
    EXPECT_TRUE(Watching()) << "and the watcher";
    EXPECT_TRUE(HasEngine());

    // The same window is asked again, which shows that a refused close leaves it able to close
    // later.
    AnswerQuestions(true);
    emit C().close->clicked();
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(Watching());
    EXPECT_FALSE(HasEngine());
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
        const auto store = StoreOfItsOwn(QStringLiteral("case%1").arg(++number));
        SCOPED_TRACE(number);
        WriteStore(QByteArray("language=") + c.language + "\n");
        LoadedWindow();
        // Answering No keeps the window open; only the wording of the question matters here.
        AnswerQuestions(false);
        W().close();
        ASSERT_FALSE(Boxes().empty());
        // The latest box is read, so the check does not depend on how many were recorded before
        // it.
        EXPECT_EQ(Boxes().back().text, QString::fromUtf8(c.question));
        Reset();
    }
}

TEST_F(WindowTest, RequestedQuitClosesWithoutAQuestion)
{
    StoreComplete();
    LoadedWindow();
    App().requestQuit(0);
    EXPECT_TRUE(W().close());
    EXPECT_TRUE(Boxes().empty());
    EXPECT_FALSE(Watching());
    // No width was stored, so the default 800 pixels are written as 800 x 15 = 12000 twips; at
    // left 0 they just fit the screen and nothing is cut off.
    EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), QStringLiteral("12000"))
        << "a window that was shown keeps its placement";
}

} // namespace
