/*
 * Turns a font and a pointer picture into the text and the PNG bytes a store keeps, and back
 * again. Each reader checks its input before it assigns to its output arguments, so a result of
 * false leaves the caller's values as they were.
 */
#include "softbutton/qt/persistent_forms.h"

#include <QBuffer>
#include <QImage>
#include <QStringList>

namespace persistent
{
namespace
{

constexpr int kNumbers = 7; // pointSize, weight, charSet and four flags
constexpr int kBoldWeight = 700;
constexpr int kNormalWeight = 400;

// Any integer other than zero counts as set, so "-1" reads as true; text that is no integer gives
// false as the result and clears the flag.
bool flagFromText(const QString& text, bool& flag)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    flag = value != 0;
    return ok;
}

} // namespace

QString fontToText(const QFont& font, quint8 charSet)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The family goes in unescaped. QString::number writes a decimal point in every locale, so a
    // size of 8.25 adds no comma that would shift the fields.
    QStringList parts{font.family(),
                      QString::number(font.pointSizeF()),
                      QString::number(int(font.weight())),
                      QString::number(charSet),
                      flag(font.bold()),
                      flag(font.italic()),
                      flag(font.underline()),
                      flag(font.strikeOut())};
    return parts.join(QLatin1Char(','));
}

bool fontFromText(const QString& text, FontForm& out)
{
    QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < kNumbers + 1)
        return false;
    // "A,B,8.25,400,238,0,0,0,0" splits into nine parts: the last seven are the numbers, and the
    // first two are joined again as "A,B".
    const QStringList numbers = parts.mid(parts.size() - kNumbers);
    const QString family = parts.mid(0, parts.size() - kNumbers).join(QLatin1Char(','));
    if (family.trimmed().isEmpty())
        return false;

    bool ok = false;
    const double pointSize = numbers[0].trimmed().toDouble(&ok);
    if (!ok || pointSize <= 0.0)
        return false;
    int weight = numbers[1].trimmed().toInt(&ok);
    if (!ok || weight < 0 || weight > 1000)
        return false;
    const int charSet = numbers[2].trimmed().toInt(&ok);
    if (!ok || charSet < 0 || charSet > 255)
        return false;
    bool bold = false, italic = false, underline = false, strikeOut = false;
    if (!flagFromText(numbers[3], bold) || !flagFromText(numbers[4], italic) ||
        !flagFromText(numbers[5], underline) || !flagFromText(numbers[6], strikeOut))
        return false;

    // The bold flag decides where it and the weight disagree.
    if (weight == 0)
        weight = kNormalWeight;
    // With the flag set, 400 becomes 700 while 900 stays; with it clear, 700 becomes 400 while 600
    // stays.
    if (bold && weight < kBoldWeight)
        weight = kBoldWeight;
    if (!bold && weight >= kBoldWeight)
        weight = kNormalWeight;

    QFont font;
    font.setFamilies({family}); // one family, even with a comma in its name
    font.setPointSizeF(pointSize);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    font.setUnderline(underline);
    font.setStrikeOut(strikeOut);
    out.font = font;
    // The range check above keeps this cast from losing anything.
    out.charSet = quint8(charSet);
    return true;
}

QByteArray pictureToPng(const QPixmap& picture, const QPoint& hotSpot)
{
    if (picture.isNull())
        return {};
    QImage image = picture.toImage();
    // Must come before the save, which writes the image's text entries into the PNG.
    image.setText(QStringLiteral("HotSpot"),
                  QStringLiteral("%1,%2").arg(hotSpot.x()).arg(hotSpot.y()));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool pictureFromPng(const QByteArray& bytes, QPixmap& picture, QPoint& hotSpot)
{
    if (bytes.isEmpty()) {
        picture = QPixmap();
        hotSpot = QPoint(0, 0);
        return true;
    }
    QImage image;
    if (!image.loadFromData(bytes, "PNG"))
        return false;
    // A missing or malformed entry leaves (0, 0) and is no failure; "3,x" does not set x alone.
    hotSpot = QPoint(0, 0);
    const QStringList spot = image.text(QStringLiteral("HotSpot")).split(QLatin1Char(','));
    if (spot.size() == 2) {
        bool okX = false, okY = false;
        const int x = spot[0].toInt(&okX);
        const int y = spot[1].toInt(&okY);
        if (okX && okY)
            hotSpot = QPoint(x, y);
    }
    picture = QPixmap::fromImage(image);
    return true;
}

} // namespace persistent
