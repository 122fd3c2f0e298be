#include "install/installed_tree.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kManPage = QStringLiteral("share/man/man1/pelorix.1.gz");

// What a reader of the manual page must find in it.
const char* const kSections[] = {"NAME",    "SYNOPSIS",    "DESCRIPTION",
                                 "OPTIONS", "EXIT STATUS", "FILES"};
const char* const kFacts[] = {
    "/h",
    "/m",
    "--help",
    "--version",
    "RZ.ini",
    "[RZQOLM]",
    "LogError.ini",
    "XDG_STATE_HOME",
    "~/.local/state/RZ/LogError.ini",
    "XDG_CONFIG_HOME",
    "systemctl --user enable --now pelorix",
    "fs.inotify.max_user_watches",
    "fs.inotify.max_user_instances",
    "~/.config/autostart",
    "CAP_LEASE",
    "setcap cap_lease+ep",
};

} // namespace

// The installed page renders without groff warnings, with the sections
// and the facts a user looks for.
TEST(ManPage, RendersWithItsSectionsAndFacts)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QString man = findTool(QStringLiteral("man"));
    if (man.isEmpty())
        GTEST_SKIP() << "man is not installed";
    const ProgramRun run =
        runProgram(man, {QStringLiteral("--warnings"), QStringLiteral("-l"), tree.path(kManPage)},
                   {{QStringLiteral("MANWIDTH"), QStringLiteral("200")},
                    {QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8")},
                    {QStringLiteral("MANPAGER"), QStringLiteral("cat")},
                    {QStringLiteral("PAGER"), QStringLiteral("cat")}});
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    // man keeps no bold or underline when writing into a pipe, but a
    // hyphen may come out as U+2010 and a dash as U+2212.
    QString text = run.out;
    text.replace(QChar(0x2010), u'-').replace(QChar(0x2212), u'-');
    for (const char* section : kSections)
        EXPECT_TRUE(text.contains(QStringLiteral("\n") + QString::fromUtf8(section) + u'\n'))
            << section;
    for (const char* fact : kFacts)
        EXPECT_TRUE(text.contains(QString::fromUtf8(fact))) << fact;
    for (const char* status : {"\n       0 ", "\n       1 ", "\n       2 "})
        EXPECT_TRUE(text.contains(QString::fromUtf8(status))) << "exit status" << status;
}

// Where man is not installed (minimal systems), at least the page's
// source must have the sections and facts.
TEST(ManPage, SourceHasItsSectionsAndFacts)
{
    QFile page(QStringLiteral(PELORIX_SOURCE_DIR "/data/pelorix.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
    QString text = QString::fromUtf8(page.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral(".TH PELORIX 1 ")));
    // Plain text out of the few escapes the page uses ("\ " is a space that
    // justification cannot widen, for a command the reader may search for).
    text.replace(QStringLiteral("\\-"), QStringLiteral("-"))
        .replace(QStringLiteral("\\(dq"), QStringLiteral("\""))
        .replace(QStringLiteral("\\ "), QStringLiteral(" "));
    for (const char* section : kSections)
        EXPECT_TRUE(text.contains(QStringLiteral("\n.SH ") + QString::fromUtf8(section) + u'\n'))
            << section;
    for (const char* fact : kFacts)
        EXPECT_TRUE(text.contains(QString::fromUtf8(fact))) << fact;
}

TEST(ManPage, IsCompressed)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    QFile page(tree.path(kManPage));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.read(2), QByteArray("\x1f\x8b"));
}
