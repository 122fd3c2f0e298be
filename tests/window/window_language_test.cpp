// The language switches as the widgets show them: a click checks its
// switch and relabels the ten captioned widgets, the status bar shows the
// configuration state again, and the labels size themselves. Which caption
// each language gives, and what is stored, is the controller's, tested in
// tests/core.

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

const Language kLanguages[] = {Language::Czech, Language::English, Language::Spanish};

QStringList ShownCaptions(MainWindow& w)
{
    return {w.controls().sourceLabel->text(),          w.controls().backupLabel->text(),
            w.controls().destinationLabel->text(),     w.controls().extensionLabel->text(),
            w.controls().backupSwitch->text(),         w.controls().addDestination->caption(),
            w.controls().removeDestination->caption(), w.controls().addExtension->caption(),
            w.controls().removeExtension->caption(),   w.controls().close->caption()};
}

// The captions of the widgets of ShownCaptions, in a language.
QStringList Expected(Language language)
{
    QStringList texts;
    for (TextId id :
         {TextId::CaptionSourceRow, TextId::CaptionBackupRow, TextId::CaptionDestinationRow,
          TextId::CaptionExtension, TextId::CaptionBackupSwitch, TextId::CaptionAddDestination,
          TextId::CaptionRemoveDestination, TextId::CaptionAddExtension,
          TextId::CaptionRemoveExtension, TextId::CaptionClose})
        texts << languageText(id, language);
    return texts;
}

TEST_F(LanguageTest, ClickingEachSwitchChecksItAndRelabelsTheWidgets)
{
    MainWindow& w = Start();
    for (const Language language : kLanguages) {
        SCOPED_TRACE(int(language));
        QRadioButton* clicked = w.controls().languageSwitch(language);
        clicked->click();
        EXPECT_TRUE(clicked->isChecked());
        EXPECT_FALSE(w.controls().noLanguageSwitch->isChecked());
        EXPECT_EQ(ShownCaptions(w), Expected(language));
        // The status bar shows the configuration state again, in the new language.
        EXPECT_EQ(w.statusBar().text(), languageText(TextId::NoSourceFolder, language));
        EXPECT_EQ(w.statusBar().icon(), StatusIcon::Error);
        // Not translated.
        EXPECT_EQ(w.windowTitle(), QStringLiteral("QOLM"));
        EXPECT_EQ(w.controls().sourceBrowse->caption(), QStringLiteral("..."));
        EXPECT_EQ(w.controls().mailLink->caption(), QStringLiteral("E-mail"));
        EXPECT_EQ(w.controls().webLink->caption(), QStringLiteral("www"));
        EXPECT_EQ(w.controls().startStop->caption(), QStringLiteral("START"));
    }
}

TEST_F(LanguageTest, ClickingCzechAfterSpanishMovesTheCheckAndTheCaptionsBack)
{
    MainWindow& w = Start();
    w.controls().spanishSwitch->click();
    w.controls().czechSwitch->click();
    EXPECT_EQ(ShownCaptions(w), Expected(Language::Czech));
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
    for (const Language language : kLanguages) {
        c.languageSwitch(language)->click();
        for (const auto& l : labels) {
            SCOPED_TRACE(std::to_string(int(language)) + " " + l.label->objectName().toStdString());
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

TEST_F(LanguageTest, AnUnknownLanguageLeavesEveryShownCaptionAndTheCheckedSwitch)
{
    MainWindow& w = Start();
    w.controls().englishSwitch->click();
    w.controller().chooseLanguage(static_cast<Language>(7));
    EXPECT_EQ(ShownCaptions(w), Expected(Language::English));
    EXPECT_TRUE(w.controls().englishSwitch->isChecked());
}

} // namespace
} // namespace test_support
