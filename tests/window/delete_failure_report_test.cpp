// A copy run whose sources reached their destinations but could not be
// deleted from a real source folder: the window says that the files were
// copied and stay in the source folder, not that they were not copied, in
// each language. A run with copy failures as well leads with the copy
// failure, and its box says both before the list. The log keeps its
// DELETE section, and a log that cannot be written is still said last.

#include "undeletable_source_folder.h"

#include "support/window_fixture.h"

#include "statusbar/qt/status_bar.h"

#include <QFile>

#include <cerrno>

using test_support::WindowTest;
using window_test::UndeletableSourceFolder;

namespace
{

const QByteArray kDrawing = "the drawing";

class DeleteFailureReportTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        Put(QStringLiteral("a.dxf"));
    }
    void TearDown() override
    {
        WindowTest::TearDown();
        m_undeletable.reset();
    }

    // A source file, quiet long enough for a run to move it.
    void Put(const QString& name)
    {
        QFile file(Source(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kDrawing);
        file.close();
        WaitUntilQuiet(file.fileName());
    }
    // Makes the source folder's files undeletable; false (the test skips)
    // when the machine cannot.
    bool MakeSourcesUndeletable()
    {
        m_undeletable = std::make_unique<UndeletableSourceFolder>(Folder(QStringLiteral("src")));
        return m_undeletable->made();
    }
    // A window of a run in a language, logging into the test's folder; its
    // boxes note the status bar they open over.
    void LoadedIn(Language language)
    {
        StoreComplete("language=" + QByteArray::number(int(language)) + "\n");
        LoadedWindow();
        Engine().setErrorLogPath(enginePath(Log()));
        m_statusAtBox.clear();
        m_iconAtBox = StatusIcon(-1);
        RecordedBoxes().onShow = [this](BoxKind, const QString&) {
            m_statusAtBox = W().statusBar().text();
            m_iconAtBox = W().statusBar().icon();
        };
    }
    QString Source(const QString& name) const
    {
        return Folder(QStringLiteral("src")) + QLatin1Char('/') + name;
    }
    QString Log() const { return RootPath(QStringLiteral("log/LogError.ini")); }
    QByteArray LogText() const
    {
        QFile file(Log());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // A failure list entry as the box shows it.
    static QString Entry(int reason, const char* marker, const QString& path)
    {
        return QLatin1Char('\n') + platform::errorText(reason) + QLatin1String(marker) + path;
    }
    static QByteArray Contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::unique_ptr<UndeletableSourceFolder> m_undeletable;
    QString m_statusAtBox;
    StatusIcon m_iconAtBox = StatusIcon(-1);
};

constexpr Language kLanguages[] = {Language::None, Language::Czech, Language::English,
                                   Language::Spanish};

TEST_F(DeleteFailureReportTest, CopiedSourceThatStaysIsReportedAsSuchInEachLanguage)
{
    if (!MakeSourcesUndeletable())
        GTEST_SKIP() << "the source folder cannot be made undeletable here";
    const QString source = Source(QStringLiteral("a.dxf"));
    for (const Language language : kLanguages) {
        SCOPED_TRACE(int(language));
        QFile::remove(Log());
        LoadedIn(language);
        const size_t boxesBefore = Boxes().size();
        Controller().runCopyAndReport();
        Controller().finishCopyRun();
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().kind, BoxKind::Warning) << "no copy is missing";
        EXPECT_EQ(Boxes().back().text, languageText(TextId::DeleteFailedLong, language) +
                                           Entry(m_undeletable->reason(), "- D - ", source));
        EXPECT_EQ(m_statusAtBox, languageText(TextId::DeleteFailedShort, language));
        EXPECT_EQ(m_iconAtBox, StatusIcon::Warning);
        EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
        EXPECT_EQ(W().statusBar().icon(), StatusIcon::Window);
        EXPECT_EQ(Engine().deletionFailureCount(), 1);
        EXPECT_EQ(Contents(Folder(QStringLiteral("out")) + QStringLiteral("/a.dxf")), kDrawing);
        EXPECT_EQ(Contents(source), kDrawing) << "the source stays";
        EXPECT_TRUE(LogText().startsWith("[DELETE - ")) << LogText().constData();
        EXPECT_TRUE(LogText().endsWith('\n' + source.toUtf8() + "=wasn't deleted\n"))
            << LogText().constData();
    }
    // Each language says it in words of its own, none of them the copy
    // failure's.
    for (const TextId id : {TextId::DeleteFailedShort, TextId::DeleteFailedLong}) {
        EXPECT_EQ(languageText(id, Language::None), languageText(id, Language::Czech));
        EXPECT_NE(languageText(id, Language::Czech), languageText(id, Language::English));
        EXPECT_NE(languageText(id, Language::Spanish), languageText(id, Language::English));
    }
    EXPECT_NE(languageText(TextId::DeleteFailedShort, Language::Czech),
              languageText(TextId::CopyFailedShort, Language::Czech));
}

// Beside a copy that failed: the copy failure leads, in the status bar and
// the box; the box then says that some sources stayed, and lists both.
TEST_F(DeleteFailureReportTest, MixedRunLeadsWithTheCopyFailureAndSaysBoth)
{
    Put(QStringLiteral("b.dxf"));
    // b.dxf cannot land in out: a folder holds its name.
    const QString blocked = Folder(QStringLiteral("out/b.dxf"));
    if (!MakeSourcesUndeletable())
        GTEST_SKIP() << "the source folder cannot be made undeletable here";
    for (const Language language : {Language::Czech, Language::English, Language::Spanish}) {
        SCOPED_TRACE(int(language));
        QFile::remove(Log());
        LoadedIn(language);
        const size_t boxesBefore = Boxes().size();
        Controller().runCopyAndReport();
        Controller().finishCopyRun();
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_EQ(Boxes().back().kind, BoxKind::Error);
        EXPECT_EQ(Boxes().back().text,
                  languageText(TextId::CopyFailedLong, language) + QLatin1Char('\n') +
                      languageText(TextId::DeleteFailedLong, language) +
                      Entry(EISDIR, "- W - ", blocked) +
                      Entry(m_undeletable->reason(), "- D - ", Source(QStringLiteral("a.dxf"))));
        EXPECT_EQ(m_statusAtBox, languageText(TextId::CopyFailedShort, language));
        EXPECT_EQ(m_iconAtBox, StatusIcon::Warning);
        EXPECT_EQ(W().statusBar().text(), QStringLiteral("Pelorix"));
        EXPECT_EQ(Engine().errorCount(), 2);
        EXPECT_EQ(Engine().deletionFailureCount(), 1);
        const QByteArray log = LogText();
        EXPECT_TRUE(log.startsWith("[WHERE - ")) << log.constData();
        EXPECT_TRUE(
            log.contains("]\n" + Source(QStringLiteral("a.dxf")).toUtf8() + "=wasn't deleted\n"))
            << log.constData();
    }
}

// The log-write failure is still said after the delete failure.
TEST_F(DeleteFailureReportTest, UnwritableLogIsSaidAfterTheDeleteFailure)
{
    if (!MakeSourcesUndeletable())
        GTEST_SKIP() << "the source folder cannot be made undeletable here";
    // The log's folder cannot be made: a regular file holds its name.
    QFile blocker(RootPath(QStringLiteral("log")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    LoadedIn(Language::English);
    Controller().runCopyAndReport();
    Controller().finishCopyRun();
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_TRUE(
        Boxes()[0].text.startsWith(languageText(TextId::DeleteFailedLong, Language::English)));
    EXPECT_EQ(m_statusAtBox, languageText(TextId::DeleteFailedShort, Language::English));
    const int reason = Engine().logWriteError();
    ASSERT_NE(reason, 0);
    EXPECT_EQ(W().statusBar().text(), languageText(TextId::LogNotWritten, Language::English) +
                                          Log() + QStringLiteral(": ") +
                                          platform::errorText(reason).trimmed());
    EXPECT_EQ(W().statusBar().icon(), StatusIcon::Error);
}

} // namespace
