#include "window/button_names.h"

#include "softbutton/soft_button.h"
#include "window/main_window.h"
#include "window/texts.h"

#include <QWidget>

namespace
{

// The hints of the buttons that may carry the "..." caption.
struct ButtonHint {
    int index;
    TextId hint;
};
constexpr ButtonHint kBrowseHints[] = {
    {0, TextId::HintChooseSource},
    {1, TextId::HintChooseDestination},
    {4, TextId::HintChooseBackup},
};

} // namespace

void NameBrowseButtons(MainWindow& window)
{
    for (const ButtonHint& row : kBrowseHints) {
        SoftButton* button = window.tlH[row.index];
        const bool saysNothing = button->caption() == QLatin1String("...");
        button->widget()->setAccessibleName(saysNothing ? languageText(row.hint, window.Language)
                                                        : QString());
    }
}
