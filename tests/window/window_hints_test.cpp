// The hints: the pointer entering a button shows its hint and icon in the
// status bar, the links underline themselves and show their address, and
// leaving any button shows the configuration state and run state again.

#include "support/window_fixture.h"

#include "window/run_indicator.h"
#include "window/stored_instances.h"

#include <QRadioButton>

namespace window_test
{
namespace
{

using HintsTest = WindowTest;

struct HintCase {
    int index;
    StatusIcon icon;
    const char* czech;
    const char* spanish;
};

const HintCase kHints[] = {
    {0, StatusIcon::Warning, "Vyberete zdrojový adresář odkud se budou soubory kopírovat.",
     "Va a escoger la carpeta origen de donde se copiarán los ficheros."},
    {1, StatusIcon::Information, "Vyberete cílový adresář kam se budou soubory kopírovat.",
     "Va a escoger la carpeta destino en la que se copiarán los ficheros."},
    {2, StatusIcon::Information, "Přidáte adresář do seznamu cílových adresářů.",
     "Va a anadir carpeta al listado de carpetas destino."},
    {3, StatusIcon::Warning, "Odeberete příponu ze seznamu cílových adresářů.",
     "Va a quitar una extensión del listado de carpetas destino."},
    {4, StatusIcon::Information,
     "Vyberete úložný adresář kam se budou všechny soubory z výchozího adresáře kopírovat.",
     "Va a escoger carpeta back up en la que se copiarán todos los ficheros de la carpeta "
     "origen."},
    {5, StatusIcon::Information, "Přidáte záznam do seznamu přípona.",
     "Va a anadir registro al listado de extensión."},
    {6, StatusIcon::Warning, "Odeberete záznam ze seznamu přípona.",
     "Va a quitar registro del listado de extensión."},
};

// The pointer enters or leaves tlH(index), as the soft button reports it.
void Hover(MainWindow& w, int index, bool entered)
{
    emit w.tlH[index]->hoverChanged(entered);
}

TEST_F(HintsTest, EachButtonShowsItsHintAndIconInEveryLanguage)
{
    StoreCompleteConfiguration();
    MainWindow& w = Start();
    for (int language : {0, 1, 2, 3}) {
        if (language > 0)
            w.optH[language]->click();
        for (const HintCase& hint : kHints) {
            SCOPED_TRACE("language " + std::to_string(language) + " tlH(" +
                         std::to_string(hint.index) + ")");
            Hover(w, hint.index, true);
            const QString shown = w.statusBar->text();
            if (language == 3)
                EXPECT_EQ(shown, QString::fromUtf8(hint.spanish));
            else if (language == 2)
                EXPECT_FALSE(shown.isEmpty()); // our own English wording
            else
                EXPECT_EQ(shown, QString::fromUtf8(hint.czech));
            EXPECT_EQ(w.statusBar->icon(), hint.icon);
            EXPECT_EQ(w.statusBar->frame(), StatusFrame::Sunken);
            Hover(w, hint.index, false);
            EXPECT_EQ(w.statusBar->text(), QStringLiteral("Pelorix"));
            EXPECT_EQ(w.statusBar->icon(), StatusIcon::Window);
            EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("STOP"));
        }
    }
}

TEST_F(HintsTest, LinksUnderlineAndShowTheirAddressWithoutIcon)
{
    MainWindow& w = Start();
    const std::pair<int, QString> links[] = {{7, makerMailAddress()}, {8, productWebAddress()}};
    for (const auto& [index, address] : links) {
        SCOPED_TRACE(index);
        Hover(w, index, true);
        EXPECT_TRUE(w.tlH[index]->font().underline());
        EXPECT_EQ(w.statusBar->text(), address);
        EXPECT_EQ(w.statusBar->icon(), StatusIcon::None);
        Hover(w, index, false);
        EXPECT_FALSE(w.tlH[index]->font().underline());
        EXPECT_EQ(w.statusBar->text(), QStringLiteral("Není zadán výchozí adresář!"));
        EXPECT_EQ(w.statusBar->icon(), StatusIcon::Error);
    }
}

TEST_F(HintsTest, StartStopShowsNoHintButLeavingShowsTheState)
{
    MainWindow& w = Start();
    w.statusBar->setIconText(QStringLiteral("before"), StatusFrame::Flat, StatusIcon::Information);
    Hover(w, 9, true);
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("before"));
    EXPECT_EQ(w.statusBar->icon(), StatusIcon::Information);
    Hover(w, 9, false);
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("Není zadán výchozí adresář!"));
    EXPECT_EQ(w.statusBar->icon(), StatusIcon::Error);
}

// Leaving brings the run display into line with the watcher: a complete
// configuration whose watcher is off shows START and the red indicator.
TEST_F(HintsTest, LeavingShowsTheRunStateOfTheWatcher)
{
    StoreCompleteConfiguration();
    MainWindow& w = Start();
    ASSERT_TRUE(Watching());
    W().watcher.stop();
    Hover(w, 0, true);
    Hover(w, 0, false);
    EXPECT_EQ(w.statusBar->text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("START"));
    EXPECT_EQ(w.shH->fillColor(), QColor(255, 0, 0));
}

// A hidden run whose window came up after a failed check still shows the
// hints; leaving shows no configuration state there, so the hint stays.
TEST_F(HintsTest, HiddenRunShowsHintsButNoConfigurationState)
{
    bHidden = true;
    bMessages = false;
    MainWindow& w = Start();
    ASSERT_TRUE(w.isVisible());
    Hover(w, 5, true);
    const QString hint = QStringLiteral("Přidáte záznam do seznamu přípona.");
    EXPECT_EQ(w.statusBar->text(), hint);
    EXPECT_EQ(w.statusBar->icon(), StatusIcon::Information);
    Hover(w, 5, false);
    EXPECT_EQ(w.statusBar->text(), hint);
    EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("START"));
}

} // namespace
} // namespace window_test
