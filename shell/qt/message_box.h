#pragma once

#include <QString>

class QWidget;

enum class BoxKind { Error, Warning, Question };

// The program's message boxes, all captioned with the program's title
// (platform/app_identity.h).
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box; true when the user answered OK (Error, Warning) or
    // Yes (Question).
    virtual bool show(BoxKind kind, const QString& text, QWidget* parent = nullptr) = 0;
};

// Writes a message of the program on standard error at once, each of its
// lines as "Pelorix: line" (shell/qt/stderr_text.h): names in text should
// come as the log writes them, so that each line stays one line. A standard
// error whose reader has gone drops the message.
void sayOnStandardError(const QString& text);

// The boxes of the window system. Without a display (a hidden run on the
// offscreen platform) the text goes to standard error as "Pelorix: text"
// and the box counts as answered with OK or Yes.
class SystemMessageBoxes final : public MessageBoxes
{
public:
    explicit SystemMessageBoxes(bool headless) : m_headless(headless) {}
    bool show(BoxKind kind, const QString& text, QWidget* parent = nullptr) override;

private:
    bool m_headless;
};
