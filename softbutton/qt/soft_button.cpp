// The soft button widget: its properties, carried over to the model, and
// the effects the model asks for.
#include "softbutton/qt/soft_button.h"

#include "softbutton/qt/pointer_shapes.h"
#include "softbutton/qt/shell_request.h"
#include "softbutton/qt/soft_button_accessible.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QShortcut>

#include <type_traits>

namespace
{

// The caption's area lies this far inside the edge.
constexpr int kInnerMargin = 3;

QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    // Qt asks with the object's own class name first and then with those of its base classes, so a
    // subclass of SoftButton is matched too. A null answer lets Qt go on asking.
    if (className != QLatin1String(SoftButton::staticMetaObject.className()))
        return nullptr;
    auto* button = qobject_cast<SoftButton*>(object);
    return button != nullptr ? newSoftButtonAccessible(button, &button->model()) : nullptr;
}

// Once per process: Qt keeps one list of interface factories for the
// whole application.
void installAccessibleFactory()
{
    // The initialiser of a local static runs once, however many buttons are constructed, so the
    // factory is not added to Qt's list again.
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    (void)installed;
}

// The model keeps its texts as UTF-16, as QString does, so neither direction re-encodes anything.
QString toQString(const soft_button::Text& text)
{
    return QString::fromStdU16String(text);
}

soft_button::Text toText(const QString& text)
{
    return text.toStdU16String();
}

} // namespace

SoftButton::SoftButton(const QString& displayName, QWidget* parent)
    : QWidget(parent), m_model(toText(displayName))
{
    // Without tracking, Qt would send move events only while a mouse button is held, and the model
    // could not follow the hovering pointer.
    setMouseTracking(true);
    // Only a starting value: showEvent sets the policy again from the model's tabStop().
    setFocusPolicy(Qt::StrongFocus);
    // The button paints every pixel itself, starting with its back colour.
    setAttribute(Qt::WA_OpaquePaintEvent);
    installAccessibleFactory();
}

// The two shortcuts are children of the widget, so QObject's destructor deletes them.
SoftButton::~SoftButton() = default;

// The model only records effects, so each call that changes it here is followed by this one. Calls
// can nest: a handler that sets a property, or the resize below, comes back in before the outer
// loop has ended.
bool SoftButton::applyEffects()
{
    // Lives on the stack and turns null when the button is destroyed, so it can still be asked
    // after the members are gone.
    const QPointer<SoftButton> alive(this);
    for (const soft_button::Effect& effect : m_model.takeEffects()) {
        // The chain of type tests has no final else: an effect type added to the model compiles
        // without a branch here and is then silently dropped.
        std::visit(
            [this](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, soft_button::PropertyChanged>) {
                    emit propertyChanged(
                        QLatin1String(soft_button::storedProperty(e.property).key));
                } else if constexpr (std::is_same_v<E, soft_button::RepaintNeeded>) {
                    // Painted before it returns: a press shows while the
                    // Click's handler runs.
                    if (isVisible())
                        repaint(e.area == soft_button::Area::Whole ? rect() : innerRect());
                } else if constexpr (std::is_same_v<E, soft_button::HoverChanged>) {
                    emit hoverChanged(e.inside);
                } else if constexpr (std::is_same_v<E, soft_button::Clicked>) {
                    emit clicked();
                } else if constexpr (std::is_same_v<E, soft_button::OpenAddress>) {
                    if (!shell_request::openAddress(toQString(e.address)))
                        emit shellRequestFailed();
                } else if constexpr (std::is_same_v<E, soft_button::OpenFile>) {
                    if (!shell_request::openFile(toQString(e.file), toQString(e.parameters)))
                        emit shellRequestFailed();
                } else if constexpr (std::is_same_v<E, soft_button::EnabledChanged>) {
                    // Qualified, because SoftButton::setEnabled would hand the value back to the
                    // model instead of switching the widget.
                    QWidget::setEnabled(e.enabled);
                } else if constexpr (std::is_same_v<E, soft_button::CaptionChanged>) {
                    // The access key comes from the caption, so the shortcuts are rebuilt with
                    // each caption change.
                    setAccessShortcuts(QChar(m_model.accessKey()));
                    softButtonNameChanged(this);
                } else if constexpr (std::is_same_v<E, soft_button::PointerChanged>) {
                    showPointer();
                } else if constexpr (std::is_same_v<E, soft_button::ResizeNeeded>) {
                    resize(e.width, e.height);
                }
            },
            effect);
        // Tested after each effect, not once at the end: a handler of clicked() may delete the
        // button, and the next effect would then work on a dead object.
        if (!alive)
            return false;
    }
    return true;
}

// The part inside the edge, used for repaints that leave the edge alone: a button of 100 x 30
// gives 94 x 24 at (3, 3).
QRect SoftButton::innerRect() const
{
    return rect().adjusted(kInnerMargin, kInnerMargin, -kInnerMargin, -kInnerMargin);
}

void SoftButton::setAccessShortcuts(QChar key)
{
    // The old shortcuts go first, even when no new key follows. Left in place, they would answer
    // the former key, or clash with a new one for the same key, which Qt reports as ambiguous and
    // does not activate.
    delete m_accessShortcut;
    delete m_accessShortcutShifted;
    m_accessShortcut = nullptr;
    m_accessShortcutShifted = nullptr;
    if (key.isNull())
        return;
    // Key codes of letters are their upper-case form, so one code serves
    // both cases; the shifted variant covers Alt+Shift+letter.
    const int code = int(key.toUpper().unicode());
    // Captures the key as it stands in the caption, not upper-cased: for "f" the shortcut is made
    // with code 0x46 (Qt::Key_F), but the model is told "f".
    const auto make = [this, key](QKeyCombination combination) {
        auto* shortcut = new QShortcut(QKeySequence(combination), this);
        // Works while the button's window is active, wherever the focus is in it.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            if (!QWidget::isEnabled())
                return;
            m_model.accessKeyUsed(key.unicode());
            applyEffects();
        });
        return shortcut;
    };
    m_accessShortcut = make(QKeyCombination(Qt::AltModifier, Qt::Key(code)));
    // Only letters get the shifted variant. With a digit or a sign, Shift usually types another
    // character.
    if (key.isLetter())
        m_accessShortcutShifted =
            make(QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key(code)));
}

void SoftButton::showPointer()
{
    pointers::apply(*this, m_model.mousePointer(), m_mouseIcon, m_mouseIconHotSpot);
}

qint32 SoftButton::focusDraw() const
{
    return m_model.focusDraw();
}
// The setters that follow share this pattern: the model takes the value, then applyEffects carries
// out what it asked for. That call comes last because a handler may delete the button, after which
// no member may be touched.
void SoftButton::setFocusDraw(qint32 v)
{
    m_model.setFocusDraw(v);
    applyEffects();
}

quint32 SoftButton::focusColor() const
{
    return m_model.focusColour();
}
void SoftButton::setFocusColor(quint32 v)
{
    m_model.setFocusColour(v);
    applyEffects();
}

QString SoftButton::shellParameters() const
{
    return toQString(m_model.shellParameters());
}
void SoftButton::setShellParameters(const QString& v)
{
    m_model.setShellParameters(toText(v));
    applyEffects();
}

QString SoftButton::shellFile() const
{
    return toQString(m_model.shellFile());
}
void SoftButton::setShellFile(const QString& v)
{
    m_model.setShellFile(toText(v));
    applyEffects();
}

qint32 SoftButton::shellMode() const
{
    return m_model.shellMode();
}
void SoftButton::setShellMode(qint32 v)
{
    m_model.setShellMode(v);
    applyEffects();
}

qint32 SoftButton::edgeBorder() const
{
    return m_model.edgeBorder();
}
void SoftButton::setEdgeBorder(qint32 v)
{
    m_model.setEdgeBorder(v);
    applyEffects();
}

bool SoftButton::edgeOnHover() const
{
    return m_model.edgeOnHover();
}
void SoftButton::setEdgeOnHover(bool v)
{
    m_model.setEdgeOnHover(v);
    applyEffects();
}

bool SoftButton::isEnabled() const
{
    return m_model.enabled();
}
// Changes the button's own setting. The QWidget state follows only through the EnabledChanged
// effect.
void SoftButton::setEnabled(bool v)
{
    m_model.setEnabled(v);
    applyEffects();
}

quint32 SoftButton::backColor() const
{
    return m_model.backColour();
}
void SoftButton::setBackColor(quint32 v)
{
    m_model.setBackColour(v);
    applyEffects();
}

quint32 SoftButton::foreColor() const
{
    return m_model.foreColour();
}
void SoftButton::setForeColor(quint32 v)
{
    m_model.setForeColour(v);
    applyEffects();
}

quint32 SoftButton::hoverColor() const
{
    return m_model.hoverColour();
}
void SoftButton::setHoverColor(quint32 v)
{
    m_model.setHoverColour(v);
    applyEffects();
}

quint32 SoftButton::downColor() const
{
    return m_model.downColour();
}
void SoftButton::setDownColor(quint32 v)
{
    m_model.setDownColour(v);
    applyEffects();
}

QFont& SoftButton::font()
{
    // The paint reads this very object, so changes made through the
    // reference show from the next repaint.
    return m_font;
}
void SoftButton::setFont(const QFont& v)
{
    // The new font must be in place before applyEffects, whose repaint runs at once and reads
    // m_font.
    m_font = v;
    QWidget::setFont(v);
    m_model.fontChanged();
    applyEffects();
}

QString SoftButton::caption() const
{
    return toQString(m_model.caption());
}
void SoftButton::setCaption(const QString& v)
{
    m_model.setCaption(toText(v));
    applyEffects();
}

qint32 SoftButton::mousePointer() const
{
    return m_model.mousePointer();
}
bool SoftButton::setMousePointer(qint32 v)
{
    // Kept in a local, so that the answer can be returned without touching the button after the
    // handlers have run.
    const bool taken = m_model.setMousePointer(v);
    applyEffects();
    return taken;
}

QPixmap SoftButton::mouseIcon() const
{
    return m_mouseIcon;
}
void SoftButton::setMouseIcon(const QPixmap& v)
{
    setMouseIcon(v, m_mouseIconHotSpot);
}
// Picture and hot spot are both stored before the model is told, because showPointer, run by an
// effect, reads the two together.
void SoftButton::setMouseIcon(const QPixmap& v, const QPoint& hotSpot)
{
    m_mouseIcon = v;
    m_mouseIconHotSpot = hotSpot;
    m_model.mouseIconChanged();
    applyEffects();
}
QPoint SoftButton::mouseIconHotSpot() const
{
    return m_mouseIconHotSpot;
}

bool SoftButton::trueFalse() const
{
    return m_model.trueFalse();
}
void SoftButton::setTrueFalse(bool v)
{
    m_model.setTrueFalse(v);
    applyEffects();
}

bool SoftButton::styleForList() const
{
    return m_model.styleForList();
}
void SoftButton::setStyleForList(bool v)
{
    m_model.setStyleForList(v);
    applyEffects();
}

quint8 SoftButton::helpTools() const
{
    return m_model.helpTools();
}
void SoftButton::setHelpTools(quint8 v)
{
    m_model.setHelpTools(v);
    applyEffects();
}

// A new control's value of one stored property: the table's default, the
// host's font, no pointer picture, the display name as the caption.
void SoftButton::applyDefault(const soft_button::StoredProperty& entry)
{
    using soft_button::Property;
    using soft_button::ValueKind;
    // Fonts and pictures live in the widget, not in the model, so they go through the widget's own
    // setters. These carry out the effects themselves, hence the early returns; the other kinds
    // reach the call at the end.
    switch (entry.kind) {
    case ValueKind::Font:
        setFont(parentWidget() != nullptr ? parentWidget()->font() : QApplication::font());
        return;
    case ValueKind::Picture:
        setMouseIcon(QPixmap(), QPoint(0, 0));
        return;
    case ValueKind::Text:
        // Caption is the one text that starts filled; the others start empty.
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

// The model is reset first, and then the defaults go in row by row in the table's order. Effects
// are carried out after each row, not gathered for the end.
void SoftButton::initialise()
{
    m_model.startAsNew();
    for (const soft_button::StoredProperty& entry : soft_button::kStoredProperties)
        applyDefault(entry);
}

// The property is chosen at run time by its table row, which lets a caller go through the table
// without naming each setter. As in setMousePointer, the answer is kept in a local across the
// handlers.
bool SoftButton::setStoredNumber(soft_button::Property property, qint64 v)
{
    const bool taken = m_model.setStoredNumber(property, v);
    applyEffects();
    return taken;
}
void SoftButton::setStoredText(soft_button::Property property, const QString& v)
{
    m_model.setStoredText(property, toText(v));
    applyEffects();
}

QChar SoftButton::accessKey() const
{
    return QChar(m_model.accessKey());
}

bool SoftButton::pressed() const
{
    return m_model.pressed();
}

void SoftButton::press()
{
    // Asks QWidget, not the button's own setting, so a disabled host blocks the press as well.
    if (!QWidget::isEnabled())
        return;
    m_model.activate();
    applyEffects();
}
