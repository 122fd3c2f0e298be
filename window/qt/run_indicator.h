#pragma once

#include "window/qt/window_colours.h"

#include <QColor>
#include <QWidget>

// The run indicator: a filled circle, red while stopped, green while watching.
class RunIndicator : public QWidget
{
    Q_OBJECT
public:
    explicit RunIndicator(QWidget* parent = nullptr);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = window_colours::qColorOf(window_colours::kStoppedFill);
};
