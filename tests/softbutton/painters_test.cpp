/*
 * Checks how stored colour numbers turn into palette or RGB colours, and where edges, captions and
 * focus marks land. The drawing tests paint into small images in memory and read single pixels
 * back, so no window is involved.
 */
#include "softbutton/qt/colours.h"
#include "softbutton/qt/edge_painter.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(Colours, SystemColoursComeFromThePalette)
{
    QPalette palette;
    const std::pair<quint32, QPalette::ColorRole> roles[] = {
        {0x0F, QPalette::Button},   {0x12, QPalette::ButtonText}, {0x05, QPalette::Base},
        {0x08, QPalette::Text},     {0x0D, QPalette::Highlight},  {0x0E, QPalette::HighlightedText},
        {0x16, QPalette::Midlight}, {0x10, QPalette::Mid},        {0x15, QPalette::Dark},
        {0x14, QPalette::Light},
    };
    // Raised by 20 before each use, so the ten roles get reds from 30 to 210. All differ, so a
    // wrong role cannot pass.
    int shade = 10;
    for (const auto& [index, role] : roles)
        palette.setColor(QPalette::Active, role, QColor(shade += 20, 0, 0));
    // Gray text is looked up in the disabled group, so it needs a colour of its own there.
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(1, 2, 3));
    for (const auto& [index, role] : roles)
        EXPECT_EQ(colours::resolve(0x80000000u | index, palette),
                  palette.color(QPalette::Active, role))
            << index;
    EXPECT_EQ(colours::resolve(0x80000011u, palette), QColor(1, 2, 3));   // gray text
    EXPECT_EQ(colours::resolve(0x80000063u, palette), QColor(Qt::black)); // unknown index
}

TEST(Colours, RgbValuesHaveRedInTheLowByte)
{
    const QPalette palette;
    EXPECT_EQ(colours::resolve(0x00FF0000u, palette), QColor(0, 0, 255));
    EXPECT_EQ(colours::resolve(0x0000FF00u, palette), QColor(0, 255, 0));
    EXPECT_EQ(colours::resolve(0x00C0FFC0u, palette), QColor(192, 255, 192));
    // Three different bytes show the order: 0x56 is red, 0x34 green and 0x12 blue.
    EXPECT_EQ(colours::resolve(0x00123456u, palette), QColor(0x56, 0x34, 0x12));
}

TEST(EdgePainter, CaptionLargerThanTheAreaOverhangsBothSides)
{
    // Half the space left over: (10 - 16) / 2 is -3 and (10 - 14) / 2 is -2.
    EXPECT_EQ(edges::captionOrigin(QSize(10, 10), QSize(16, 14)), QPoint(-3, -2));
    // Halves are cut towards zero, so -2.5 gives -2 and not -3.
    EXPECT_EQ(edges::captionOrigin(QSize(10, 10), QSize(15, 5)), QPoint(-2, 2)); // -2.5, 2.5
}

TEST(EdgePainter, FocusRectangleInvertsAndASecondOneRestores)
{
    QImage image(20, 12, QImage::Format_RGB32);
    image.fill(QColor(200, 100, 50));
    const QImage before = image;
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        edges::drawInvertedFocusRect(painter, QRect(3, 3, 14, 6));
    }
    // Each channel is taken from 255: 200, 100, 50 become 55, 155, 205. The next pixel along stays
    // as it was because the line is dotted.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(55, 155, 205));
    EXPECT_EQ(image.pixelColor(4, 3), QColor(200, 100, 50));
    EXPECT_EQ(image.pixelColor(10, 6), QColor(200, 100, 50)); // inside untouched
    {
        QPainter painter(&image);
        // The same rectangle again hits the same dots, and inverting twice gives back the first
        // colour.
        edges::drawInvertedFocusRect(painter, QRect(3, 3, 14, 6));
    }
    EXPECT_EQ(image, before);
}

TEST(EdgePainter, OnlyTheNamedSidesAreDrawn)
{
    QPalette palette;
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, Qt::black);
    QImage image(10, 10, QImage::Format_RGB32);
    // Gray is neither of the two edge colours, so an untouched side is easy to tell.
    image.fill(Qt::gray);
    {
        QPainter painter(&image);
        edges::drawEdge(painter, image.rect(), edges::kRaisedOuter, edges::kTop | edges::kSoft,
                        palette);
    }
    EXPECT_EQ(image.pixelColor(5, 0), QColor(Qt::white));
    // The middles of the left, bottom and right sides keep the fill, since only the top was asked
    // for.
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(5, 9), QColor(Qt::gray));
    EXPECT_EQ(image.pixelColor(9, 5), QColor(Qt::gray));
}
