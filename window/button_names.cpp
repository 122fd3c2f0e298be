#include "window/button_names.h"

#include "softbutton/soft_button.h"
#include "window/main_window.h"
#include "window/texts.h"

#include <QWidget>

namespace
{

// The hints of the buttons that may carry the "..." caption.
struct ButtonHint {
    SoftButton* MainWindowControls::*button;
    TextId hint;
};
constexpr ButtonHint kBrowseHints[] = {
    {&MainWindowControls::sourceBrowse, TextId::HintChooseSource},
    {&MainWindowControls::destinationBrowse, TextId::HintChooseDestination},
    {&MainWindowControls::backupBrowse, TextId::HintChooseBackup},
};

} // namespace

void nameBrowseButtons(MainWindow& window)
{
    for (const ButtonHint& row : kBrowseHints) {
        SoftButton* button = window.controls().*row.button;
        const bool saysNothing = button->caption() == QLatin1String("...");
        button->widget()->setAccessibleName(saysNothing ? languageText(row.hint, window.language())
                                                        : QString());
    }
}
