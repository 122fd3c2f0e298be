// Closing a visible run: the quit question, what No keeps, and the
// placement that Yes stores.

#include "support/window_fixture.h"

#include "window/qt/window_placement.h"
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace test_support
{
namespace
{

using CloseTest = WindowTest;

TEST_F(CloseTest, NoKeepsTheWindowAndTheWatcher)
{
    StoreComplete();
    MainWindow& w = Start();
    ASSERT_TRUE(Watching());
    AnswerQuestions(false);
    // The close box and the close button ask the same question.
    EXPECT_FALSE(w.close());
    emit w.controls().close->clicked();
    ASSERT_EQ(Boxes().size(), 2u);
    for (const BoxSeen& box : Boxes()) {
        SCOPED_TRACE(box.text.toStdString());
        EXPECT_EQ(box.kind, BoxKind::Question);
        EXPECT_EQ(box.text, QStringLiteral("Přejete si aplikaci \"Pelorix\" ukončit?"));
    }
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Watching());
    EXPECT_TRUE(HasEngine());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), kAbsent);
}

// The real box: caption "Pelorix", the question icon, Yes and No; No
// keeps the window.
TEST_F(CloseTest, QuitQuestionIsARealQuestionBox)
{
    StoreComplete();
    MainWindow& w = Start();
    RealBox seen;
    AnswerNextRealBox(QMessageBox::No, seen);
    EXPECT_FALSE(w.close());
    EXPECT_EQ(seen.title, QStringLiteral("Pelorix"));
    EXPECT_EQ(seen.text, QStringLiteral("Přejete si aplikaci \"Pelorix\" ukončit?"));
    EXPECT_EQ(seen.icon, QMessageBox::Question);
    EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(Watching());
}

TEST_F(CloseTest, QuestionFollowsTheLanguage)
{
    MainWindow& w = Start();
    AnswerQuestions(false);
    const std::pair<Language, QString> questions[] = {
        {Language::English,
         QStringLiteral("Would you like this application \"Pelorix\" terminate?")},
        {Language::Spanish, QStringLiteral("Desea cerrar la aplicación \"Pelorix\" ?")},
    };
    for (const auto& [language, question] : questions) {
        SCOPED_TRACE(question.toStdString());
        w.controls().languageSwitch(language)->click();
        w.close();
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().text, question);
    }
}

TEST_F(CloseTest, YesStopsTheWatcherAndStoresThePlacement)
{
    StoreComplete();
    writeSetting(QStringLiteral("hwidth"), QStringLiteral("9000")); // fits the screen at x 100
    MainWindow& w = Start();
    w.move(100, 50);
    AnswerQuestions(true);
    EXPECT_TRUE(w.close());
    EXPECT_FALSE(Watching());
    EXPECT_FALSE(HasEngine());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QStringLiteral("1500"));
    EXPECT_EQ(OnDisk(QStringLiteral("htop")), QStringLiteral("750"));
    EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), QStringLiteral("9000"));
    EXPECT_EQ(OnDisk(QStringLiteral("hheight")), QStringLiteral("2835"));
}

TEST_F(CloseTest, StoredPlacementIsRestoredAtTheNextStart)
{
    writeSetting(QStringLiteral("hleft"), QStringLiteral("1500"));
    writeSetting(QStringLiteral("htop"), QStringLiteral("750"));
    writeSetting(QStringLiteral("hwidth"), QStringLiteral("12300"));
    writeSetting(QStringLiteral("hheight"), QStringLiteral("3000"));
    MainWindow& w = Start();
    EXPECT_EQ(w.pos(), QPoint(100, 50));
    EXPECT_EQ(w.size() + kWindowFrameAllowance, QSize(820, 200));
    EXPECT_EQ(w.minimumSize(), w.maximumSize());
}

// The three placement cases of closing: a minimised window keeps what was
// stored before; a window beyond the right edge stores a width that ends
// at the screen edge; one beyond the left edge stores left 0.
TEST_F(CloseTest, PlacementCases)
{
    struct Case {
        const char* name;
        bool minimise;
        int left; // < 0: beyond the left edge; large: beyond the right edge
        QString hleft, hwidth;
    };
    writeSetting(QStringLiteral("hleft"), QStringLiteral("3000"));
    MainWindow& probe = Start();
    const QRect area = probe.screen()->virtualGeometry();
    probe.close();
    ForgetWindow();
    const int beyondRight = area.right() + 1 - 300; // 300 px of 800 on the screen
    const Case cases[] = {
        {"minimised", true, 200, QStringLiteral("3000"), QStringLiteral("12000")},
        {"beyond the right edge", false, beyondRight, QString::number(beyondRight * 15),
         QStringLiteral("4500")},
        {"beyond the left edge", false, -200, QStringLiteral("0"), QStringLiteral("12000")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSetting(QStringLiteral("hleft"), QStringLiteral("3000"));
        writeSetting(QStringLiteral("htop"), QStringLiteral("0"));
        writeSetting(QStringLiteral("hwidth"), QStringLiteral("12000"));
        MainWindow& w = Start();
        w.move(c.left, 30);
        if (c.minimise)
            w.setWindowState(Qt::WindowMinimized);
        AnswerQuestions(true);
        EXPECT_TRUE(w.close());
        EXPECT_EQ(OnDisk(QStringLiteral("hleft")), c.hleft);
        EXPECT_EQ(OnDisk(QStringLiteral("hwidth")), c.hwidth);
        EXPECT_EQ(OnDisk(QStringLiteral("htop")),
                  c.minimise ? QStringLiteral("0") : QStringLiteral("450"));
        ForgetWindow();
    }
}

} // namespace
} // namespace test_support
