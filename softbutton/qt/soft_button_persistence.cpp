// A soft button's defaults, and its load from and save to the host's
// property store, row by row of the stored property table.
#include "softbutton/qt/persistent_forms.h"
#include "softbutton/qt/property_store.h"
#include "softbutton/qt/soft_button.h"
#include "softbutton/qt/store_values.h"

#include <QApplication>
#include <QImage>

using soft_button::Property;
using soft_button::StoredProperty;
using soft_button::ValueKind;

namespace
{

// Text for the load's error message. A value with no text form, such as a pixmap, is described by
// its type name instead.
QString describe(const QVariant& value)
{
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromLatin1(value.typeName());
}

// What a value of the kind must be, for the load's error.
const char* expectedForm(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Number:
        return "a 32-bit number";
    case ValueKind::Colour:
        return "a colour";
    case ValueKind::Text:
        return "a text";
    case ValueKind::Flag:
        return "true or false";
    case ValueKind::Byte:
        return "a number from 0 to 255";
    case ValueKind::PointerShape:
        return "a pointer shape (16-bit number)";
    case ValueKind::Font:
        return "a font";
    case ValueKind::Picture:
        return "a picture";
    }
    return "";
}

// The value a missing key reads as, in the type a save writes.
QVariant storedDefault(const StoredProperty& entry, const QString& displayName)
{
    switch (entry.kind) {
    case ValueKind::Number:
    case ValueKind::Byte:
    case ValueKind::PointerShape:
        return qint32(entry.defaultValue);
    case ValueKind::Colour:
        // The cast through quint32 keeps the bit pattern: 0x8000000F becomes -2147483633, the
        // signed form that saveEntry writes and toColour reads back.
        return qint32(quint32(entry.defaultValue));
    case ValueKind::Flag:
        return entry.defaultValue != 0;
    case ValueKind::Text:
        return entry.property == Property::Caption ? displayName : QString();
    // An invalid value stands for no stored font; loadEntry then keeps the font of the parent or
    // the application.
    case ValueKind::Font:
        return QVariant();
    case ValueKind::Picture:
        return QByteArray();
    }
    return QVariant();
}

// A stored value of one of the number kinds as the model takes it; false
// when it does not convert.
bool toNumber(ValueKind kind, const QVariant& value, qint64& out)
{
    // The out value is written even when the conversion fails, so it may be used only after a true
    // result.
    switch (kind) {
    case ValueKind::Number:
    case ValueKind::PointerShape: {
        qint32 number = 0;
        const bool ok = store_values::toInt32(value, number);
        out = number;
        return ok;
    }
    case ValueKind::Colour: {
        quint32 colour = 0;
        const bool ok = store_values::toColour(value, colour);
        // Widening from unsigned keeps a colour non-negative: a stored -1 reaches the model as
        // 4294967295, not as -1.
        out = colour;
        return ok;
    }
    case ValueKind::Flag: {
        bool flag = false;
        const bool ok = store_values::toBool(value, flag);
        out = flag ? 1 : 0;
        return ok;
    }
    case ValueKind::Byte: {
        quint8 byte = 0;
        const bool ok = store_values::toByte(value, byte);
        out = byte;
        return ok;
    }
    default:
        return false;
    }
}

} // namespace

// Fonts and pictures go through the widget's setters and return at once. Texts and numbers go into
// the model, whose effects are then carried out at the end.
void SoftButton::applyDefault(const StoredProperty& entry)
{
    switch (entry.kind) {
    case ValueKind::Font:
        setFont(parentWidget() != nullptr ? parentWidget()->font() : QApplication::font());
        return;
    case ValueKind::Picture:
        setMouseIcon(QPixmap(), QPoint(0, 0));
        return;
    case ValueKind::Text:
        m_model.setStoredText(entry.property, entry.property == Property::Caption
                                                  ? m_model.displayName()
                                                  : soft_button::Text());
        break;
    default:
        m_model.setStoredNumber(entry.property, entry.defaultValue);
        break;
    }
    applyEffects();
}

void SoftButton::initialise()
{
    // The model starts afresh before the defaults are written, since each of them goes through the
    // model or a setter on top of that state.
    m_model.startAsNew();
    for (const StoredProperty& entry : soft_button::kStoredProperties)
        applyDefault(entry);
}

// Reads one row, converts it by its kind and applies it. On failure it sets the store's error and
// returns false, and the value of this row is not applied.
bool SoftButton::loadEntry(PropertyStore& store, const StoredProperty& entry)
{
    const QString key = QLatin1String(entry.key);
    const QString displayName = QString::fromStdU16String(m_model.displayName());
    // A missing key comes back as its default and takes the same conversion path as a stored
    // value, so absence needs no branch of its own.
    const QVariant v = store.read(key, storedDefault(entry, displayName));
    // Returns false so that a caller can report and leave in one statement. The multi-argument
    // arg() fills all places in one pass, so a "%1" inside a name or value is not taken for a
    // placeholder.
    const auto fail = [&](const QVariant& value, const char* expected) {
        store.setError(QStringLiteral("The soft button \"%1\" cannot be loaded: the stored "
                                      "value \"%2\" of \"%3\" is not %4.")
                           .arg(displayName, describe(value), key, QLatin1String(expected)));
        return false;
    };

    switch (entry.kind) {
    // The form starts from the parent's or application's font and the current character set, and
    // an invalid value leaves it so. A QFont replaces the font alone; text is parsed into the form
    // as a whole.
    case ValueKind::Font: {
        // The font goes straight onto the widget: no repaint, no notice.
        persistent::FontForm form{parentWidget() != nullptr ? parentWidget()->font()
                                                            : QApplication::font(),
                                  m_font.charSet};
        if (v.metaType().id() == QMetaType::QFont)
            form.font = v.value<QFont>();
        else if (v.isValid() && !persistent::fontFromText(v.toString(), form))
            return fail(v, expectedForm(entry.kind));
        m_font = form;
        QWidget::setFont(form.font);
        return true;
    }
    case ValueKind::Picture: {
        QPixmap picture;
        QPoint hotSpot(0, 0);
        // A stored pixmap or image carries no hot spot, so (0, 0) stays; PNG bytes can supply one.
        // When the bytes do not decode, the error shows a fixed phrase in place of the raw data.
        const int type = v.metaType().id();
        if (type == QMetaType::QPixmap)
            picture = v.value<QPixmap>();
        else if (type == QMetaType::QImage)
            picture = QPixmap::fromImage(v.value<QImage>());
        else if (type != QMetaType::QByteArray && type != QMetaType::QString && v.isValid())
            return fail(v, expectedForm(entry.kind));
        else if (!persistent::pictureFromPng(v.toByteArray(), picture, hotSpot))
            return fail(QVariant(QStringLiteral("(image bytes)")), "a PNG image");
        setMouseIcon(picture, hotSpot);
        return true;
    }
    case ValueKind::Text: {
        QString text;
        if (!store_values::toText(v, text))
            return fail(v, expectedForm(entry.kind));
        m_model.setStoredText(entry.property, text.toStdU16String());
        break;
    }
    default: {
        qint64 number = 0;
        // A pointer shape is first a 32-bit number, then one in 16-bit range.
        if (!toNumber(entry.kind, v, number))
            return fail(v, expectedForm(entry.kind == ValueKind::PointerShape ? ValueKind::Number
                                                                              : entry.kind));
        // The second test is the model's own. A pointer shape that fits 32 bits but is refused
        // here is reported as not being a 16-bit shape, while one such as 3000000000 already fails
        // in toNumber and is reported as not a 32-bit number.
        if (!m_model.setStoredNumber(entry.property, number))
            return fail(v, expectedForm(entry.kind));
        break;
    }
    }
    // Effects are carried out after each row, so the widget follows the model before the next row
    // is read.
    applyEffects();
    return true;
}

bool SoftButton::load(PropertyStore& store)
{
    // Each key is applied through its write, in the table's order, and a
    // value that does not convert stops the load: later keys are not applied.
    store.setError(QString());
    // There is no roll-back: rows before the failing one stay applied. The error was cleared
    // first, so any text found after a failure belongs to this load.
    for (const StoredProperty& entry : soft_button::kStoredProperties) {
        if (!loadEntry(store, entry))
            return false;
    }
    return true;
}

void SoftButton::saveEntry(PropertyStore& store, const StoredProperty& entry) const
{
    const QString key = QLatin1String(entry.key);
    // Read for every kind, but used only in the number branches below.
    const qint64 number = m_model.storedNumber(entry.property);
    switch (entry.kind) {
    case ValueKind::Number:
    case ValueKind::PointerShape:
        store.write(key, qint32(number));
        return;
    case ValueKind::Colour:
        // Colours are stored signed: 4294967295 is written as -1, and toColour restores the same
        // 32 bits on load.
        store.write(key, qint32(quint32(number)));
        return;
    case ValueKind::Flag:
        store.write(key, number != 0);
        return;
    case ValueKind::Byte:
        // Written as an unsigned byte, a type that store_values accepts as a whole number on the
        // way back.
        store.write(key, QVariant::fromValue<quint8>(quint8(number)));
        return;
    case ValueKind::Text:
        store.write(key, QString::fromStdU16String(m_model.storedText(entry.property)));
        return;
    case ValueKind::Font:
        store.write(key, persistent::fontToText(m_font.font, m_font.charSet));
        return;
    case ValueKind::Picture:
        // The hot spot goes into the same value as the picture, so the two are saved and restored
        // together under one key.
        store.write(key, persistent::pictureToPng(m_mouseIcon, m_mouseIconHotSpot));
        return;
    }
}

void SoftButton::save(PropertyStore& store) const
{
    // The same table drives initialise and load, so a property has to have a row there to get a
    // default, be read and be written.
    for (const StoredProperty& entry : soft_button::kStoredProperties)
        saveEntry(store, entry);
}
