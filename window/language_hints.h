#pragma once

#include "window/control_table.h"
#include "window/texts.h"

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

private:
    ControllerContext& m_context;
    SetupStatus& m_setup;
};
