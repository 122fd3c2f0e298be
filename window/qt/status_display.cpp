// The status bar and the run state: the indicator's colour and the look of
// START/STOP.
#include "softbutton/qt/soft_button.h"
#include "statusbar/qt/status_bar.h"
#include "window/qt/run_indicator.h"
#include "window/qt/widget_view.h"
#include "window/qt/window_colours.h"
#include "window/qt/window_controls.h"

// The text is decoded as UTF-8; frame and icon pass through unchanged.
void WidgetView::showStatus(const std::string& text, StatusFrame frame, StatusIcon icon)
{
    m_statusBar.setIconText(QString::fromStdString(text), frame, icon);
}

// Sets the colours and the weight only; the caption of START/STOP is not touched here.
void WidgetView::showRunState(bool watching)
{
    m_controls.runIndicator->setFillColor(
        watching ? window_colours::qColorOf(window_colours::kWatchingFill)
                 : window_colours::qColorOf(window_colours::kStoppedFill));
    SoftButton* button = m_controls.startStop;
    button->setForeColor(watching ? window_colours::kStopCaption : window_colours::kStartCaption);
    button->font().setBold(watching);
    // widget() may give null, and then there is nothing to repaint; the button keeps its new
    // colour and weight either way.
    if (QWidget* surface = button->widget())
        surface->update();
}
