// The configuration check, the run state, START/STOP, the language
// switches with their captions, and the hints.

#include "core/controller_fixture.h"
#include "core/not_absolute_text.h"

namespace core_test
{
namespace
{

using SetupCheck = ControllerTest;

TEST_F(SetupCheck, CheckSetupNamesTheFirstMissingItem)
{
    const std::string in = storedText(tree.folder("in"));
    const struct {
        const char* name;
        std::map<std::string, std::string> keys;
        const char* status;
        std::optional<ControlId> focus;
    } cases[] = {
        {"no source", {}, "Není zadán výchozí adresář!", std::nullopt},
        {"backup on without a folder",
         {{"from", in}, {"backupenable", "1"}},
         "Není zadán úložný adresář!",
         std::nullopt},
        {"no extensions",
         {{"from", in}},
         "Seznam přípony souboru je prázdný!",
         ControlId::ExtensionBox},
        {"no extensions, in Spanish",
         {{"from", in}, {"language", "3"}},
         "El listado de extensión del fichero está vacío!",
         ControlId::ExtensionBox},
        {"no destinations",
         {{"from", in}, {"ListCountExtension", "1"}, {"ListExtension1", "dxf"}},
         "Seznam cílového adresáře je prázdný!",
         ControlId::DestinationBox},
        {"no destinations, in English",
         {{"from", in}, {"language", "2"}, {"ListCountExtension", "1"}, {"ListExtension1", "dxf"}},
         "The destination folder list is empty!",
         ControlId::DestinationBox},
    };
    for (const auto& setup : cases) {
        SCOPED_TRACE(setup.name);
        view = RecordingView();
        settings.keys = setup.keys;
        load();
        view.focus.reset();
        EXPECT_FALSE(c().checkSetup());
        EXPECT_EQ(view.status().text, setup.status);
        EXPECT_EQ(view.status().icon, StatusIcon::Error);
        EXPECT_EQ(view.status().frame, StatusFrame::Sunken);
        EXPECT_EQ(view.focus, setup.focus);
    }
}

TEST_F(SetupCheck, AStoredFolderThatIsNotAbsoluteIsRefusedAndNotWatched)
{
    // Taken as it stands, "in" would be watched relative to wherever the
    // program started, which is nowhere the user chose.
    const struct {
        const char* name;
        const char* key;
    } cases[] = {{"source", "from"}, {"backup", "backup"}};
    for (const auto& stored : cases) {
        SCOPED_TRACE(stored.name);
        view = RecordingView();
        storeComplete();
        settings.keys["backupenable"] = "1";
        settings.keys["backup"] = storedText(tree.folder("backup"));
        settings.keys[stored.key] = "in";
        load();
        EXPECT_FALSE(c().checkSetup());
        EXPECT_EQ(view.status().text, kNotAbsolute);
        EXPECT_EQ(view.status().icon, StatusIcon::Error);
        c().startStop();
        EXPECT_FALSE(watch.watching);
        EXPECT_EQ(view[ControlId::StartStop].text, "START");
    }
}

TEST_F(SetupCheck, CompleteSetupShowsTheTitleAndAHiddenRunShowsNothing)
{
    storeComplete();
    settings.keys["backupenable"] = "1";
    settings.keys["backup"] = storedText(tree.folder("backup"));
    load();
    EXPECT_TRUE(c().checkSetup());
    EXPECT_EQ(view.status().text, "Pelorix");
    EXPECT_EQ(view.status().icon, StatusIcon::Window);

    hidden = true;
    view = RecordingView();
    load();
    EXPECT_TRUE(c().checkSetup());
    EXPECT_TRUE(view.statuses.empty());
    // A failed check of a hidden run shows nothing and moves no focus.
    engine().clearExtensions();
    view.focus.reset();
    EXPECT_FALSE(c().checkSetup());
    EXPECT_TRUE(view.statuses.empty());
    EXPECT_FALSE(view.focus);
}

TEST_F(SetupCheck, StartStopSwitchesTheWatchWhenTheConfigurationIsComplete)
{
    load(); // incomplete
    c().startStop();
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(view[ControlId::StartStop].text, "START");

    storeComplete();
    // Loading a complete configuration starts the watch by itself, which is why the first
    // startStop() below stops it and the second one starts it again.
    load();
    EXPECT_TRUE(watch.watching);
    c().startStop();
    EXPECT_FALSE(watch.watching);
    EXPECT_EQ(view[ControlId::StartStop].text, "START");
    EXPECT_EQ(view.runState, false);
    c().startStop();
    EXPECT_TRUE(watch.watching);
    // A restart has to watch the stored source folder again, not merely report that it is running.
    EXPECT_EQ(watch.folder, tree.root() / "src");
    EXPECT_EQ(view[ControlId::StartStop].text, "STOP");
    EXPECT_EQ(view.runState, true);
}

// What the window must show in one language. The add and remove captions are shared by the buttons
// of the destination list and the extension list, and noSource is the status that a check of empty
// settings gives.
struct Captions {
    Language language;
    // The value of the "language" key in the settings for this language, "1" to "3".
    const char* stored;
    const char* sourceRow;
    const char* backupRow;
    const char* destinationRow;
    const char* extension;
    const char* backupSwitch;
    const char* add;
    const char* remove;
    const char* close;
    const char* noSource;
};

// The wordings are spelled out instead of being read through texts::of, so a change in the text
// table shows up here as a failure.
constexpr Captions kCaptions[] = {
    {Language::Czech, "1", "Výchozí adresář", "Úložný adresář", "Cílový adresář", "Přípona",
     "Zálohovat soubory", "P", "O", "Zavřít", "Není zadán výchozí adresář!"},
    {Language::English, "2", "Source directory", "Resource directory", "Destination directory",
     "Extension", "Back up files", "A", "D", "Close", "No source folder is set!"},
    {Language::Spanish, "3", "Carpeta origen", "Carpeta back up", "Carpeta destino", "Extensión",
     "Back-up de ficheros", "A", "T", "Cerrar", "No está indicada la carpeta origen!"},
};

// The ten captions the language switches set.
void expectCaptions(RecordingView& view, const Captions& language)
{
    EXPECT_EQ(view[ControlId::SourceLabel].text, language.sourceRow);
    EXPECT_EQ(view[ControlId::BackupLabel].text, language.backupRow);
    EXPECT_EQ(view[ControlId::DestinationLabel].text, language.destinationRow);
    EXPECT_EQ(view[ControlId::ExtensionLabel].text, language.extension);
    EXPECT_EQ(view[ControlId::BackupSwitch].text, language.backupSwitch);
    EXPECT_EQ(view[ControlId::AddDestination].text, language.add);
    EXPECT_EQ(view[ControlId::AddExtension].text, language.add);
    EXPECT_EQ(view[ControlId::RemoveDestination].text, language.remove);
    EXPECT_EQ(view[ControlId::RemoveExtension].text, language.remove);
    EXPECT_EQ(view[ControlId::Close].text, language.close);
}

TEST_F(SetupCheck, EachSwitchAppliesItsCaptionsAndIsStored)
{
    load();
    for (const Captions& language : kCaptions) {
        SCOPED_TRACE(language.stored);
        c().chooseLanguage(language.language);
        EXPECT_EQ(c().language(), language.language);
        EXPECT_EQ(stored("language"), language.stored);
        EXPECT_EQ(view.toolkitLanguage, language.language);
        expectCaptions(view, language);
        EXPECT_EQ(view.status().text, language.noSource) << "the setup is checked again";
        EXPECT_EQ(view.status().icon, StatusIcon::Error);
        // The "..." buttons are named by their hint, the others by their caption.
        EXPECT_EQ(view[ControlId::SourceBrowse].accessibleName,
                  texts::of(TextId::HintChooseSource, language.language));
        EXPECT_EQ(view[ControlId::BackupBrowse].accessibleName,
                  texts::of(TextId::HintChooseBackup, language.language));
        EXPECT_EQ(view[ControlId::DestinationBrowse].accessibleName,
                  texts::of(TextId::HintChooseDestination, language.language));
        EXPECT_EQ(view[ControlId::AddExtension].accessibleName, "");
        // Captions no language changes.
        EXPECT_EQ(view[ControlId::SourceBrowse].text, "...");
        EXPECT_EQ(view[ControlId::MailLink].text, "E-mail");
        EXPECT_EQ(view[ControlId::WebLink].text, "www");
        EXPECT_EQ(view[ControlId::StartStop].text, "START");
    }
    // Czech after Spanish is stored as Czech.
    c().chooseLanguage(Language::Czech);
    EXPECT_EQ(stored("language"), "1");
    expectCaptions(view, kCaptions[0]);
}

TEST_F(SetupCheck, StoredLanguageIsSelectedAtStartAndStoredAgain)
{
    settings.keys["language"] = "3";
    load();
    EXPECT_TRUE(view[ControlId::SpanishSwitch].checked);
    EXPECT_EQ(stored("language"), "3");
    EXPECT_EQ(c().language(), Language::Spanish);
    EXPECT_EQ(view[ControlId::SourceLabel].text, "Carpeta origen");
    EXPECT_EQ(view[ControlId::Close].text, "Cerrar");
    EXPECT_EQ(view.status().text, "No está indicada la carpeta origen!");
}

TEST_F(SetupCheck, UnknownLanguageLeavesTheCaptions)
{
    load();
    c().chooseLanguage(Language::English);
    c().chooseLanguage(Language(9));
    EXPECT_EQ(stored("language"), "0") << "stored as the table writes it";
    expectCaptions(view, kCaptions[1]);
    EXPECT_EQ(view.toolkitLanguage, Language::English);
    EXPECT_EQ(view.status().text, "Není zadán výchozí adresář!") << "texts: Czech";
}

TEST_F(SetupCheck, EachButtonShowsItsHintAndIconInEveryLanguage)
{
    const struct {
        ControlId button;
        TextId hint;
        StatusIcon icon;
        const char* czech;
        const char* spanish;
    } cases[] = {
        {ControlId::SourceBrowse, TextId::HintChooseSource, StatusIcon::Warning,
         "Vyberete zdrojový adresář odkud se budou soubory kopírovat.",
         "Va a escoger la carpeta origen de donde se copiarán los ficheros."},
        {ControlId::DestinationBrowse, TextId::HintChooseDestination, StatusIcon::Information,
         "Vyberete cílový adresář kam se budou soubory kopírovat.",
         "Va a escoger la carpeta destino en la que se copiarán los ficheros."},
        {ControlId::AddDestination, TextId::HintAddDestination, StatusIcon::Information,
         "Přidáte adresář do seznamu cílových adresářů.",
         "Va a anadir carpeta al listado de carpetas destino."},
        {ControlId::RemoveDestination, TextId::HintRemoveDestination, StatusIcon::Warning,
         "Odeberete příponu ze seznamu cílových adresářů.",
         "Va a quitar una extensión del listado de carpetas destino."},
        {ControlId::BackupBrowse, TextId::HintChooseBackup, StatusIcon::Information,
         "Vyberete úložný adresář kam se budou všechny soubory z výchozího adresáře kopírovat.",
         "Va a escoger carpeta back up en la que se copiarán todos los ficheros de la carpeta "
         "origen."},
        {ControlId::AddExtension, TextId::HintAddExtension, StatusIcon::Information,
         "Přidáte záznam do seznamu přípona.", "Va a anadir registro al listado de extensión."},
        {ControlId::RemoveExtension, TextId::HintRemoveExtension, StatusIcon::Warning,
         "Odeberete záznam ze seznamu přípona.", "Va a quitar registro del listado de extensión."},
    };
    load();
    for (const Language language :
         {Language::None, Language::Czech, Language::English, Language::Spanish}) {
        if (language != Language::None)
            c().chooseLanguage(language);
        for (const auto& button : cases) {
            SCOPED_TRACE("language " + std::to_string(int(language)) + " button " +
                         std::to_string(int(button.button)));
            c().pointerOver(button.button, true);
            if (language == Language::Spanish)
                EXPECT_EQ(view.status().text, button.spanish);
            else if (language == Language::English)
                EXPECT_EQ(view.status().text, texts::of(button.hint, language));
            else
                EXPECT_EQ(view.status().text, button.czech);
            EXPECT_EQ(view.status().icon, button.icon);
            EXPECT_EQ(view.status().frame, StatusFrame::Sunken);
            c().pointerOver(button.button, false);
            EXPECT_EQ(view.status().text, texts::of(TextId::NoSourceFolder, language));
        }
    }
    EXPECT_EQ(std::string(texts::of(TextId::HintChooseSource, Language::English)),
              "Choose the source folder the files will be copied from.");
}

TEST_F(SetupCheck, LinksUnderlineAndShowTheirAddressWithoutIcon)
{
    load();
    const std::size_t before = view.statuses.size();
    const std::pair<ControlId, const char*> links[] = {
        {ControlId::MailLink, "pelorix@example.org"},
        {ControlId::WebLink, "www.example.org/pelorix"}};
    for (const auto& [link, address] : links) {
        SCOPED_TRACE(address);
        c().pointerOver(link, true);
        EXPECT_TRUE(view[link].underlined);
        EXPECT_EQ(view.status().text, address);
        EXPECT_EQ(view.status().icon, StatusIcon::None);
        c().pointerOver(link, false);
        EXPECT_FALSE(view[link].underlined);
        EXPECT_EQ(view.status().text, "Není zadán výchozí adresář!");
        EXPECT_EQ(view.status().icon, StatusIcon::Error);
    }
    EXPECT_EQ(view.statuses.size(), before + 4) << "one status at each entry and each exit";
}

// A link whose click opened nothing says so, with the system's reason when
// it gave one.
TEST_F(SetupCheck, ALinkThatOpensNothingSaysWhyInTheStatusBar)
{
    load();
    c().linkNotOpened(ControlId::MailLink, "");
    EXPECT_EQ(view.status().text,
              "Odkaz nelze otevřít: pelorix@example.org: pro něj není nastaven žádný program");
    EXPECT_EQ(view.status().icon, StatusIcon::Warning);
    c().chooseLanguage(Language::English);
    c().linkNotOpened(ControlId::WebLink, "Access is denied.");
    EXPECT_EQ(view.status().text,
              "The link could not be opened: www.example.org/pelorix: Access is denied.");
}

TEST_F(SetupCheck, StartStopShowsNoHintButLeavingShowsTheRunStateOfTheWatch)
{
    storeComplete();
    load();
    const std::size_t before = view.statuses.size();
    c().pointerOver(ControlId::StartStop, true);
    EXPECT_EQ(view.statuses.size(), before);
    c().pointerOver(ControlId::Close, true); // no hint either
    EXPECT_EQ(view.statuses.size(), before);
    // The watch stopped behind the window's back: leaving shows it.
    watch.watching = false;
    // Caption and run state are taken from the watch itself at this moment. The setup is still
    // complete, so the status is the title and not an error.
    c().pointerOver(ControlId::StartStop, false);
    EXPECT_EQ(view.status().text, "Pelorix");
    EXPECT_EQ(view[ControlId::StartStop].text, "START");
    EXPECT_EQ(view.runState, false);
}

TEST_F(SetupCheck, HiddenRunShowsHintsButNoConfigurationState)
{
    hidden = true;
    load(); // incomplete: the window shows after the box
    c().pointerOver(ControlId::SourceBrowse, true);
    ASSERT_EQ(view.statuses.size(), 1u);
    EXPECT_EQ(view.status().text, texts::of(TextId::HintChooseSource, Language::None));
    c().pointerOver(ControlId::SourceBrowse, false);
    EXPECT_EQ(view.statuses.size(), 1u);
    EXPECT_EQ(view[ControlId::StartStop].text, "START");
}

TEST(LanguageTexts, EveryTextHasThreeWordings)
{
    for (int id = 0; id <= int(kLastTextId); ++id) {
        SCOPED_TRACE(id);
        for (const Language language : {Language::Czech, Language::English, Language::Spanish})
            EXPECT_FALSE(texts::of(TextId(id), language).empty());
        EXPECT_EQ(texts::of(TextId(id), Language::None), texts::of(TextId(id), Language::Czech));
    }
}

} // namespace
} // namespace core_test
