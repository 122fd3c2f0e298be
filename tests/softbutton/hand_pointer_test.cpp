#include "softbutton/qt/hand_pointer.h"
#include "softbutton/qt/soft_button.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QWidget>

#include <gtest/gtest.h>

TEST(HandPointer, ResourceIsReachableFromTheStaticLibrary)
{
    // Read straight from the resource path, as the window does.
    QFile file(hand_pointer::kResourcePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "resource not linked in";
    const QImage image = QImage::fromData(file.readAll(), "PNG");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_LE(image.colorCount(), 16);
    EXPECT_GE(image.colorCount(), 3);
    EXPECT_EQ(image.text("HotSpot"), "4,0");

    // The tip of the index finger is the hot spot, outlined in black; the
    // finger is filled white and the corner is transparent.
    EXPECT_EQ(image.pixelColor(4, 0), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(4, 2), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(31, 31).alpha(), 0);
    EXPECT_FALSE(hand_pointer::load().isNull());
}

TEST(HandPointer, AsTheButtonsPointerItPointsWithTheFingerTip)
{
    QWidget window;
    SoftButton button(QStringLiteral("probe"), &window);
    button.setMousePointer(99);
    button.setMouseIcon(hand_pointer::load(), hand_pointer::kHotSpot);
    EXPECT_EQ(button.mouseIconHotSpot(), hand_pointer::kHotSpot);
    EXPECT_EQ(button.widget()->cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(button.widget()->cursor().hotSpot(), QPoint(4, 0));
    EXPECT_EQ(button.mouseIcon().size(), QSize(32, 32));
}
