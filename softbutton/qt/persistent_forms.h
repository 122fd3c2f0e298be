#pragma once

#include <QByteArray>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QtGlobal>

// The forms in which a soft button keeps its font and its pointer picture
// in the host's property store (see softbutton/property_store.h).
namespace persistent
{

// A font with the character set it was chosen for; Qt fonts carry none,
// so the control keeps it beside the font to give it back unchanged.
struct FontForm {
    QFont font;
    quint8 charSet = 0;
};

// "family,pointSize,weight,charSet,bold,italic,underline,strikeOut"; the
// family may itself hold commas, the seven numbers are taken from the end.
QString fontToText(const QFont& font, quint8 charSet);
// False when the text is no such form.
bool fontFromText(const QString& text, FontForm& out);

// PNG bytes of the picture; the pointer's hot spot travels in the PNG's
// text entry "HotSpot" ("x,y"). An empty picture gives empty bytes.
QByteArray pictureToPng(const QPixmap& picture, const QPoint& hotSpot);
// Empty bytes give an empty picture. False when the bytes are no image.
bool pictureFromPng(const QByteArray& bytes, QPixmap& picture, QPoint& hotSpot);

} // namespace persistent
