// The soft button's properties and the effects of writing them.
#include "softbutton/soft_button.h"

#include "softbutton/pointer_shapes.h"
#include "softbutton/soft_button_accessible.h"
#include "softbutton/soft_button_state.h"

#include <limits>

namespace
{
// A "..." button for picking a list value or a folder: 225 x 225 twips.
constexpr int kListButtonPixels = 15;
} // namespace

// Links the two halves both ways: the state holds the surface, and the surface points back to this
// object, which is how the accessibility code finds the button. Both get the same parent.
SoftButton::SoftButton(const QString& displayName, QWidget* parentWidget)
    : QObject(parentWidget), d(new State(this))
{
    d->displayName = displayName;
    d->surface = new SoftButtonSurface(d, parentWidget);
    d->surface->button = this;
    installSoftButtonAccessibility();
}

SoftButton::~SoftButton()
{
    // The surface was built with a pointer to the state, so it is released while the state still
    // exists. It may already be gone, hence the test.
    if (d->surface)
        d->surface->release();
    delete d;
}

QWidget* SoftButton::widget() const
{
    return d->surface;
}

qint32 SoftButton::focusDraw() const
{
    return d->focusDraw;
}
// Stores and announces the value without asking for a repaint; the setters for the focus, hover
// and down colours do the same.
void SoftButton::setFocusDraw(qint32 v)
{
    d->focusDraw = v;
    emit propertyChanged(QStringLiteral("FoD"));
}

quint32 SoftButton::focusColor() const
{
    return d->focusColor;
}
void SoftButton::setFocusColor(quint32 v)
{
    d->focusColor = v;
    emit propertyChanged(QStringLiteral("FoC"));
}

QString SoftButton::shellParameters() const
{
    return d->seParameters;
}
void SoftButton::setShellParameters(const QString& v)
{
    d->seParameters = v;
    emit propertyChanged(QStringLiteral("SEP"));
}

QString SoftButton::shellFile() const
{
    return d->seFile;
}
void SoftButton::setShellFile(const QString& v)
{
    d->seFile = v;
    emit propertyChanged(QStringLiteral("SEF"));
}

qint32 SoftButton::shellMode() const
{
    return d->seMode;
}
void SoftButton::setShellMode(qint32 v)
{
    d->seMode = v;
    d->labels();
    emit propertyChanged(QStringLiteral("SEM"));
}

qint32 SoftButton::edgeBorder() const
{
    return d->deBorder;
}
// While the edge shows only on hover, any width written is stored as 0: with edgeOnHover set,
// setEdgeBorder(3) leaves edgeBorder() at 0. The signal is sent either way.
void SoftButton::setEdgeBorder(qint32 v)
{
    // A pointer-over-only edge is always the single thin one.
    d->deBorder = d->deMove ? 0 : v;
    emit propertyChanged(QStringLiteral("DEB"));
    d->repaintWhole();
}

bool SoftButton::edgeOnHover() const
{
    return d->deMove;
}
// The flag is stored before the nested setters run, as setEdgeBorder looks at it. Setting true
// announces "DEM", "FoD" and "DEB" in that order and repaints through setEdgeBorder. Setting false
// keeps the focus drawing and border as they are, so it needs its own repaint.
void SoftButton::setEdgeOnHover(bool v)
{
    d->deMove = v;
    emit propertyChanged(QStringLiteral("DEM"));
    if (v) {
        setFocusDraw(2);
        setEdgeBorder(0);
    } else if (d->shown) {
        d->repaintWhole();
    }
}

// Qt sets this attribute when the widget itself is disabled, not when only its parent is. Without
// a surface the answer is false.
bool SoftButton::isEnabled() const
{
    // The control's own setting, not the one a disabled host passes down.
    return d->surface && !d->surface->testAttribute(Qt::WA_ForceDisabled);
}
void SoftButton::setEnabled(bool v)
{
    if (d->surface)
        d->surface->setEnabled(v);
    d->enabled = v;
    emit propertyChanged(QStringLiteral("E"));
    if (d->shown)
        d->repaintWhole();
}

// The colour is kept on the surface, not in the state, and so reads as 0 once there is no surface.
quint32 SoftButton::backColor() const
{
    return d->surface ? d->surface->backColor : 0;
}
void SoftButton::setBackColor(quint32 v)
{
    if (d->surface)
        d->surface->backColor = v;
    emit propertyChanged(QStringLiteral("BC"));
    if (d->shown)
        d->repaintWhole();
}

quint32 SoftButton::foreColor() const
{
    return d->surface ? d->surface->foreColor : 0;
}
void SoftButton::setForeColor(quint32 v)
{
    if (d->surface)
        d->surface->foreColor = v;
    emit propertyChanged(QStringLiteral("FC"));
    if (d->shown)
        d->repaintInner();
}

quint32 SoftButton::hoverColor() const
{
    return d->moveColor;
}
void SoftButton::setHoverColor(quint32 v)
{
    d->moveColor = v;
    emit propertyChanged(QStringLiteral("MC"));
}

quint32 SoftButton::downColor() const
{
    return d->downColor;
}
void SoftButton::setDownColor(quint32 v)
{
    d->downColor = v;
    emit propertyChanged(QStringLiteral("DC"));
}

QFont& SoftButton::font()
{
    // The paint reads this very object, so changes made through the
    // reference show from the next repaint.
    return d->font;
}
// Assigning into the same font object keeps references handed out by font() valid. The surface
// gets the font as well, which a change made through such a reference does not bring about.
void SoftButton::setFont(const QFont& v)
{
    d->font = v;
    if (d->surface)
        d->surface->setFont(v);
    d->repaintInner();
    emit propertyChanged(QStringLiteral("F"));
}

QString SoftButton::caption() const
{
    return d->caption;
}
void SoftButton::setCaption(const QString& v)
{
    // A caption that differs only in letter case is no change at all.
    if (v.compare(d->caption, Qt::CaseInsensitive) == 0)
        return;
    // The key is the character after the first "&": "Save &as" has it at index 5 and gives "a". A
    // caption without "&", or with its first one at the very end, gives a null character and so
    // clears the former key.
    const qsizetype amp = v.indexOf(QLatin1Char('&'));
    d->accessKey = (amp >= 0 && amp + 1 < v.size()) ? v.at(amp + 1) : QChar();
    if (d->surface)
        d->surface->setAccessKey(d->accessKey);
    // The new caption must be in place before the notice goes out, because a screen reader may
    // answer it by asking for the name, which is read from caption().
    d->caption = v;
    softButtonNameChanged(d->surface);
    emit propertyChanged(QStringLiteral("C"));
    if (d->shown)
        d->repaintInner();
}

qint32 SoftButton::mousePointer() const
{
    return d->surface ? d->surface->mousePointer : 0;
}
bool SoftButton::setMousePointer(qint32 v)
{
    // Tested before anything is stored, so a refused value such as 70000 changes nothing and sends
    // no signal.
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

QPixmap SoftButton::mouseIcon() const
{
    return d->surface ? d->surface->mouseIcon : QPixmap();
}
void SoftButton::setMouseIcon(const QPixmap& v)
{
    setMouseIcon(v, mouseIconHotSpot());
}
void SoftButton::setMouseIcon(const QPixmap& v, const QPoint& hotSpot)
{
    if (d->surface) {
        d->surface->mouseIcon = v;
        d->surface->mouseIconHotSpot = hotSpot;
        // Setting the picture applies the pointer again with the current shape number, just as
        // setMousePointer applies the shape with the current picture; either may be set first.
        pointers::apply(*d->surface, d->surface->mousePointer, v, hotSpot);
    }
    emit propertyChanged(QStringLiteral("MI"));
}
QPoint SoftButton::mouseIconHotSpot() const
{
    return d->surface ? d->surface->mouseIconHotSpot : QPoint(0, 0);
}

bool SoftButton::trueFalse() const
{
    return d->trueFalse;
}
void SoftButton::setTrueFalse(bool v)
{
    d->trueFalse = v;
    emit propertyChanged(QStringLiteral("TF"));
}

bool SoftButton::styleForList() const
{
    return d->styleForList;
}
void SoftButton::setStyleForList(bool v)
{
    d->styleForList = v;
    emit propertyChanged(QStringLiteral("SFL"));
    // Turning the style off undoes nothing: size, caption and hover edge stay as the style left
    // them.
    if (!v)
        return;
    // The nested setters announce their own changes after "SFL", so a listener hears several keys
    // from one call. The surface becomes 15 x 15 pixels, and the "..." caption has no access key.
    setEdgeOnHover(true);
    if (d->surface)
        d->surface->resize(kListButtonPixels, kListButtonPixels);
    setCaption(QStringLiteral("..."));
}

quint8 SoftButton::helpTools() const
{
    return d->helpTools;
}
void SoftButton::setHelpTools(quint8 v)
{
    d->helpTools = v;
    emit propertyChanged(QStringLiteral("HT"));
}

QChar SoftButton::accessKey() const
{
    return d->accessKey;
}

bool SoftButton::pressed() const
{
    return d->down;
}

void SoftButton::press()
{
    // The surface's own isEnabled() is used here, which is also false under a disabled parent,
    // unlike this class's isEnabled(), which reports only the button's own setting.
    if (d->surface && d->surface->isEnabled())
        d->action();
}
