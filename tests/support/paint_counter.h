#pragma once

#include <QEvent>
#include <QObject>

// Counts the paint events a widget receives (install it as an event filter).
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};
