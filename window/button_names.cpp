/*
 * Gives hinted buttons captioned "..." their hint text as accessible name and clears the name of
 * the others; another call after a language change replaces the old text.
 */
#include "window/button_names.h"

#include "softbutton/soft_button.h"
#include "window/button_hints.h"
#include "window/main_window.h"
#include "window/texts.h"

#include <QWidget>

void nameBrowseButtons(MainWindow& window)
{
    for (const ButtonHint& row : kButtonHints) {
        SoftButton* button = window.controls().*row.button;
        const bool saysNothing = button->caption() == QLatin1String("...");
        const QString name = saysNothing ? languageText(row.text, window.language()) : QString();
        // An empty name leaves the button named by its caption.
        if (button->widget()->accessibleName() != name)
            button->widget()->setAccessibleName(name);
    }
}
