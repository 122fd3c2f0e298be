#pragma once

#include <QEvent>

class QAccessibleInterface;
class QWidget;

namespace soft_button
{
class Model;
}

// What assistive technology (a screen reader) sees of a soft button: a
// button, or a link for a button that opens a web address or a mail; its
// name from the caption (or the widget's accessible name when the host
// gives one, as for a "..." button whose caption says nothing); its
// disabled, focused and pressed states; and the press action, which acts
// as a click does.

// The interface of the soft button widget that shows buttonModel.
QAccessibleInterface* newSoftButtonAccessible(QWidget* button,
                                              const soft_button::Model* buttonModel);

// The event the press action posts to the widget: the button answers it as
// a completed click, from the event loop as a real click comes.
QEvent::Type softButtonPressRequest();

// Tells assistive technology that the caption of button changed.
void softButtonNameChanged(QWidget* button);
