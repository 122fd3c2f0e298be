#pragma once

// A small host window for one soft button, with a palette whose 3D colours
// all differ, a crisp font, and a log of the button's events (its Click and
// its pointer-over changes).
#include "softbutton/qt/colours.h"
#include "softbutton/qt/soft_button.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

// Readable colours in test failures.
inline void PrintTo(const QColor& colour, std::ostream* os)
{
    *os << colour.name(QColor::HexArgb).toStdString();
}
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace test_host
{

inline QPalette distinctPalette()
{
    QPalette p;
    p.setColor(QPalette::Button, QColor(200, 200, 200));
    p.setColor(QPalette::ButtonText, QColor(10, 20, 30));
    p.setColor(QPalette::Light, QColor(255, 255, 255));
    p.setColor(QPalette::Midlight, QColor(230, 230, 230));
    p.setColor(QPalette::Mid, QColor(150, 150, 150));
    p.setColor(QPalette::Dark, QColor(120, 120, 120));
    p.setColor(QPalette::Shadow, QColor(40, 40, 40));
    p.setColor(QPalette::Window, QColor(200, 200, 200));
    p.setColor(QPalette::WindowText, QColor(0, 0, 0));
    p.setColor(QPalette::Base, QColor(250, 250, 250));
    p.setColor(QPalette::Text, QColor(5, 5, 5));
    return p;
}

inline QFont crispFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

inline QColor sys(quint32 index)
{
    return colours::systemColour(index, distinctPalette());
}

struct Host {
    QWidget window;
    QLineEdit* focusSink = nullptr; // keeps the focus off the button until a test gives it
    SoftButton* button = nullptr;
    QStringList log;

    explicit Host(const QString& caption = QStringLiteral("Go"))
    {
        window.setPalette(distinctPalette());
        window.setFont(crispFont());
        window.resize(200, 120);
        focusSink = new QLineEdit(&window);
        focusSink->setGeometry(150, 90, 40, 20);
        button = new SoftButton(QStringLiteral("tlTest"), &window);
        button->initialise();
        button->setFont(crispFont());
        button->setCaption(caption);
        QObject::connect(button, &SoftButton::clicked, [this] { log << QStringLiteral("Click"); });
        QObject::connect(button, &SoftButton::hoverChanged, [this](bool mme) {
            log << (mme ? QStringLiteral("MME(true)") : QStringLiteral("MME(false)"));
        });
        surface()->setGeometry(20, 20, 69, 23);
        // The pointer starts outside the window, whatever the last test left.
        window.move(50, 50);
        QCursor::setPos(5, 5);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        focusSink->setFocus();
        // Start with the pointer away from the button, whatever the last
        // window left behind.
        QTest::mouseMove(&window, QPoint(190, 5));
        log.clear();
    }

    QWidget* surface() const { return button; }
    QImage image() const { return surface()->grab().toImage(); }
    QColor pixel(int x, int y) const { return image().pixelColor(x, y); }
    QStringList events() const { return log; }
};

// Whether any pixel inside rect has the colour.
inline bool hasColour(const QImage& image, const QRect& rect, const QColor& colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                return true;
        }
    }
    return false;
}

// The smallest rectangle holding every pixel of the colour (null if none).
inline QRect boundsOf(const QImage& image, const QRect& rect, const QColor& colour)
{
    QRect bounds;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixelColor(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace test_host
