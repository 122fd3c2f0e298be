#include "softbutton/soft_button_accessible.h"

#include "softbutton/soft_button.h"
#include "softbutton/soft_button_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QTimer>

namespace
{

// Shell modes that open an address: web (1) and mail (2).
bool OpensAddress(qint32 seMode)
{
    return seMode == 1 || seMode == 2;
}

// The caption as it reads: the access key's "&" is no character of it.
QString ReadableCaption(QString caption)
{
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

    QAccessible::Role role() const override
    {
        const SoftButton* button = Button();
        return button != nullptr && OpensAddress(button->shellMode()) ? QAccessible::Link
                                                                      : QAccessible::Button;
    }

    QString text(QAccessible::Text t) const override
    {
        // A name the host gave wins: it says what a "..." caption does not.
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            const SoftButton* button = Button();
            return button != nullptr ? ReadableCaption(button->caption()) : QString();
        }
        if (t == QAccessible::Accelerator) {
            const SoftButton* button = Button();
            if (button != nullptr && !button->accessKey().isNull())
                return QStringLiteral("Alt+") + button->accessKey().toUpper();
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const SoftButton* button = Button())
            s.pressed = button->Pressed();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // From the event loop, as a real click comes: the click's handler
        // may close the window and release this very button.
        if (SoftButton* button = Button())
            QTimer::singleShot(0, button, [button] { button->Press(); });
    }

private:
    SoftButton* Button() const
    {
        auto* surface = static_cast<SoftButtonSurface*>(widget());
        return surface != nullptr ? surface->button.data() : nullptr;
    }
};

QAccessibleInterface* SoftButtonFactory(const QString& className, QObject* object)
{
    if (className != QLatin1String(SoftButtonSurface::staticMetaObject.className()))
        return nullptr;
    auto* surface = qobject_cast<SoftButtonSurface*>(object);
    return surface != nullptr ? new SoftButtonAccessible(surface) : nullptr;
}

} // namespace

void InstallSoftButtonAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(SoftButtonFactory);
        return true;
    }();
    (void)installed;
}

void SoftButtonNameChanged(QWidget* surface)
{
    if (surface == nullptr || !QAccessible::isActive())
        return;
    QAccessibleEvent event(surface, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}
