/*
 * Puts a message to the user and reduces the answer to true or false. showBox takes icon, buttons
 * and the positive answer from lookOf and the buttons' language from the shared controls, read at
 * each call so that a change of language counts from the next box. A headless run opens no box and
 * takes the positive answer.
 */
#include "window/win32/window_messages.h"

#include "platform/app_identity.h"
#include "platform/windows/wide_text.h"
#include "shell/windows/console_output.h"
#include "shell/windows/event_loop.h"
#include "window/win32/window_controls.h"

namespace
{

struct BoxLook {
    UINT style;
    int positive;
};

BoxLook lookOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Error:
        return {MB_ICONERROR | MB_OK, IDOK};
    case MessageKind::Warning:
        return {MB_ICONWARNING | MB_OK, IDOK};
    case MessageKind::Question:
        break;
    }
    // Only a question can be declined: its box has no Cancel, so it closes by Yes or No.
    return {MB_ICONQUESTION | MB_YESNO, IDYES};
}

WORD languageIdOf(Language language)
{
    switch (language) {
    // With no language chosen yet, the buttons are Czech.
    case Language::None:
    case Language::Czech:
        return MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT);
    case Language::English:
        return MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    case Language::Spanish:
        return MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN);
    }
    return LANG_NEUTRAL;
}

} // namespace

bool WindowMessages::showBox(MessageKind kind, const std::string& text)
{
    if (m_headless) {
        // Nobody can answer: say it on standard error and go on as if the
        // positive answer was given.
        sayOnStandardError(text);
        return true;
    }
    const BoxLook look = lookOf(kind);
    // The box of a run whose window is not shown stands on its own, in front.
    HWND owner = IsWindowVisible(m_window) ? m_window : nullptr;
    const UINT standAlone = owner ? 0 : MB_SETFOREGROUND | MB_TOPMOST;
    const std::wstring wideText = platform::wideOf(text);
    const std::wstring caption = platform::wideOf(platform::kAppTitle);
    // Must outlive the box, which runs its own message loop until it is answered.
    const EventLoop::ModalScope modal(m_loop);
    const int answer = MessageBoxExW(owner, wideText.c_str(), caption.c_str(),
                                     look.style | standAlone, languageIdOf(m_controls.language));
    // A box that could not be shown returns 0, which matches neither IDOK nor IDYES and so counts
    // as false.
    return answer == look.positive;
}

void WindowMessages::sayOnStandardError(const std::string& text)
{
    m_console.sayOnStandardError(text);
}
