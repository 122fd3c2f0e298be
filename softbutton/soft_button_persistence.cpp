// A soft button's defaults, and its Load from and Save to the host's
// property store.
#include "softbutton/colours.h"
#include "softbutton/persistent_forms.h"
#include "softbutton/property_store.h"
#include "softbutton/soft_button_state.h"
#include "softbutton/store_values.h"

#include <QApplication>
#include <QImage>

namespace
{

constexpr quint32 kDefaultFocusColor = 0x00C0FFC0;
constexpr quint32 kDefaultMoveColor = 0x00FF0000;
constexpr quint32 kDefaultDownColor = 0x0000FF00;
// The host's ambient colours: a Qt host paints with the palette's button
// face and button text, so the control follows the same system colours.
constexpr quint32 kAmbientBackColor = colours::kSystemFlag | colours::kButtonFace;
constexpr quint32 kAmbientForeColor = colours::kSystemFlag | colours::kButtonText;

// The parent's font counts as the host's font. The application font stands in when the surface is
// gone or has no parent.
QFont ambientFont(const QWidget* surface)
{
    if (surface && surface->parentWidget())
        return surface->parentWidget()->font();
    return QApplication::font();
}

// Whether a value converts to text depends on its type; one that does not, such as a QPixmap, is
// named by its type instead.
QString describe(const QVariant& value)
{
    if (value.canConvert<QString>())
        return value.toString();
    return QString::fromLatin1(value.typeName());
}

} // namespace

// Gives a new button its defaults through the setters. The pointer picture and the true/false flag
// are not written here and keep the values they had.
void SoftButton::initialise()
{
    d->firstSize = true;
    setFocusDraw(0);
    setFocusColor(kDefaultFocusColor);
    setShellParameters(QString());
    setShellFile(QString());
    setShellMode(0);
    setEdgeOnHover(false);
    setEdgeBorder(0);
    setEnabled(true);
    setBackColor(kAmbientBackColor);
    setForeColor(kAmbientForeColor);
    setHoverColor(kDefaultMoveColor);
    setDownColor(kDefaultDownColor);
    setFont(ambientFont(d->surface));
    setStyleForList(false);
    setHelpTools(0);
    // Comes after the shell mode, whose write can change the caption, so that the display name is
    // what remains.
    setCaption(d->displayName);
    setMousePointer(0);
}

// On failure the message stays in the store, and the properties written before the bad key keep
// their new values. Nothing is rolled back, so a false result can mean a partly loaded button.
bool SoftButton::load(PropertyStore& store)
{
    // Each key is applied through its write, in this order, and a value
    // that does not convert stops the load: later keys are not applied.
    const auto fail = [&](const QString& key, const QVariant& value, const char* type) {
        // All four texts go into one arg call, which fills the places in a single pass. In a chain
        // of calls, a stored value containing "%3" would itself be taken for a place to fill.
        store.setError(QStringLiteral("The soft button \"%1\" cannot be loaded: the stored "
                                      "value \"%2\" of \"%3\" is not %4.")
                           .arg(d->displayName, describe(value), key, QLatin1String(type)));
        return false;
    };
    const auto readInt = [&](const char* key, qint32 def, qint32& out) {
        const QVariant v = store.read(QLatin1String(key), def);
        return store_values::toInt32(v, out) || fail(QLatin1String(key), v, "a 32-bit number");
    };
    // The default is passed in the signed form that save writes. A colour with the top bit set
    // turns negative, 0x80000000 into -2147483648, with the same 32 bits.
    const auto readColour = [&](const char* key, quint32 def, quint32& out) {
        const QVariant v = store.read(QLatin1String(key), qint32(def));
        return store_values::toColour(v, out) || fail(QLatin1String(key), v, "a colour");
    };
    const auto readBool = [&](const char* key, bool def, bool& out) {
        const QVariant v = store.read(QLatin1String(key), def);
        return store_values::toBool(v, out) || fail(QLatin1String(key), v, "true or false");
    };
    const auto readText = [&](const char* key, const QString& def, QString& out) {
        const QVariant v = store.read(QLatin1String(key), def);
        return store_values::toText(v, out) || fail(QLatin1String(key), v, "a text");
    };

    store.setError(QString());
    qint32 i = 0;
    quint32 c = 0;
    bool b = false;
    QString t;

    if (!readInt("FoD", 0, i))
        return false;
    setFocusDraw(i);
    if (!readColour("FoC", kDefaultFocusColor, c))
        return false;
    setFocusColor(c);
    if (!readText("SEP", QString(), t))
        return false;
    setShellParameters(t);
    if (!readText("SEF", QString(), t))
        return false;
    setShellFile(t);
    if (!readInt("SEM", 0, i))
        return false;
    setShellMode(i);
    // Read after FoD because switching this edge on changes the focus style: a stored true
    // overrides the style loaded earlier.
    if (!readBool("DEM", false, b))
        return false;
    setEdgeOnHover(b);
    if (!readInt("DEB", 0, i))
        return false;
    setEdgeBorder(i);
    if (!readBool("E", true, b))
        return false;
    setEnabled(b);
    if (!readColour("BC", kAmbientBackColor, c))
        return false;
    setBackColor(c);
    if (!readColour("FC", kAmbientForeColor, c))
        return false;
    setForeColor(c);
    if (!readColour("MC", kDefaultMoveColor, c))
        return false;
    setHoverColor(c);
    if (!readColour("DC", kDefaultDownColor, c))
        return false;
    setDownColor(c);

    // The font goes straight onto the surface: no repaint, no notice.
    {
        // The invalid default marks a missing font: neither branch below runs, and the form keeps
        // the ambient font with the present character set. A stored QFont replaces the font alone.
        const QVariant v = store.read(QStringLiteral("F"), QVariant());
        persistent::FontForm form{ambientFont(d->surface), d->fontCharSet};
        if (v.metaType().id() == QMetaType::QFont) {
            form.font = v.value<QFont>();
        } else if (v.isValid() && !persistent::fontFromText(v.toString(), form)) {
            return fail(QStringLiteral("F"), v, "a font");
        }
        d->font = form.font;
        d->fontCharSet = form.charSet;
        if (d->surface)
            d->surface->setFont(form.font);
    }

    if (!readText("C", d->displayName, t))
        return false;
    setCaption(t);
    {
        const QVariant v = store.read(QStringLiteral("MP"), 0);
        if (!store_values::toInt32(v, i))
            return fail(QStringLiteral("MP"), v, "a 32-bit number");
        // A second range check: 40000 fits 32 bits but exceeds the 16-bit maximum of 32767, so the
        // setter refuses it and the load stops here.
        if (!setMousePointer(i))
            return fail(QStringLiteral("MP"), v, "a pointer shape (16-bit number)");
    }
    {
        const QVariant v = store.read(QStringLiteral("MI"), QByteArray());
        QPixmap picture;
        QPoint hotSpot(0, 0);
        // Pixmaps and images are taken as they are, with the hot spot at (0, 0); bytes and strings
        // are read as PNG, which can also fill in the hot spot. An invalid value takes the PNG
        // path too, as empty bytes.
        const int type = v.metaType().id();
        if (type == QMetaType::QPixmap) {
            picture = v.value<QPixmap>();
        } else if (type == QMetaType::QImage) {
            picture = QPixmap::fromImage(v.value<QImage>());
        } else if (type != QMetaType::QByteArray && type != QMetaType::QString && v.isValid()) {
            return fail(QStringLiteral("MI"), v, "a picture");
        } else if (!persistent::pictureFromPng(v.toByteArray(), picture, hotSpot)) {
            // A fixed text replaces the value so that raw image bytes do not end up in the
            // message.
            return fail(QStringLiteral("MI"), QVariant(QStringLiteral("(image bytes)")),
                        "a PNG image");
        }
        setMouseIcon(picture, hotSpot);
    }
    if (!readBool("TF", false, b))
        return false;
    setTrueFalse(b);
    if (!readBool("SFL", false, b))
        return false;
    setStyleForList(b);
    {
        const QVariant v = store.read(QStringLiteral("HT"), 0);
        quint8 byte = 0;
        if (!store_values::toByte(v, byte))
            return fail(QStringLiteral("HT"), v, "a number from 0 to 255");
        setHelpTools(byte);
    }
    return true;
}

// Writes the keys in the order load reads them, including those still at their defaults. Colours
// go out as signed numbers, the font as text and the picture as PNG bytes, so a change of form
// here needs the matching change in load.
void SoftButton::save(PropertyStore& store) const
{
    store.write(QStringLiteral("FoD"), focusDraw());
    store.write(QStringLiteral("FoC"), qint32(focusColor()));
    store.write(QStringLiteral("SEP"), shellParameters());
    store.write(QStringLiteral("SEF"), shellFile());
    store.write(QStringLiteral("SEM"), shellMode());
    store.write(QStringLiteral("DEM"), edgeOnHover());
    store.write(QStringLiteral("DEB"), edgeBorder());
    store.write(QStringLiteral("E"), isEnabled());
    store.write(QStringLiteral("BC"), qint32(backColor()));
    store.write(QStringLiteral("FC"), qint32(foreColor()));
    store.write(QStringLiteral("MC"), qint32(hoverColor()));
    store.write(QStringLiteral("DC"), qint32(downColor()));
    store.write(QStringLiteral("F"), persistent::fontToText(d->font, d->fontCharSet));
    store.write(QStringLiteral("C"), caption());
    store.write(QStringLiteral("MP"), mousePointer());
    store.write(QStringLiteral("MI"), persistent::pictureToPng(mouseIcon(), mouseIconHotSpot()));
    store.write(QStringLiteral("TF"), trueFalse());
    store.write(QStringLiteral("SFL"), styleForList());
    // fromValue keeps the type an unsigned byte; a plain conversion to QVariant would promote it
    // to int.
    store.write(QStringLiteral("HT"), QVariant::fromValue<quint8>(helpTools()));
}
