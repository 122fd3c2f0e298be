#pragma once

#include "window/control_table.h"
#include "window/texts.h"

#include <string>

class SetupStatus;
struct ControllerContext;

// The language switches, the captions that follow the language, and what
// the status bar shows while the pointer rests on a control.
class LanguageHints
{
public:
    LanguageHints(ControllerContext& context, SetupStatus& setup)
        : m_context(context), m_setup(setup)
    {
    }

    // A language was chosen: stored, its captions shown, the setup checked
    // in its words.
    void switchLanguage(Language language);
    // Sets the captions and accessible names of the language.
    void showCaptions();
    // The pointer came to rest on a control, or left it.
    void showPointerHint(ControlId id, bool entered);
    // A link's click could not open its address: the status bar says why
    // (systemReason, or that no program is set up for it when empty).
    void showLinkNotOpened(ControlId link, const std::string& systemReason);

private:
    // The address that a link opens and its hint shows.
    std::string addressOf(ControlId link) const;

    ControllerContext& m_context;
    SetupStatus& m_setup;
};
