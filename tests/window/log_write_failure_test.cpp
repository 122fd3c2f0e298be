// A copy run whose error log cannot be written (a real full file system):
// the failure box shows the failures as usual, then a visible run says in
// its status bar where and why the log was not written, in the window's
// language; a hidden run says it once on standard error.

#include "support/system_commands.h"
#include "support/window_fixture.h"

#include "platform/linux/system_error.h"
#include "statusbar/qt/status_bar.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <optional>
#include <unistd.h>

using test_support::WindowTest;

namespace
{

// Standard error of this process, caught in a file while the object lives.
class CaughtStandardError
{
public:
    CaughtStandardError() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        if (m_file != nullptr)
            dup2(fileno(m_file), STDERR_FILENO);
    }
    ~CaughtStandardError()
    {
        restore();
        if (m_file != nullptr)
            std::fclose(m_file);
    }
    CaughtStandardError(const CaughtStandardError&) = delete;
    CaughtStandardError& operator=(const CaughtStandardError&) = delete;

    // The lines of the program's messages ("Pelorix: ...") written so far.
    QList<QByteArray> messages()
    {
        restore();
        QByteArray text;
        if (m_file != nullptr) {
            std::rewind(m_file);
            char buffer[4096];
            for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
                text.append(buffer, qsizetype(got));
        }
        QList<QByteArray> found;
        for (const QByteArray& line : text.split('\n')) {
            if (line.startsWith("Pelorix: "))
                found.append(line);
        }
        return found;
    }

private:
    void restore()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            dup2(m_saved, STDERR_FILENO);
            close(m_saved);
            m_saved = -1;
        }
    }

    std::FILE* m_file;
    int m_saved = -1;
};

class LogWriteFailureTest : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (!test_support::runningAsRoot())
            GTEST_SKIP() << "mounting a tmpfs needs root";
        m_full.emplace(RootPath(QStringLiteral("full")), QStringLiteral("size=64k"));
        ASSERT_TRUE(m_full->mounted());
        // dd ends with "no space" once the file system is full.
        test_support::runCommand(QStringLiteral("dd"),
                                 {QStringLiteral("if=/dev/zero"),
                                  QStringLiteral("of=") + RootPath(QStringLiteral("full/fill")),
                                  QStringLiteral("bs=4k")});
        QFile file(Folder(QStringLiteral("src")) + QStringLiteral("/a.dxf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        WaitUntilQuiet(file.fileName());
    }
    // A configuration whose one destination is missing, in a language.
    void StoreFailing(int language)
    {
        WriteStore("from=" + Folder(QStringLiteral("src")).toUtf8() +
                   "\nlanguage=" + QByteArray::number(language) +
                   "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=1\nListDir1=" +
                   RootPath(QStringLiteral("missing")).toUtf8() + "\nListDirExtension1=dxf\n");
    }
    // A loaded window whose engine logs into the full file system.
    void LoadedWindowLoggingThere()
    {
        LoadedWindow();
        Engine().setErrorLogPath(enginePath(FullLog()));
    }
    QString FullLog() const { return RootPath(QStringLiteral("full/LogError.ini")); }
    QString Expected(Language language) const
    {
        return languageText(TextId::LogNotWritten, language) + FullLog() + QStringLiteral(": ") +
               platform::errorText(ENOSPC).trimmed();
    }

    std::optional<test_support::ScratchMount> m_full;
};

TEST_F(LogWriteFailureTest, VisibleRunShowsTheFailuresThenWhyTheLogWasNotWritten)
{
    for (const Language language : {Language::Czech, Language::English, Language::Spanish}) {
        SCOPED_TRACE(int(language));
        StoreFailing(int(language));
        LoadedWindowLoggingThere();
        const size_t boxesBefore = Boxes().size();
        Controller().runCopyAndReport();
        Controller().finishCopyRun();
        ASSERT_EQ(Boxes().size(), boxesBefore + 1);
        EXPECT_TRUE(Boxes().back().text.startsWith(languageText(TextId::CopyFailedLong, language)));
        EXPECT_TRUE(Boxes().back().text.contains(RootPath(QStringLiteral("missing/a.dxf"))));
        EXPECT_EQ(W().statusBar().text(), Expected(language));
        EXPECT_EQ(W().statusBar().icon(), StatusIcon::Error);
        EXPECT_EQ(Engine().errorCount(), 1);
    }
    EXPECT_NE(Expected(Language::Czech), Expected(Language::English));
    EXPECT_NE(Expected(Language::Spanish), Expected(Language::English));
}

TEST_F(LogWriteFailureTest, HiddenRunSaysItOnceOnStandardError)
{
    for (const bool failureBoxes : {false, true}) {
        SCOPED_TRACE(failureBoxes);
        RunHidden(failureBoxes);
        StoreFailing(int(Language::English));
        LoadedWindowLoggingThere();
        const size_t boxesBefore = Boxes().size();
        CaughtStandardError caught;
        Controller().runCopyAndReport();
        Controller().finishCopyRun();
        const QList<QByteArray> messages = caught.messages();
        EXPECT_EQ(messages, QList<QByteArray>{"Pelorix: " + Expected(Language::English).toUtf8()});
        EXPECT_EQ(Boxes().size(), boxesBefore + (failureBoxes ? 1 : 0)) << "boxes as before";
        EXPECT_TRUE(W().statusBar().text().isEmpty()) << "a hidden run writes no status";
    }
}

} // namespace
