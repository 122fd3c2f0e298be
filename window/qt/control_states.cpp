// The states of the window's controls as the controller sets them. A value
// set here raises nothing of the user's: the controller hears only what
// the user did (event_routing.h).
#include "softbutton/qt/soft_button.h"
#include "window/qt/widget_view.h"
#include "window/qt/window_controls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

void WidgetView::setEnabled(ControlId id, bool enabled)
{
    // A soft button keeps its enabled state itself, and draws it.
    if (SoftButton* button = m_controls.softButtonOf(id))
        button->setEnabled(enabled);
    else
        m_controls.widgetOf(id)->setEnabled(enabled);
}

void WidgetView::setVisible(ControlId id, bool visible)
{
    m_controls.widgetOf(id)->setVisible(visible);
}

void WidgetView::setChecked(ControlId id, bool checked)
{
    QWidget* widget = m_controls.widgetOf(id);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        const QSignalBlocker blocker(m_controls.languageSwitches);
        option->setChecked(checked);
    }
}

void WidgetView::setUnderlined(ControlId id, bool underlined)
{
    if (SoftButton* button = m_controls.softButtonOf(id)) {
        button->font().setUnderline(underlined);
        button->widget()->update();
    }
}

void WidgetView::setFocus(ControlId id)
{
    m_controls.widgetOf(id)->setFocus();
}
