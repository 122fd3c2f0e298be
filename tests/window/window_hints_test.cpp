// The hints: the pointer entering a button shows its hint and icon in the
// status bar, the links underline themselves and show their address, and
// leaving any button shows the configuration state and run state again.

#include "support/window_fixture.h"

#include "window/qt/run_indicator.h"
#include "window/qt/stored_instances.h"

#include <QRadioButton>

namespace test_support
{
namespace
{

using HintsTest = WindowTest;

using Button = SoftButton* MainWindowControls::*;

struct HintCase {
    // A pointer to member, not to a button, because the table is built before any window exists
    // and each test has its own window to apply it to.
    Button button;
    StatusIcon icon;
    // UTF-8 text, so it has to be read with fromUtf8(). There is no English field: for that
    // language the test only asks that some text appears.
    const char* czech;
    const char* spanish;
};

// Holds the buttons whose hint depends on the language. The links show an address instead and
// startStop shows nothing, so they have tests of their own. Both remove buttons and the source
// browse button warn; the others inform.
const HintCase kHints[] = {
    {&MainWindowControls::sourceBrowse, StatusIcon::Warning,
     "Vyberete zdrojový adresář odkud se budou soubory kopírovat.",
     "Va a escoger la carpeta origen de donde se copiarán los ficheros."},
    {&MainWindowControls::destinationBrowse, StatusIcon::Information,
     "Vyberete cílový adresář kam se budou soubory kopírovat.",
     "Va a escoger la carpeta destino en la que se copiarán los ficheros."},
    {&MainWindowControls::addDestination, StatusIcon::Information,
     "Přidáte adresář do seznamu cílových adresářů.",
     "Va a anadir carpeta al listado de carpetas destino."},
    {&MainWindowControls::removeDestination, StatusIcon::Warning,
     "Odeberete příponu ze seznamu cílových adresářů.",
     "Va a quitar una extensión del listado de carpetas destino."},
    {&MainWindowControls::backupBrowse, StatusIcon::Information,
     "Vyberete úložný adresář kam se budou všechny soubory z výchozího adresáře kopírovat.",
     "Va a escoger carpeta back up en la que se copiarán todos los ficheros de la carpeta "
     "origen."},
    {&MainWindowControls::addExtension, StatusIcon::Information,
     "Přidáte záznam do seznamu přípona.", "Va a anadir registro al listado de extensión."},
    {&MainWindowControls::removeExtension, StatusIcon::Warning,
     "Odeberete záznam ze seznamu přípona.", "Va a quitar registro del listado de extensión."},
};

// The pointer enters or leaves a button, as the soft button reports it.
void Hover(MainWindow& w, Button button, bool entered)
{
    // Emits the signal directly, so no real pointer or mouse event is involved and the status bar
    // can be read as soon as this returns.
    emit(w.controls().*button)->hoverChanged(entered);
}

std::string NameOf(MainWindow& w, Button button)
{
    return (w.controls().*button)->widget()->objectName().toStdString();
}

TEST_F(HintsTest, EachButtonShowsItsHintAndIconInEveryLanguage)
{
    // A complete configuration is needed for the state shown on leaving: without it the bar would
    // show the missing source error and not "Pelorix".
    StoreComplete();
    MainWindow& w = Start();
    for (Language language :
         {Language::None, Language::Czech, Language::English, Language::Spanish}) {
        // None is the state after a start with no language stored, so it needs no click and has to
        // come first, before a click selects another language.
        if (language != Language::None)
            w.controls().languageSwitch(language)->click();
        for (const HintCase& hint : kHints) {
            SCOPED_TRACE("language " + std::to_string(int(language)) + " " +
                         NameOf(w, hint.button));
            Hover(w, hint.button, true);
            const QString shown = w.statusBar().text();
            if (language == Language::Spanish)
                EXPECT_EQ(shown, QString::fromUtf8(hint.spanish));
            else if (language == Language::English)
                EXPECT_FALSE(shown.isEmpty()); // our own English wording
            else
                EXPECT_EQ(shown, QString::fromUtf8(hint.czech));
            // The icon belongs to the button and not to the wording, so it is the same in all four
            // passes.
            EXPECT_EQ(w.statusBar().icon(), hint.icon);
            EXPECT_EQ(w.statusBar().frame(), StatusFrame::Sunken);
            // Leaving before the next button is entered shows that the state replaces the hint
            // each time, and that the watcher is still running after a language change.
            Hover(w, hint.button, false);
            EXPECT_EQ(w.statusBar().text(), QStringLiteral("Pelorix"));
            EXPECT_EQ(w.statusBar().icon(), StatusIcon::Window);
            EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("STOP"));
        }
    }
}

TEST_F(HintsTest, LinksUnderlineAndShowTheirAddressWithoutIcon)
{
    // Nothing is stored here, so leaving a link has to bring up the missing source message with
    // the error icon.
    MainWindow& w = Start();
    const std::pair<Button, QString> links[] = {
        {&MainWindowControls::mailLink, makerMailAddress()},
        {&MainWindowControls::webLink, productWebAddress()}};
    for (const auto& [link, address] : links) {
        SCOPED_TRACE(NameOf(w, link));
        Hover(w, link, true);
        EXPECT_TRUE((w.controls().*link)->font().underline());
        EXPECT_EQ(w.statusBar().text(), address);
        // The icon is cleared on entering, and the Error expected after leaving shows that it
        // comes back.
        EXPECT_EQ(w.statusBar().icon(), StatusIcon::None);
        Hover(w, link, false);
        EXPECT_FALSE((w.controls().*link)->font().underline());
        EXPECT_EQ(w.statusBar().text(), QStringLiteral("Není zadán výchozí adresář!"));
        EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
    }
}

TEST_F(HintsTest, StartStopShowsNoHintButLeavingShowsTheState)
{
    MainWindow& w = Start();
    // A marker that the window itself would not show. If entering startStop wrote anything to the
    // bar, the marker would be gone; leaving then has to replace it.
    w.statusBar().setIconText(QStringLiteral("before"), StatusFrame::Flat, StatusIcon::Information);
    Hover(w, &MainWindowControls::startStop, true);
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("before"));
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Information);
    Hover(w, &MainWindowControls::startStop, false);
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Není zadán výchozí adresář!"));
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
}

// Leaving brings the run display into line with the watcher: a complete
// configuration whose watcher is off shows START and the red indicator.
TEST_F(HintsTest, LeavingShowsTheRunStateOfTheWatcher)
{
    StoreComplete();
    MainWindow& w = Start();
    ASSERT_TRUE(Watching());
    // Stopped at the watcher itself and not through the start/stop button, so the display has to
    // take the run state from the watcher when the pointer leaves.
    App().watcher().stop();
    Hover(w, &MainWindowControls::sourceBrowse, true);
    Hover(w, &MainWindowControls::sourceBrowse, false);
    // Text and caption report different things: the configuration is still complete, hence
    // "Pelorix", although the watcher is off.
    EXPECT_EQ(w.statusBar().text(), QStringLiteral("Pelorix"));
    EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
    EXPECT_EQ(w.controls().runIndicator->fillColor(), QColor(255, 0, 0));
}

// A hidden run whose window came up after a failed check still shows the
// hints; leaving shows no configuration state there, so the hint stays.
TEST_F(HintsTest, HiddenRunShowsHintsButNoConfigurationState)
{
    // Has to come before Start(), which brings the window up under the run mode set here.
    RunHidden(false);
    MainWindow& w = Start();
    ASSERT_TRUE(w.isVisible());
    Hover(w, &MainWindowControls::addExtension, true);
    const QString hint = QStringLiteral("Přidáte záznam do seznamu přípona.");
    EXPECT_EQ(w.statusBar().text(), hint);
    EXPECT_EQ(w.statusBar().icon(), StatusIcon::Information);
    Hover(w, &MainWindowControls::addExtension, false);
    // The hint is still there after leaving, where a visible run would have replaced it. The
    // caption is checked too, because the run state is shown even in a hidden run.
    EXPECT_EQ(w.statusBar().text(), hint);
    EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
}

} // namespace
} // namespace test_support
