/*
 * Presents the button to assistive technology, reading role, name, access key and pressed state
 * from the model at each query, so no copy can go stale. A press request travels the other way, as
 * an event posted to the widget, and caption changes are announced by softButtonNameChanged.
 */
#include "softbutton/qt/soft_button_accessible.h"

#include "softbutton/letter_case.h"
#include "softbutton/soft_button_model.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>

namespace
{

class SoftButtonAccessible : public QAccessibleWidget
{
public:
    // The base class gets a fixed Button role; role() overrides it so that a link is reported as
    // one.
    SoftButtonAccessible(QWidget* button, const soft_button::Model* buttonModel)
        : QAccessibleWidget(button, QAccessible::Button), m_model(buttonModel)
    {
    }

    QAccessible::Role role() const override
    {
        const soft_button::Model* button = shownModel();
        return button != nullptr && button->isLink() ? QAccessible::Link : QAccessible::Button;
    }

    // An access key of "s" is reported as "Alt+S"; whatever is not answered here falls to the base
    // class, including a name set by the host.
    QString text(QAccessible::Text t) const override
    {
        const soft_button::Model* button = shownModel();
        // A name the host gave wins: it says what a "..." caption does not.
        if (t == QAccessible::Name && static_cast<QWidget*>(object())->accessibleName().isEmpty())
            return button != nullptr ? QString::fromStdU16String(button->readableCaption())
                                     : QString();
        if (t == QAccessible::Accelerator && button != nullptr && button->accessKey() != 0)
            return QStringLiteral("Alt+") + QChar(letter_case::upper(button->accessKey()));
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (const soft_button::Model* button = shownModel())
            s.pressed = button->pressed();
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }

    // Returns before the press happens. Qt owns the posted event and discards it if the button is
    // destroyed first.
    void doAction(const QString& actionName) override
    {
        if (actionName != pressAction()) {
            QAccessibleWidget::doAction(actionName);
            return;
        }
        // Posted, not sent: the click's handler may close the window and
        // release this very button.
        if (QObject* target = object())
            QCoreApplication::postEvent(target, new QEvent(softButtonPressRequest()));
    }

private:
    // The model lives as long as its widget.
    const soft_button::Model* shownModel() const { return object() != nullptr ? m_model : nullptr; }

    // Not owned; read it through shownModel(), which gives null once the widget is gone.
    const soft_button::Model* m_model;
};

} // namespace

QAccessibleInterface* newSoftButtonAccessible(QWidget* button,
                                              const soft_button::Model* buttonModel)
{
    return new SoftButtonAccessible(button, buttonModel);
}

QEvent::Type softButtonPressRequest()
{
    // Registered once per process, so sender and receiver compare the same number.
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void softButtonNameChanged(QWidget* button)
{
    if (button == nullptr || !QAccessible::isActive())
        return;
    // May live on the stack, as updateAccessibility does not take ownership.
    QAccessibleEvent nameChanged(button, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
}
