/*
 * Maps icon kinds to their sources, works out the bar's rectangle from a client size, and keeps
 * the text, frame and icon last given, drawing nothing itself.
 */
#include "statusbar/status_bar_model.h"

StatusBarModel::IconSource StatusBarModel::iconSource(StatusIcon icon)
{
    switch (icon) {
    case StatusIcon::Window:
        return IconSource::OwnerWindow;
    case StatusIcon::Application:
        return IconSource::Application;
    case StatusIcon::Program:
        return IconSource::Program;
    case StatusIcon::Error:
    case StatusIcon::Question:
    case StatusIcon::Warning:
    case StatusIcon::Information:
        return IconSource::Standard;
    case StatusIcon::None:
        break;
    }
    return IconSource::None;
}

StatusBarModel::Place StatusBarModel::placeIn(int clientWidth, int clientHeight)
{
    // A client of 200 by 100 gives left 2, top 100 - 2 - 20 = 78, width 196 and height 20.
    return {kMargin, clientHeight - kMargin - kHeight, clientWidth - 2 * kMargin, kHeight};
}

void StatusBarModel::show(std::string text, StatusFrame frame, StatusIcon icon)
{
    m_text = std::move(text);
    m_frame = frame;
    m_icon = icon;
}
