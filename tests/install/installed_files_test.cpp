/*
 * Compares the files and icons of an installed tree with a fixed list and with the PNGs in the
 * source folder. sourceIconSizes() measures those PNGs, and hicolorPng() turns each size into the
 * path the tree must have. A source PNG of a new size therefore changes what the tests expect
 * without an edit here, while another kind of installed file has to be added to the list by hand.
 */
#include "install/installed_tree.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <gtest/gtest.h>

namespace
{

const QString kIconSource = QStringLiteral(PELORIX_SOURCE_DIR "/data/icons");

// The hicolor sizes that the PNGs under data/icons provide.
QList<int> sourceIconSizes()
{
    // A set, because two PNGs of the same size map to one installed path, which must be expected
    // only once.
    QSet<int> sizes;
    QDirIterator it(kIconSource, {QStringLiteral("*.png")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        // The size comes from the pixels and not from the file name. Images that cannot be read or
        // are not square are left out.
        const QImage image(it.next());
        if (!image.isNull() && image.width() == image.height())
            sizes.insert(image.width());
    }
    QList<int> sorted(sizes.begin(), sizes.end());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QString hicolorPng(int size)
{
    // One arg() call fills both places: 48 gives "share/icons/hicolor/48x48/apps/pelorix.png".
    return QStringLiteral("share/icons/hicolor/%1x%1/apps/pelorix.png").arg(size);
}

} // namespace

TEST(InstalledFiles, InstallIntoATemporaryPrefixSucceeds)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
}

// Exactly these files, nothing missing and nothing stray (no test
// programs, headers or libraries).
TEST(InstalledFiles, TheTreeHoldsExactlyTheProgramAndItsDesktopFiles)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    QStringList expected = {
        QStringLiteral("bin/pelorix"),
        QStringLiteral("lib/systemd/user/pelorix.service"),
        QStringLiteral("share/applications/pelorix.desktop"),
        QStringLiteral("share/doc/pelorix/README.md"),
        QStringLiteral("share/doc/pelorix/changelog.gz"),
        QStringLiteral("share/doc/pelorix/copyright"),
        QStringLiteral("share/icons/hicolor/scalable/apps/pelorix.svg"),
        QStringLiteral("share/man/man1/pelorix.1.gz"),
        QStringLiteral("share/metainfo/org.example.pelorix.metainfo.xml"),
        QStringLiteral("share/pelorix/pelorix-autostart.desktop"),
    };
    for (int size : sourceIconSizes())
        expected << hicolorPng(size);
    // Lists are compared position by position and files() returns sorted paths, so the appended
    // icons must be sorted in the same way. As text, "256x256" comes before "32x32".
    expected.sort();
    EXPECT_EQ(tree.files(), expected);
}

TEST(InstalledFiles, TheProgramIsExecutable)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QFileInfo program(tree.path(QStringLiteral("bin/pelorix")));
    EXPECT_TRUE(program.isFile());
    EXPECT_TRUE(program.isExecutable());
}

// The menu shows the icon in the common sizes; each installed PNG has the
// size its folder names, and the scalable one is an SVG.
TEST(InstalledFiles, IconsAreInstalledInTheirHicolorSizes)
{
    const InstalledTree& tree = InstalledTree::get();
    ASSERT_TRUE(tree.ok()) << tree.log().toStdString();
    const QList<int> sizes = sourceIconSizes();
    // The loop below checks only sizes found in the sources, so an empty icon folder would pass it
    // unnoticed without this check.
    for (int common : {16, 32, 48, 256})
        EXPECT_TRUE(sizes.contains(common))
            << "no " << common << "x" << common << " icon under data/icons";
    for (int size : sizes) {
        // A missing file and a damaged one both load as a null image.
        const QImage image(tree.path(hicolorPng(size)));
        ASSERT_FALSE(image.isNull()) << hicolorPng(size).toStdString();
        EXPECT_EQ(image.size(), QSize(size, size)) << hicolorPng(size).toStdString();
    }
    QFile svg(tree.path(QStringLiteral("share/icons/hicolor/scalable/apps/pelorix.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // The root tag may follow an XML declaration and comments, so a stretch of the beginning is
    // searched.
    EXPECT_TRUE(svg.read(4096).contains("<svg"));
}
