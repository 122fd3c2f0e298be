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
    qint32 icon;
    const char* czech;
    const char* spanish;
};

const HintCase kHints[] = {
    {0, StatusBar::kIconWarning, "Vyberete zdrojový adresář odkud se budou soubory kopírovat.",
     "Va a escoger la carpeta origen de donde se copiarán los ficheros."},
    {1, StatusBar::kIconInformation, "Vyberete cílový adresář kam se budou soubory kopírovat.",
     "Va a escoger la carpeta destino en la que se copiarán los ficheros."},
    {2, StatusBar::kIconInformation, "Přidáte adresář do seznamu cílových adresářů.",
     "Va a anadir carpeta al listado de carpetas destino."},
    {3, StatusBar::kIconWarning, "Odeberete příponu ze seznamu cílových adresářů.",
     "Va a quitar una extensión del listado de carpetas destino."},
    {4, StatusBar::kIconInformation,
     "Vyberete úložný adresář kam se budou všechny soubory z výchozího adresáře kopírovat.",
     "Va a escoger carpeta back up en la que se copiarán todos los ficheros de la carpeta "
     "origen."},
    {5, StatusBar::kIconInformation, "Přidáte záznam do seznamu přípona.",
     "Va a anadir registro al listado de extensión."},
    {6, StatusBar::kIconWarning, "Odeberete záznam ze seznamu přípona.",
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
            const QString shown = w.sbb->text();
            if (language == 3)
                EXPECT_EQ(shown, QString::fromUtf8(hint.spanish));
            else if (language == 2)
                EXPECT_FALSE(shown.isEmpty()); // our own English wording
            else
                EXPECT_EQ(shown, QString::fromUtf8(hint.czech));
            EXPECT_EQ(w.sbb->icon(), hint.icon);
            EXPECT_EQ(w.sbb->border(), StatusBar::kSunken);
            Hover(w, hint.index, false);
            EXPECT_EQ(w.sbb->text(), QStringLiteral("Pelorix"));
            EXPECT_EQ(w.sbb->icon(), StatusBar::kIconWindow);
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
        EXPECT_EQ(w.sbb->text(), address);
        EXPECT_EQ(w.sbb->icon(), StatusBar::kIconNone);
        Hover(w, index, false);
        EXPECT_FALSE(w.tlH[index]->font().underline());
        EXPECT_EQ(w.sbb->text(), QStringLiteral("Není zadán výchozí adresář!"));
        EXPECT_EQ(w.sbb->icon(), StatusBar::kIconError);
    }
}

TEST_F(HintsTest, StartStopShowsNoHintButLeavingShowsTheState)
{
    MainWindow& w = Start();
    w.sbb->setIconText(QStringLiteral("before"), StatusBar::kFlat, StatusBar::kIconInformation);
    Hover(w, 9, true);
    EXPECT_EQ(w.sbb->text(), QStringLiteral("before"));
    EXPECT_EQ(w.sbb->icon(), StatusBar::kIconInformation);
    Hover(w, 9, false);
    EXPECT_EQ(w.sbb->text(), QStringLiteral("Není zadán výchozí adresář!"));
    EXPECT_EQ(w.sbb->icon(), StatusBar::kIconError);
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
    EXPECT_EQ(w.sbb->text(), QStringLiteral("Pelorix"));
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
    EXPECT_EQ(w.sbb->text(), hint);
    EXPECT_EQ(w.sbb->icon(), StatusBar::kIconInformation);
    Hover(w, 5, false);
    EXPECT_EQ(w.sbb->text(), hint);
    EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("START"));
}

} // namespace
} // namespace window_test
