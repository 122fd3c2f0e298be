// A long copy run (a large file into a slow share) works beside the
// window: the window paints, a language switch takes effect at once, the
// status bar shows the run's progress, and the run ends as any run does.

#include "support/paint_counter.h"
#include "support/passthrough_mount.h"
#include "support/window_fixture.h"

#include "statusbar/qt/status_bar.h"
#include "statusbar/status_bar_model.h"
#include "window/run_progress_text.h"
#include "window/texts.h"

#include <QFile>
#include <QFontMetrics>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTest>

#include <optional>

using test_support::WindowTest;

namespace
{

class LongRunTest : public WindowTest
{
protected:
    // A watching window whose one destination is a share on which every
    // request waits, and a 16 MB file dropped in its source folder: the
    // copy takes seconds. Returns once the run works (not when the share
    // could not be mounted).
    void startLargeCopy(quint32 series)
    {
        share.emplace(QStringLiteral(PELORIX_SOURCE_DIR "/tests/support/passthrough_fuse.py"),
                      Folder(QStringLiteral("backing")), Folder(QStringLiteral("share")),
                      test_support::PassthroughMount::Options{{}, 20});
        if (!share->mounted())
            return;
        StoreComplete("ListDir1=" + share->path().toUtf8());
        Start();
        ASSERT_TRUE(WaitUntilWatching());
        source = Folder(QStringLiteral("src")) + QStringLiteral("/large.dxf");
        data = QByteArray(16 << 20, Qt::Uninitialized);
        QRandomGenerator(series).fillRange(reinterpret_cast<quint32*>(data.data()),
                                           data.size() / 4);
        {
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(data);
        }
        ASSERT_TRUE(WaitUntil([this] { return Controller().isCopyRunInProgress(); }, 30000));
    }

    std::optional<test_support::PassthroughMount> share;
    QString source;
    QByteArray data;
};

TEST_F(LongRunTest, TheWindowPaintsAndShowsProgressWhileALargeFileMoves)
{
    startLargeCopy(11);
    if (!share->mounted())
        GTEST_SKIP() << qPrintable(share->whyNot());
    ASSERT_FALSE(HasFailure());

    PaintCounter paints;
    W().installEventFilter(&paints);
    W().update();
    // A language switch takes effect while the run works.
    QTest::mouseClick(LanguageSwitch(2), Qt::LeftButton);
    EXPECT_EQ(C().sourceLabel->text(), QStringLiteral("Source directory"));
    const QString progress = QStringLiteral("Copying files: large.dxf (1 of 1, ");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return W().statusBar().text().startsWith(progress) ||
                   !Controller().isCopyRunInProgress();
        },
        30000));
    EXPECT_TRUE(W().statusBar().text().startsWith(progress))
        << W().statusBar().text().toStdString();
    EXPECT_GT(paints.paints, 0);
    W().removeEventFilter(&paints);

    ASSERT_TRUE(WaitUntil([this] { return !Controller().isCopyRunInProgress(); }, 120000));
    QFile copied(share->path() + QStringLiteral("/large.dxf"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copied.readAll() == data);
    EXPECT_FALSE(QFile::exists(source));
    EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
}

// Closing the window while a large file moves into a slow share: the
// window stays, paints, answers and says that the program ends after the
// run; the copy goes on to its end, arrives whole, and then the window
// closes by itself.
TEST_F(LongRunTest, ClosingDuringALargeCopyLetsTheCopyEndWhileTheWindowAnswers)
{
    startLargeCopy(12);
    if (!share->mounted())
        GTEST_SKIP() << qPrintable(share->whyNot());
    ASSERT_FALSE(HasFailure());
    bool unloaded = false;
    QObject::connect(&W(), &MainWindow::unloaded, [&unloaded] { unloaded = true; });

    AnswerQuestions(true);
    W().close();
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].kind, BoxKind::Question);
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(Controller().isCopyRunInProgress());
    const QString ending = languageText(TextId::EndsAfterTheRun, Language::None);
    EXPECT_TRUE(W().statusBar().text().startsWith(ending)) << W().statusBar().text().toStdString();

    PaintCounter paints;
    W().installEventFilter(&paints);
    W().update();
    QTest::mouseClick(LanguageSwitch(3), Qt::LeftButton);
    EXPECT_EQ(C().sourceLabel->text(), QStringLiteral("Carpeta origen"));
    EXPECT_TRUE(WaitUntil([&] { return paints.paints > 0 || unloaded; }, 30000));
    // A second close asks nothing.
    W().close();
    EXPECT_EQ(Boxes().size(), 1U);
    // The progress's next tick says it in the new language.
    const QString spanish = languageText(TextId::EndsAfterTheRun, Language::Spanish);
    EXPECT_TRUE(
        WaitUntil([&] { return W().statusBar().text().startsWith(spanish) || unloaded; }, 30000))
        << W().statusBar().text().toStdString();
    W().removeEventFilter(&paints);

    ASSERT_TRUE(WaitUntil([&] { return unloaded; }, 120000));
    EXPECT_FALSE(W().isVisible());
    EXPECT_FALSE(HasEngine());
    QFile copied(share->path() + QStringLiteral("/large.dxf"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_TRUE(copied.readAll() == data);
    EXPECT_FALSE(QFile::exists(source));
}

// The texts of a run under way and of a missing source folder fit the
// status bar in every language, with the longest name they show whole and
// numbers of four digits.
TEST_F(LongRunTest, RunAndMissingFolderTextsFitTheStatusBar)
{
    StoreComplete();
    Start();
    const QWidget& bar = *W().statusBar().widget();
    const QFontMetrics metrics(bar.font());
    const int room = bar.width() - StatusBarModel::kIconSize - 4 * StatusBarModel::kMargin;
    const RunProgressFigures widest{"/src/Výkres přízemí 2026-12-19 revize C.dxf", 1000, 9999, 99,
                                    100};
    ASSERT_LE(widest.file.filename().string().size(), 48u);
    for (const Language language : {Language::Czech, Language::English, Language::Spanish}) {
        for (const std::string& text :
             {runProgressText(widest, language),
              std::string(texts::of(TextId::SourceFolderMissing, language))}) {
            SCOPED_TRACE(text);
            EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(text)), room);
        }
    }
}

} // namespace
