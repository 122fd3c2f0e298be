// Qt's own texts (message box buttons) follow the window's language.
#include "support/window_fixture.h"

#include "shell/qt/message_box.h"
#include "window/qt/qt_translations.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace
{

using test_support::WindowTest;

// Checks that the texts Qt itself supplies for message box and folder dialog buttons follow the
// window's language, and which catalogue QtTranslations has installed after each call. Tests that
// need real translations ask first whether the qtbase file for a code, such as qtbase_cs.qm,
// exists in Qt's installed folder, and skip otherwise. A modal dialog holds the test in its own
// event loop, so a repeating timer started beforehand reads the buttons from inside that loop and
// dismisses the dialog.
bool QtTranslationInstalled(const char* code)
{
    return QFile::exists(QtTranslations::installedFolder() + QStringLiteral("/qtbase_") +
                         QLatin1String(code) + QStringLiteral(".qm"));
}

class QtTranslationsTest : public WindowTest
{
protected:
    // The texts of the Yes and No buttons of the program's question box.
    QStringList QuestionButtons()
    {
        QStringList texts;
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A tick may come before the box is up, and another after it was read; the second
            // condition keeps the texts from being appended twice.
            if (box == nullptr || !texts.isEmpty())
                return;
            texts << box->button(QMessageBox::Yes)->text() << box->button(QMessageBox::No)->text();
            // Clicking No ends the modal loop, which lets show() below return.
            box->button(QMessageBox::No)->click();
        });
        timer.start();
        // The box has to be a real QMessageBox, since the timer looks for its Yes and No buttons.
        SystemMessageBoxes real(false);
        real.show(BoxKind::Question, QStringLiteral("?"), &W());
        return texts;
    }
};

TEST_F(QtTranslationsTest, QuestionButtonsSpeakTheChosenLanguage)
{
    if (!QtTranslationInstalled("cs") || !QtTranslationInstalled("es"))
        GTEST_SKIP() << "Qt's translations are not installed (Debian: qt6-translations-l10n)";
    Start();
    // The last row returns to Czech after English, so a catalogue that was dropped must load a
    // second time.
    const struct {
        int language;
        QStringList buttons;
    } cases[] = {
        {1, {QStringLiteral("&Ano"), QStringLiteral("&Ne")}},
        {3, {QStringLiteral("&Sí"), QStringLiteral("&No")}},
        {2, {QStringLiteral("&Yes"), QStringLiteral("&No")}},
        {1, {QStringLiteral("&Ano"), QStringLiteral("&Ne")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageSwitch(c.language)->setChecked(true);
        EXPECT_EQ(QuestionButtons(), c.buttons);
    }
}

// The folder dialog's own buttons follow the language too.
TEST_F(QtTranslationsTest, FolderDialogButtonsSpeakTheChosenLanguage)
{
    if (!QtTranslationInstalled("cs") || !QtTranslationInstalled("es"))
        GTEST_SKIP() << "Qt's translations are not installed (Debian: qt6-translations-l10n)";
    Start();
    const struct {
        int language;
        QString cancel;
    } cases[] = {
        {1, QStringLiteral("Zrušit")},
        {3, QStringLiteral("Cancelar")},
        {2, QStringLiteral("Cancel")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        LanguageSwitch(c.language)->setChecked(true);
        // Three outcomes stay apart: this text if no file dialog was ever seen, an empty string if
        // it had no Cancel button, otherwise the caption.
        QString seen = QStringLiteral("<no dialog>");
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            timer.stop();
            const auto* buttons = dialog->findChild<QDialogButtonBox*>();
            const QPushButton* cancel =
                buttons != nullptr ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
            // The mnemonic mark is taken out, so "&Cancel" and "Cancel" both match the expected
            // text.
            seen = cancel != nullptr ? cancel->text().remove(QLatin1Char('&')) : QString();
            // Without the reject, chooseDestinationFolder() would keep waiting for an answer.
            dialog->reject();
        });
        timer.start();
        Controller().chooseDestinationFolder();
        EXPECT_EQ(seen, c.cancel);
    }
}

// A fresh installation (no language chosen) speaks Czech, Qt's texts too,
// from the start on.
TEST_F(QtTranslationsTest, NoLanguageChosenGivesCzechQtTexts)
{
    if (!QtTranslationInstalled("cs"))
        GTEST_SKIP() << "Qt's Czech translation is not installed (Debian: qt6-translations-l10n)";
    Start();
    // The stored choice stays None although Czech is shown: the default is applied without being
    // recorded as a choice.
    ASSERT_EQ(Controller().language(), Language::None);
    EXPECT_EQ(QuestionButtons(), (QStringList{QStringLiteral("&Ano"), QStringLiteral("&Ne")}));
}

// Without Qt's translation files Qt's texts stay English, and a later
// language that has them still switches.
TEST(QtTranslations, MissingTranslationsLeaveEnglish)
{
    // An empty folder stands for an installation without any .qm file, so this test needs no skip.
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    QObject owner;
    QtTranslations translations(&owner, empty.path());
    for (const qint16 language : {0, 1, 3, 2}) {
        SCOPED_TRACE(language);
        translations.apply(language);
        EXPECT_EQ(translations.installedCode(), QString());
        // With no translator supplying the text, translate() hands back its source string, which
        // is English.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
    }
}

TEST(QtTranslations, FollowsEachLanguageAndIgnoresUnknownOnes)
{
    if (!QtTranslationInstalled("cs") || !QtTranslationInstalled("es"))
        GTEST_SKIP() << "Qt's translations are not installed (Debian: qt6-translations-l10n)";
    QObject owner;
    QtTranslations& translations = QtTranslations::of(&owner);
    EXPECT_EQ(&QtTranslations::of(&owner), &translations) << "one per owner";
    // The rows build on each other: 1 installs cs, 3 replaces it with es, the unknown 7 and -1
    // leave es in place, 2 needs no catalogue and empties the code, and 0 gives cs like 1.
    const struct {
        qint16 language;
        const char* code;
    } cases[] = {{1, "cs"}, {3, "es"}, {7, "es"}, {-1, "es"}, {2, ""}, {0, "cs"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        translations.apply(c.language);
        EXPECT_EQ(translations.installedCode(), QLatin1String(c.code));
    }
    // Released with its owner: English again.
    delete &translations;
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

} // namespace
