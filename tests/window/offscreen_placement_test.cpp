// A stored placement beyond every screen opens the window on a screen; the
// stored keys stay until the close stores where the window then stands.

#include "support/window_fixture.h"

#include "window/qt/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

namespace test_support
{
namespace
{

using OffscreenPlacementTest = WindowTest;

TEST_F(OffscreenPlacementTest, PlacementBeyondTheScreenOpensInsideIt)
{
    // 2000 x 1000 pixels: far beyond the offscreen screen.
    WriteStore("hleft=30000\nhtop=15000\n");
    MainWindow& w = LoadedWindow();
    ASSERT_TRUE(w.isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect window(w.pos(), w.size() + kWindowFrameAllowance);
    EXPECT_TRUE(screen.contains(window)) << window.x() << ',' << window.y();
    EXPECT_EQ(window.size(), QSize(800, 189)) << "the default size fits";
    // Moved no further than needed: against the screen's right and bottom.
    EXPECT_EQ(window.right(), screen.right());
    EXPECT_EQ(window.bottom(), screen.bottom());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QStringLiteral("30000"));
    EXPECT_EQ(OnDisk(QStringLiteral("htop")), QStringLiteral("15000"));

    AnswerQuestions(true);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(OnDisk(QStringLiteral("hleft")), QString::number(window.x() * 15));
    EXPECT_EQ(OnDisk(QStringLiteral("htop")), QString::number(window.y() * 15));
}

} // namespace
} // namespace test_support
