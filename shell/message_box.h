#pragma once

#include <QString>

#include <functional>

class QWidget;

// The program's message boxes, all captioned "Pelorix". Without a display
// (a hidden run on the offscreen platform) the text goes to standard error
// as "Pelorix: text" and the box counts as answered with OK or Yes.
enum class BoxKind { Error, Warning, Question };

// Shows a modal box; true when the user answered OK (Error, Warning) or
// Yes (Question).
bool showBox(BoxKind kind, const QString& text, QWidget* parent = nullptr);

// Tests: when set, every box goes to the hook instead, which gives the
// answer. An empty hook restores the real boxes.
using BoxHook = std::function<bool(BoxKind kind, const QString& text)>;
void SetBoxHook(BoxHook hook);
