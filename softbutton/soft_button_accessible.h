#pragma once

class QWidget;

// What assistive technology (a screen reader) sees of a soft button: a
// button, or a link for a button that opens a web address or a mail; its
// name from the caption (or the surface's accessible name when the host
// gives one, as for a "..." button whose caption says nothing); its
// disabled, focused and pressed states; and the press action, which acts
// as a click does.

// Makes Qt ask for the soft button's interface; once per process, as Qt
// keeps one list of interface factories for the whole application.
void installSoftButtonAccessibility();

// Tells assistive technology that the caption of surface changed.
void softButtonNameChanged(QWidget* surface);
