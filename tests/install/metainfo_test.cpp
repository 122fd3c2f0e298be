// The software centre's entry: valid AppStream, naming the installed menu
// entry, with the build's addresses.
#include "install/installed_tree.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

const QString kMetainfo = QStringLiteral("share/metainfo/org.example.pelorix.metainfo.xml");

// The texts of every element named tag, in document order.
QStringList Texts(const QString& file, const QString& tag)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    const QByteArray xml = in.readAll();
    QStringList texts;
    // A small scan is enough for this flat file: <tag ...>text</tag>.
    const QByteArray open = "<" + tag.toUtf8();
    const QByteArray close = "</" + tag.toUtf8() + ">";
    for (qsizetype at = xml.indexOf(open); at >= 0; at = xml.indexOf(open, at + 1)) {
        const qsizetype next = xml.at(at + open.size());
        if (next != '>' && next != ' ')
            continue;
        const qsizetype start = xml.indexOf('>', at) + 1;
        const qsizetype end = xml.indexOf(close, start);
        texts << QString::fromUtf8(xml.mid(start, end - start)).trimmed();
    }
    return texts;
}

} // namespace

TEST(Metainfo, PassesAppstreamValidation)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QString validator = findTool(QStringLiteral("appstreamcli"));
    if (validator.isEmpty())
        GTEST_SKIP() << "appstreamcli is not installed (Debian: appstream)";
    const ProgramRun run =
        runProgram(validator, {QStringLiteral("validate"), QStringLiteral("--no-net"),
                               QStringLiteral("--pedantic"), tree.path(kMetainfo)});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << (run.out + run.err).toStdString();
    // The whole tree: the entry and the menu entry it names agree.
    const ProgramRun treeRun = runProgram(
        validator, {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), tree.prefix()});
    ASSERT_TRUE(treeRun.finished);
    EXPECT_EQ(treeRun.exitCode, 0) << (treeRun.out + treeRun.err).toStdString();
}

TEST(Metainfo, NamesTheMenuEntryTheLicenceAndTheBuildsAddresses)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QString file = tree.path(kMetainfo);
    const QString web = QStringLiteral("https://" PELORIX_WEB_ADDRESS);
    const struct {
        const char* tag;
        QStringList texts;
    } cases[] = {
        {"id", {QStringLiteral("org.example.pelorix")}},
        {"name", {QStringLiteral("Pelorix")}},
        {"launchable", {QStringLiteral("pelorix.desktop")}},
        {"binary", {QStringLiteral("pelorix")}},
        {"metadata_license", {QStringLiteral("CC0-1.0")}},
        // No licence is chosen yet: all rights reserved (see the copyright file).
        {"project_license", {QStringLiteral("LicenseRef-proprietary")}},
        {"url", {web}},
        {"image", {web + QStringLiteral("/docs/screenshot.png")}},
        {"update_contact", {QStringLiteral(PELORIX_MAIL_ADDRESS)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(Texts(file, QString::fromLatin1(c.tag)), c.texts);
    }
    EXPECT_TRUE(QFile::exists(tree.path(QStringLiteral("share/applications/pelorix.desktop"))));
    EXPECT_TRUE(QFile::exists(QStringLiteral(PELORIX_SOURCE_DIR "/docs/screenshot.png")));
}
