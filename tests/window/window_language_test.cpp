// The language switches: the ten captions, the stored "language", the
// labels that size themselves, and the configuration state in the new
// language.

#include "support/window_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace test_support
{
namespace
{

using LanguageTest = WindowTest;

struct Captions {
    Language language;
    // The four row labels, the backup switch, add and remove of the
    // destinations and of the extensions, close.
    const char* texts[10];
    const char* noSourceFolder;
};

const Captions kCaptions[] = {
    {Language::Czech,
     {"Výchozí adresář", "Úložný adresář", "Cílový adresář", "Přípona", "Zálohovat soubory", "P",
      "O", "P", "O", "Zavřít"},
     "Není zadán výchozí adresář!"},
    {Language::English,
     {"Source directory", "Resource directory", "Destination directory", "Extension",
      "Back up files", "A", "D", "A", "D", "Close"},
     "No source folder is set!"},
    {Language::Spanish,
     {"Carpeta origen", "Carpeta back up", "Carpeta destino", "Extensión", "Back-up de ficheros",
      "A", "T", "A", "T", "Cerrar"},
     "No está indicada la carpeta origen!"},
};

QStringList ShownCaptions(MainWindow& w)
{
    return {w.controls().sourceLabel->text(),          w.controls().backupLabel->text(),
            w.controls().destinationLabel->text(),     w.controls().extensionLabel->text(),
            w.controls().backupSwitch->text(),         w.controls().addDestination->caption(),
            w.controls().removeDestination->caption(), w.controls().addExtension->caption(),
            w.controls().removeExtension->caption(),   w.controls().close->caption()};
}

QStringList Expected(const Captions& captions)
{
    QStringList texts;
    for (const char* text : captions.texts)
        texts << QString::fromUtf8(text); // (no table of cases)
    return texts;
}

TEST_F(LanguageTest, EachSwitchAppliesItsCaptionsAndIsStored)
{
    MainWindow& w = Start();
    for (const Captions& captions : kCaptions) {
        SCOPED_TRACE(int(captions.language));
        w.controls().languageSwitch(captions.language)->click();
        EXPECT_EQ(w.controller().language(), captions.language);
        EXPECT_EQ(ShownCaptions(w), Expected(captions));
        EXPECT_EQ(OnDisk(QStringLiteral("language")), QString::number(int(captions.language)));
        // The configuration state is shown again, in the new language.
        EXPECT_EQ(w.statusBar().text(), QString::fromUtf8(captions.noSourceFolder));
        EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
        // Not translated.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("QOLM"));
        EXPECT_EQ(w.controls().sourceBrowse->caption(), QStringLiteral("..."));
        EXPECT_EQ(w.controls().mailLink->caption(), QStringLiteral("E-mail"));
        EXPECT_EQ(w.controls().webLink->caption(), QStringLiteral("www"));
        EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
    }
}

TEST_F(LanguageTest, CzechAfterSpanishStoresOne)
{
    MainWindow& w = Start();
    w.controls().spanishSwitch->click();
    w.controls().czechSwitch->click();
    EXPECT_EQ(OnDisk(QStringLiteral("language")), QStringLiteral("1"));
    EXPECT_EQ(ShownCaptions(w), Expected(kCaptions[0]));
    EXPECT_TRUE(w.controls().czechSwitch->isChecked());
    EXPECT_FALSE(w.controls().spanishSwitch->isChecked());
    EXPECT_FALSE(w.controls().noLanguageSwitch->isChecked());
}

// Each label keeps its right edge (in pixels: where its design place
// ends) and is as wide as its caption, in every language.
TEST_F(LanguageTest, LabelsKeepTheirRightEdgeAndFitTheirCaption)
{
    MainWindow& w = Start();
    const MainWindowControls& c = w.controls();
    const struct {
        QLabel* label;
        int right, top;
        QLineEdit* field;
    } labels[] = {
        {c.sourceLabel, 103, 6, c.sourceBox},
        {c.backupLabel, 101, 30, c.backupBox},
        {c.destinationLabel, 103, 54, c.destinationBox},
        {c.extensionLabel, 656, 54, c.extensionBox},
    };
    for (const Captions& captions : kCaptions) {
        c.languageSwitch(captions.language)->click();
        for (const auto& l : labels) {
            SCOPED_TRACE(std::to_string(int(captions.language)) + " " +
                         l.label->objectName().toStdString());
            const QRect shown = l.label->geometry();
            EXPECT_EQ(shown.x() + shown.width(), l.right);
            EXPECT_EQ(shown.width(), l.label->sizeHint().width());
            EXPECT_GT(shown.width(), 3);
            EXPECT_GE(shown.x(), 0); // the whole caption is inside the window
            EXPECT_EQ(shown.top(), l.top);
            // The caption ends left of its field.
            EXPECT_LE(shown.x() + shown.width(), l.field->x());
        }
    }
}

TEST_F(LanguageTest, UnknownLanguageLeavesTheCaptions)
{
    MainWindow& w = Start();
    w.controls().englishSwitch->click();
    const QStringList english = ShownCaptions(w);
    w.controller().chooseLanguage(static_cast<Language>(7));
    EXPECT_EQ(ShownCaptions(w), english);
}

} // namespace
} // namespace test_support
