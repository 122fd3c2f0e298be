// The soft button's properties and the effects of writing them.
#include "softbutton/tltext.h"

#include "softbutton/pointer_shapes.h"
#include "softbutton/tltext_state.h"

#include <limits>

namespace
{
// A "..." button for picking a list value or a folder: 225 x 225 twips.
constexpr int kListButtonPixels = 15;
} // namespace

tlText::tlText(const QString& displayName, QWidget* parentWidget)
    : QObject(parentWidget), d(new State(this))
{
    d->displayName = displayName;
    d->surface = new SoftButtonSurface(d, parentWidget);
}

// The surface holds d as the receiver of its events, so it has to be cut off before d is deleted.
// It may outlive this object briefly if it is inside one of its own events.
tlText::~tlText()
{
    if (d->surface)
        d->surface->release();
    delete d;
}

QWidget* tlText::hwnd() const
{
    return d->surface;
}

qint32 tlText::FocusDraw() const
{
    return d->focusDraw;
}
// The value is stored before the notice, so a listener that reads it back gets the new one.
// Writing an equal value sends the notice too. The notice names the property by its key in the
// store.
void tlText::setFocusDraw(qint32 v)
{
    d->focusDraw = v;
    emit propertyChanged(QStringLiteral("FoD"));
}

quint32 tlText::FocusColor() const
{
    return d->focusColor;
}
void tlText::setFocusColor(quint32 v)
{
    d->focusColor = v;
    emit propertyChanged(QStringLiteral("FoC"));
}

QString tlText::SEParameters() const
{
    return d->seParameters;
}
void tlText::setSEParameters(const QString& v)
{
    d->seParameters = v;
    emit propertyChanged(QStringLiteral("SEP"));
}

QString tlText::SEFile() const
{
    return d->seFile;
}
void tlText::setSEFile(const QString& v)
{
    d->seFile = v;
    emit propertyChanged(QStringLiteral("SEF"));
}

qint32 tlText::SEMode() const
{
    return d->seMode;
}
void tlText::setSEMode(qint32 v)
{
    d->seMode = v;
    d->labels();
    emit propertyChanged(QStringLiteral("SEM"));
}

qint32 tlText::DEBorder() const
{
    return d->deBorder;
}
// While the pointer-over edge is on, the value passed in is dropped: a write of 3 stores 0, and
// the notice is still sent.
void tlText::setDEBorder(qint32 v)
{
    // A pointer-over-only edge is always the single thin one.
    d->deBorder = d->deMove ? 0 : v;
    emit propertyChanged(QStringLiteral("DEB"));
    d->repaintWhole();
}

bool tlText::DEMove() const
{
    return d->deMove;
}
// Switching on also forces focus style 2 and border 0, and setDEBorder does the repaint. Switching
// off repaints a shown button but does not bring back the earlier style or border.
void tlText::setDEMove(bool v)
{
    d->deMove = v;
    emit propertyChanged(QStringLiteral("DEM"));
    if (v) {
        setFocusDraw(2);
        setDEBorder(0);
    } else if (d->shown) {
        d->repaintWhole();
    }
}

// Under a disabled parent, isEnabled() is false while this can still be true. Without a surface it
// is false.
bool tlText::Enabled() const
{
    // The control's own setting, not the one a disabled host passes down.
    return d->surface && !d->surface->testAttribute(Qt::WA_ForceDisabled);
}
void tlText::setEnabled(bool v)
{
    if (d->surface)
        d->surface->setEnabled(v);
    d->enabled = v;
    emit propertyChanged(QStringLiteral("E"));
    if (d->shown)
        d->repaintWhole();
}

quint32 tlText::BackColor() const
{
    return d->surface ? d->surface->backColor : 0;
}
// The colour lives on the surface alone: without one the write is lost, though the notice still
// goes out, and the getter returns 0.
void tlText::setBackColor(quint32 v)
{
    if (d->surface)
        d->surface->backColor = v;
    emit propertyChanged(QStringLiteral("BC"));
    if (d->shown)
        d->repaintWhole();
}

quint32 tlText::ForeColor() const
{
    return d->surface ? d->surface->foreColor : 0;
}
void tlText::setForeColor(quint32 v)
{
    if (d->surface)
        d->surface->foreColor = v;
    emit propertyChanged(QStringLiteral("FC"));
    if (d->shown)
        d->repaintInner();
}

quint32 tlText::MoveColor() const
{
    return d->moveColor;
}
void tlText::setMoveColor(quint32 v)
{
    d->moveColor = v;
    emit propertyChanged(QStringLiteral("MC"));
}

quint32 tlText::DownColor() const
{
    return d->downColor;
}
void tlText::setDownColor(quint32 v)
{
    d->downColor = v;
    emit propertyChanged(QStringLiteral("DC"));
}

// Changes made through the reference send no notice and do not reach the surface widget's own
// font; setFont does both.
QFont& tlText::Font()
{
    // The paint reads this very object, so changes made through the
    // reference show from the next repaint.
    return d->font;
}
void tlText::setFont(const QFont& v)
{
    d->font = v;
    if (d->surface)
        d->surface->setFont(v);
    d->repaintInner();
    emit propertyChanged(QStringLiteral("F"));
}

QString tlText::Caption() const
{
    return d->caption;
}
// Writing "ok" over "OK" therefore keeps the old spelling and access key and sends no notice.
void tlText::setCaption(const QString& v)
{
    // A caption that differs only in letter case is no change at all.
    if (v.compare(d->caption, Qt::CaseInsensitive) == 0)
        return;
    // The character after the first ampersand becomes the access key: "Sa&ve" has it at index 2
    // and gives 'v'. "Save&" has nothing after it and gives none.
    const qsizetype amp = v.indexOf(QLatin1Char('&'));
    d->accessKey = (amp >= 0 && amp + 1 < v.size()) ? v.at(amp + 1) : QChar();
    if (d->surface)
        d->surface->setAccessKey(d->accessKey);
    d->caption = v;
    emit propertyChanged(QStringLiteral("C"));
    if (d->shown)
        d->repaintInner();
}

qint32 tlText::MousePointer() const
{
    return d->surface ? d->surface->mousePointer : 0;
}
// A value outside -32768 to 32767 returns false before anything is changed or announced. Otherwise
// the shape is applied together with the current picture and hot spot, which stay as they are.
bool tlText::setMousePointer(qint32 v)
{
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return false;
    if (d->surface) {
        d->surface->mousePointer = qint16(v);
        pointers::apply(*d->surface, qint16(v), d->surface->mouseIcon,
                        d->surface->mouseIconHotSpot);
    }
    emit propertyChanged(QStringLiteral("MP"));
    return true;
}

QPixmap tlText::MouseIcon() const
{
    return d->surface ? d->surface->mouseIcon : QPixmap();
}
// Keeps the present hot spot, even though it was set for the previous picture.
void tlText::setMouseIcon(const QPixmap& v)
{
    setMouseIcon(v, MouseIconHotSpot());
}
void tlText::setMouseIcon(const QPixmap& v, const QPoint& hotSpot)
{
    if (d->surface) {
        d->surface->mouseIcon = v;
        d->surface->mouseIconHotSpot = hotSpot;
        pointers::apply(*d->surface, d->surface->mousePointer, v, hotSpot);
    }
    emit propertyChanged(QStringLiteral("MI"));
}
QPoint tlText::MouseIconHotSpot() const
{
    return d->surface ? d->surface->mouseIconHotSpot : QPoint(0, 0);
}

bool tlText::TrueFalse() const
{
    return d->trueFalse;
}
void tlText::setTrueFalse(bool v)
{
    d->trueFalse = v;
    emit propertyChanged(QStringLiteral("TF"));
}

bool tlText::StyleForList() const
{
    return d->styleForList;
}
// Switching on sends its own notice first, then turns on the pointer-over edge (which sets focus
// style and border), resizes the surface to 15 x 15 and sets the caption to "...". Another caption
// or size has to be written afterwards. Switching off undoes none of this.
void tlText::setStyleForList(bool v)
{
    d->styleForList = v;
    emit propertyChanged(QStringLiteral("SFL"));
    if (!v)
        return;
    setDEMove(true);
    if (d->surface)
        d->surface->resize(kListButtonPixels, kListButtonPixels);
    setCaption(QStringLiteral("..."));
}

quint8 tlText::HelpTools() const
{
    return d->helpTools;
}
void tlText::setHelpTools(quint8 v)
{
    d->helpTools = v;
    emit propertyChanged(QStringLiteral("HT"));
}

// Derived from the caption by setCaption; null when the caption marks no key.
QChar tlText::AccessKey() const
{
    return d->accessKey;
}
