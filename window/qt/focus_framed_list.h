#pragma once

#include <QListWidget>

// The window's list: a list widget whose focus shows also while it has no
// rows. The style frames the current row of a list that has the keyboard's
// focus; an empty one has no row, and this list then frames the place of
// its first row (softbutton/focus_marks.h).
class FocusFramedList : public QListWidget
{
public:
    explicit FocusFramedList(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};
