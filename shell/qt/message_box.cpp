// The program's message boxes.
#include "shell/qt/message_box.h"

#include "platform/app_identity.h"
#include "shell/qt/stderr_text.h"

#include <QMessageBox>

#include <cstdio>

namespace
{

// How a box of one kind looks. The positive button serves twice: as the default button and as the
// answer that show() reports as true.
struct BoxLook {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton positive;
};

BoxLook lookOf(BoxKind kind)
{
    switch (kind) {
    case BoxKind::Error:
        return {QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok};
    case BoxKind::Warning:
        return {QMessageBox::Warning, QMessageBox::Ok, QMessageBox::Ok};
    case BoxKind::Question:
        // Question is handled after the switch, so the function returns a look on every path.
        break;
    }
    return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
}

} // namespace

void sayOnStandardError(const QString& text)
{
    const QByteArray bytes = platform::standardErrorText(text);
    // Written by length, not as a format, so percent signs in a name are plain text.
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

bool SystemMessageBoxes::show(BoxKind kind, const QString& text, QWidget* parent)
{
    if (m_headless) {
        // Nobody can answer: say it on standard error and go on as if the
        // positive answer was given.
        sayOnStandardError(text);
        return true;
    }
    const BoxLook look = lookOf(kind);
    QMessageBox box(look.icon, QLatin1String(platform::kAppTitle), text, look.buttons, parent);
    box.setDefaultButton(look.positive);
    // Closing a Question with Escape counts as No and gives false; a box with OK alone gives true
    // however it is closed.
    return box.exec() == look.positive;
}
