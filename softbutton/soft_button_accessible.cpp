/*
 * Presents the soft button's surface to assistive technology through Qt's accessibility framework.
 * A factory, registered once, wraps a surface in an interface that keeps no copy of the button's
 * data: role, name, access key and pressed state are read from the button behind the surface at
 * each query. The press action travels the other way, through the event loop to the button's
 * press(). When the caption changes, softButtonNameChanged tells listening clients to ask for the
 * name again.
 */
#include "softbutton/soft_button_accessible.h"

#include "softbutton/soft_button.h"
#include "softbutton/soft_button_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace
{

// Shell modes that open an address: web (1) and mail (2).
bool opensAddress(qint32 seMode)
{
    return seMode == 1 || seMode == 2;
}

// The caption as it reads: the access key's "&" is no character of it.
QString readableCaption(QString caption)
{
    // Only the first "&" goes: "&Open" reads as "Open", and "A && B" as "A & B".
    const qsizetype amp = caption.indexOf(QLatin1Char('&'));
    if (amp >= 0)
        caption.remove(amp, 1);
    return caption;
}

class SoftButtonAccessible : public QAccessibleWidget
{
public:
    explicit SoftButtonAccessible(SoftButtonSurface* surface)
        : QAccessibleWidget(surface, QAccessible::Button)
    {
    }

    // Worked out at each query, because the shell mode can change after the interface was built
    // with the plain button role.
    QAccessible::Role role() const override
    {
        const SoftButton* button = softButton();
        return button != nullptr && opensAddress(button->shellMode()) ? QAccessible::Link
                                                                      : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        // A name the host gave wins: it says what a "..." caption does not.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const SoftButton* button = softButton();
            return button != nullptr ? readableCaption(button->caption()) : QString();
        }
        // An access key of "s" is reported as "Alt+S". Without one, the base class answers.
        if (t == QAccessible::Accelerator) {
            const SoftButton* button = softButton();
            if (button != nullptr && !button->accessKey().isNull())
                return QStringLiteral("Alt+") + button->accessKey().toUpper();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        // The base class supplies the disabled and focus states; only the pressed state has to
        // come from the button.
        QAccessible::State s = QAccessibleWidget::state();
        if (const SoftButton* button = softButton())
            s.pressed = button->pressed();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        // Actions other than press belong to the base class. For press, the button is also the
        // timer's context object, so Qt drops the pending call if the button is destroyed before
        // the timer fires.
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // From the event loop, as a real click comes: the click's handler
        // may close the window and release this very button.
        if (SoftButton* button = softButton())
            QTimer::singleShot(0, button, [button] { button->press(); });
    }

private:
    // Null when the surface has no button behind it, so callers must test the result before use.
    SoftButton* softButton() const
    {
        auto* surface = static_cast<SoftButtonSurface*>(widget());
        return surface != nullptr ? surface->button.data() : nullptr;
    }
};

QAccessibleInterface* softButtonFactory(const QString& className, QObject* object)
{
    // Qt offers the factory other classes too; a null answer leaves those to other factories.
    if (className != QLatin1String(SoftButtonSurface::staticMetaObject.className()))
        return nullptr;
    auto* surface = qobject_cast<SoftButtonSurface*>(object);
    return surface != nullptr ? new SoftButtonAccessible(surface) : nullptr;
}

} // namespace

void installSoftButtonAccessibility()
{
    // A static local is initialised once, so however many buttons are constructed, the factory is
    // installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(softButtonFactory);
        return true;
    }();
    (void)installed;
}

void softButtonNameChanged(QWidget* surface)
{
    // With no assistive client active there is no one to tell, so no event is built.
    if (surface == nullptr || !QAccessible::isActive())
        return;
    QAccessibleEvent event(surface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
