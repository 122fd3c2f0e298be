/*
 * Derives accessible names from the current captions and the window's language, so it must run
 * again after either changes.
 */
#include "window/qt/button_names.h"

#include "softbutton/qt/soft_button.h"
#include "window/qt/button_hints.h"
#include "window/qt/main_window.h"
#include "window/qt/texts.h"

#include <QWidget>

void nameBrowseButtons(MainWindow& window)
{
    for (const ButtonHint& row : kButtonHints) {
        SoftButton* button = window.controls().*row.button;
        // A caption other than "..." yields an empty name, which also removes a hint set earlier.
        const bool saysNothing = button->caption() == QLatin1String("...");
        const QString name = saysNothing ? languageText(row.text, window.language()) : QString();
        // An empty name leaves the button named by its caption.
        if (button->widget()->accessibleName() != name)
            button->widget()->setAccessibleName(name);
    }
}
