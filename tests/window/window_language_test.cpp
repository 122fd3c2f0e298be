// The language switches: the ten captions, the stored "language", the
// labels that size themselves, and the configuration state in the new
// language.

#include "support/window_fixture.h"

#include "window/control_table.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace window_test
{
namespace
{

using LanguageTest = WindowTest;

struct Captions {
    int language;
    const char* texts[10]; // lblH(0..3), ckH, tlH(2), tlH(3), tlH(5), tlH(6), tlKonec
    const char* noSourceFolder;
};

const Captions kCaptions[] = {
    {1,
     {"Výchozí adresář", "Úložný adresář", "Cílový adresář", "Přípona", "Zálohovat soubory", "P",
      "O", "P", "O", "Zavřít"},
     "Není zadán výchozí adresář!"},
    {2,
     {"Source directory", "Resource directory", "Destination directory", "Extension",
      "Back up files", "A", "D", "A", "D", "Close"},
     "No source folder is set!"},
    {3,
     {"Carpeta origen", "Carpeta back up", "Carpeta destino", "Extensión", "Back-up de ficheros",
      "A", "T", "A", "T", "Cerrar"},
     "No está indicada la carpeta origen!"},
};

QStringList ShownCaptions(MainWindow& w)
{
    return {w.lblH[0]->text(),   w.lblH[1]->text(),   w.lblH[2]->text(),   w.lblH[3]->text(),
            w.ckH->text(),       w.tlH[2]->caption(), w.tlH[3]->caption(), w.tlH[5]->caption(),
            w.tlH[6]->caption(), w.tlKonec->caption()};
}

QStringList Expected(const Captions& captions)
{
    QStringList texts;
    for (const char* text : captions.texts)
        texts << QString::fromUtf8(text);
    return texts;
}

TEST_F(LanguageTest, EachSwitchAppliesItsCaptionsAndIsStored)
{
    MainWindow& w = Start();
    for (const Captions& captions : kCaptions) {
        SCOPED_TRACE(captions.language);
        w.optH[captions.language]->click();
        EXPECT_EQ(w.Language, captions.language);
        EXPECT_EQ(ShownCaptions(w), Expected(captions));
        EXPECT_EQ(Stored(QStringLiteral("language")), QString::number(captions.language));
        // The configuration state is shown again, in the new language.
        EXPECT_EQ(w.statusBar->text(), QString::fromUtf8(captions.noSourceFolder));
        EXPECT_EQ(w.statusBar->icon(), StatusIcon::Error);
        // Not translated.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("QOLM"));
        EXPECT_EQ(w.tlH[0]->caption(), QStringLiteral("..."));
        EXPECT_EQ(w.tlH[7]->caption(), QStringLiteral("E-mail"));
        EXPECT_EQ(w.tlH[8]->caption(), QStringLiteral("www"));
        EXPECT_EQ(w.tlH[9]->caption(), QStringLiteral("START"));
    }
}

TEST_F(LanguageTest, CzechAfterSpanishStoresOne)
{
    MainWindow& w = Start();
    w.optH[3]->click();
    w.optH[1]->click();
    EXPECT_EQ(Stored(QStringLiteral("language")), QStringLiteral("1"));
    EXPECT_EQ(ShownCaptions(w), Expected(kCaptions[0]));
    EXPECT_TRUE(w.optH[1]->isChecked());
    EXPECT_FALSE(w.optH[3]->isChecked());
    EXPECT_FALSE(w.optH[0]->isChecked());
}

// Each label ends where the table puts its right edge and is as wide as
// its caption, in every language.
TEST_F(LanguageTest, LabelsKeepTheirRightEdgeAndFitTheirCaption)
{
    MainWindow& w = Start();
    for (const Captions& captions : kCaptions) {
        w.optH[captions.language]->click();
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(std::to_string(captions.language) + " lblH(" + std::to_string(i) + ")");
            const ControlRow* row = findControlRow("lblH", i);
            ASSERT_NE(row, nullptr);
            const QRect shown = w.lblH[i]->geometry();
            EXPECT_EQ(shown.x() + shown.width(), (row->left + row->width) / 15);
            EXPECT_EQ(shown.width(), w.lblH[i]->sizeHint().width());
            EXPECT_GT(shown.width(), 3);
            EXPECT_GE(shown.x(), 0); // the whole caption is inside the window
            EXPECT_EQ(shown.top(), row->top / 15);
            // The caption ends left of its field.
            const int field[] = {0, 2, 1, 3};
            EXPECT_LE(shown.x() + shown.width(), w.txtH[field[i]]->x());
        }
    }
}

TEST_F(LanguageTest, UnknownLanguageLeavesTheCaptions)
{
    MainWindow& w = Start();
    w.optH[2]->click();
    const QStringList english = ShownCaptions(w);
    w.Language = 7;
    w.applyLanguage();
    EXPECT_EQ(ShownCaptions(w), english);
}

} // namespace
} // namespace window_test
