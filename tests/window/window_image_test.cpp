// Images of the window taken with grab(): the controls stand where the
// control table puts them, and the run indicator shows the run state.
// With PELORIX_SCREENSHOT set to a file name, the sample window is also
// written there as PNG (scripts/screenshot.sh makes the README's picture).

#include "support/window_fixture.h"

#include <QImage>
#include <QLineEdit>
#include <QListWidget>

namespace test_support
{
namespace
{

using ImageTest = WindowTest;

// Where the run indicator and the two lists stand, in the window's pixels.
const QRect kIndicator(6, 6, 13, 13);
const QRect kDestinationList(106, 72, 457, 56);
const QRect kExtensionList(660, 72, 49, 56);

QColor PixelAt(const QImage& image, QPoint point)
{
    return image.pixelColor(point);
}

TEST_F(ImageTest, IndicatorIsRedWhileStopped)
{
    MainWindow& w = Start();
    const QImage image = w.grab().toImage();
    EXPECT_EQ(PixelAt(image, kIndicator.center()), QColor(255, 0, 0));
}

TEST_F(ImageTest, IndicatorIsGreenWhileWatchingAndRedAfterStop)
{
    StoreComplete();
    MainWindow& w = Start();
    ASSERT_TRUE(Watching());
    EXPECT_EQ(PixelAt(w.grab().toImage(), kIndicator.center()), QColor(0, 255, 0));
    w.controller().startStop(); // STOP
    EXPECT_FALSE(Watching());
    EXPECT_EQ(PixelAt(w.grab().toImage(), kIndicator.center()), QColor(255, 0, 0));
}

// The list boxes show their light green where they stand, and the
// window's own face outside them.
TEST_F(ImageTest, ListsStandInTheirPlace)
{
    MainWindow& w = Start();
    const QImage image = w.grab().toImage();
    const QColor listGreen(192, 255, 192);
    for (const QRect& rect : {kDestinationList, kExtensionList}) {
        SCOPED_TRACE(rect.x());
        // Inside, away from the frame.
        EXPECT_EQ(PixelAt(image, rect.center()), listGreen);
        EXPECT_EQ(PixelAt(image, rect.bottomRight() - QPoint(4, 4)), listGreen);
        // Just outside, below the list.
        EXPECT_NE(PixelAt(image, QPoint(rect.center().x(), rect.bottom() + 3)), listGreen);
    }
}

TEST_F(ImageTest, SampleWindowForTheReadme)
{
    const QByteArray target = qgetenv("PELORIX_SCREENSHOT");
    if (target.isEmpty())
        GTEST_SKIP() << "PELORIX_SCREENSHOT not set";
    // Folders under a root of the caller's choice read better in a picture
    // than the test's temporary names.
    const QString root = qEnvironmentVariable("PELORIX_SCREENSHOT_ROOT");
    const auto folder = [&](const char* name) {
        if (root.isEmpty())
            return Folder(QString::fromLatin1(name));
        const QString path = root + QLatin1Char('/') + QString::fromLatin1(name);
        QDir().mkpath(path);
        return path;
    };
    writeSetting(QStringLiteral("language"), QStringLiteral("2"));
    writeSetting(QStringLiteral("from"), folder("incoming"));
    writeSetting(QStringLiteral("backup"), folder("backup"));
    writeSetting(QStringLiteral("backupenable"), QStringLiteral("1"));
    const QStringList extensions = {"dxf", "pdf", "nc"};
    writeSetting(QStringLiteral("ListCountExtension"), QString::number(extensions.size()));
    for (int i = 0; i < extensions.size(); ++i)
        writeSetting(QStringLiteral("ListExtension%1").arg(i + 1), extensions[i]);
    const std::pair<const char*, const char*> destinations[] = {
        {"plotter", "dxf"}, {"archive", "pdf"}, {"machines", "nc"}, {"archive", "dxf"}};
    writeSetting(QStringLiteral("ListCountDir"), QString::number(std::size(destinations)));
    int n = 0;
    for (const auto& [name, extension] : destinations) {
        ++n;
        writeSetting(QStringLiteral("ListDir%1").arg(n), folder(name));
        writeSetting(QStringLiteral("ListDirExtension%1").arg(n), QString::fromLatin1(extension));
    }
    MainWindow& w = Start();
    ASSERT_TRUE(Watching());
    w.controls().extensionList->setCurrentRow(0);
    const QImage image = w.grab().toImage();
    EXPECT_TRUE(image.save(QString::fromLocal8Bit(target), "PNG")) << target.constData();
}

} // namespace
} // namespace test_support
