// The states of the window's controls as the controller sets them. A value
// set here raises nothing of the user's: the controller hears only what
// the user did (event_routing.cpp).
#include "softbutton/qt/soft_button.h"
#include "window/qt/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QRadioButton>
#include <QSignalBlocker>

void MainWindow::setEnabled(ControlId id, bool enabled)
{
    // A soft button keeps its enabled state itself, and draws it.
    if (SoftButton* button = softButtonOf(id))
        button->setEnabled(enabled);
    else
        widgetOf(id)->setEnabled(enabled);
}

void MainWindow::setVisible(ControlId id, bool visible)
{
    widgetOf(id)->setVisible(visible);
}

void MainWindow::setChecked(ControlId id, bool checked)
{
    QWidget* widget = widgetOf(id);
    if (auto* box = qobject_cast<QCheckBox*>(widget)) {
        box->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        return;
    }
    if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        const QSignalBlocker blocker(m_languageSwitches);
        option->setChecked(checked);
    }
}

void MainWindow::setUnderlined(ControlId id, bool underlined)
{
    if (SoftButton* button = softButtonOf(id)) {
        button->font().setUnderline(underlined);
        button->widget()->update();
    }
}

void MainWindow::setFocus(ControlId id)
{
    widgetOf(id)->setFocus();
}
