// The status bar and the run state: the indicator's colour and the look of
// START/STOP.
#include "window/win32/win32_view.h"
#include "window/win32/window_controls.h"
#include "window/window_colours.h"

void Win32View::showStatus(const std::string& text, StatusFrame frame, StatusIcon icon)
{
    m_controls.statusBar.setIconText(text, frame, icon);
}

void Win32View::showRunState(bool watching)
{
    m_controls.runIndicator.setFill(watching ? window_colours::kWatchingFill
                                             : window_colours::kStoppedFill);
    SoftButton* button = m_controls.softButtonOf(ControlId::StartStop);
    button->setForeColour(watching ? window_colours::kStopCaption : window_colours::kStartCaption);
    button->setBold(watching);
}
