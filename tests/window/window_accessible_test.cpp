// What a screen reader finds in the main window's soft buttons.
#include "support/window_fixture.h"

#include <QAccessible>
#include <QRadioButton>

namespace
{

using test_support::WindowTest;

// Asks Qt's accessibility interface for what a screen reader would get from the window's soft
// buttons: role, name and disabled state. The names are compared in each language, and the run
// button is also pressed through the interface to see that the action reaches the watcher and that
// the new caption comes back as the name. Both tests load a complete configuration first, so the
// window is already watching when its buttons are read.
class WindowAccessibleTest : public WindowTest
{
protected:
    struct Seen {
        QAccessible::Role role;
        QString name;
    };
    static Seen Read(SoftButton* button)
    {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button->widget());
        // A button without an interface gives a role and name that match no row, so the test
        // reports a readable difference instead of using a null pointer.
        if (accessible == nullptr)
            return {QAccessible::NoRole, QStringLiteral("<no interface>")};
        return {accessible->role(), accessible->text(QAccessible::Name)};
    }
};

TEST_F(WindowAccessibleTest, EverySoftButtonHasItsRoleAndName)
{
    StoreComplete();
    Start();
    // The table expects STOP on the run button in every language, which holds only while the
    // window is watching.
    ASSERT_TRUE(Watching());
    const auto B = QAccessible::Button;
    const auto L = QAccessible::Link;
    const struct {
        // A pointer to the member and not to a button, so the table names the control and the
        // window's current controls are looked up when a row is checked.
        SoftButton* MainWindowControls::*button;
        QAccessible::Role role;
        QString czech, english, spanish;
    } cases[] = {
        {&MainWindowControls::sourceBrowse, B,
         QStringLiteral("Vyberete zdrojový adresář odkud se budou soubory kopírovat."),
         QStringLiteral("Choose the source folder the files will be copied from."),
         QStringLiteral("Va a escoger la carpeta origen de donde se copiarán los ficheros.")},
        {&MainWindowControls::destinationBrowse, B,
         QStringLiteral("Vyberete cílový adresář kam se budou soubory kopírovat."),
         QStringLiteral("Choose a destination folder the files will be copied to."),
         QStringLiteral("Va a escoger la carpeta destino en la que se copiarán los ficheros.")},
        {&MainWindowControls::addDestination, B, QStringLiteral("P"), QStringLiteral("A"),
         QStringLiteral("A")},
        {&MainWindowControls::removeDestination, B, QStringLiteral("O"), QStringLiteral("D"),
         QStringLiteral("T")},
        {&MainWindowControls::backupBrowse, B,
         QStringLiteral("Vyberete úložný adresář kam se budou všechny soubory z výchozího "
                        "adresáře kopírovat."),
         QStringLiteral("Choose the backup folder that every file of the source folder will be "
                        "copied to."),
         QStringLiteral("Va a escoger carpeta back up en la que se copiarán todos los ficheros de "
                        "la carpeta origen.")},
        {&MainWindowControls::addExtension, B, QStringLiteral("P"), QStringLiteral("A"),
         QStringLiteral("A")},
        {&MainWindowControls::removeExtension, B, QStringLiteral("O"), QStringLiteral("D"),
         QStringLiteral("T")},
        {&MainWindowControls::mailLink, L, QStringLiteral("E-mail"), QStringLiteral("E-mail"),
         QStringLiteral("E-mail")},
        {&MainWindowControls::webLink, L, QStringLiteral("www"), QStringLiteral("www"),
         QStringLiteral("www")},
        {&MainWindowControls::startStop, B, QStringLiteral("STOP"), QStringLiteral("STOP"),
         QStringLiteral("STOP")},
        {&MainWindowControls::close, B, QStringLiteral("Zavřít"), QStringLiteral("Close"),
         QStringLiteral("Cerrar")},
    };
    // Language 0 (none chosen) first, as a fresh installation shows it.
    for (const int language : {0, 2, 3, 1}) {
        // No switch stands for "none chosen", so the first pass takes the window as it was loaded.
        // It has to come first, because a switch is set from the second pass on.
        if (language != 0)
            LanguageSwitch(language)->setChecked(true);
        for (const auto& c : cases) {
            SoftButton* button = C().*c.button;
            // The language and the widget's object name tell which of the many combinations
            // failed.
            SCOPED_TRACE(std::to_string(language) + " " +
                         button->widget()->objectName().toStdString());
            const Seen seen = Read(button);
            EXPECT_EQ(seen.role, c.role);
            // Language 2 takes the English column and 3 the Spanish one; 0 and 1 both fall through
            // to Czech, the language used when none is chosen.
            const QString& name = language == 2 ? c.english : language == 3 ? c.spanish : c.czech;
            EXPECT_EQ(seen.name, name);
        }
    }
    // Pressing the run button through assistive technology stops watching,
    // and its name follows its caption.
    QAccessibleInterface* run = QAccessible::queryAccessibleInterface(C().startStop->widget());
    // A null pointer would end the test run at the next line, so this is an ASSERT.
    ASSERT_NE(run, nullptr);
    run->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The press may take effect only later through the event loop, so the test waits for the
    // watcher to stop, for at most 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Watching(); }, 20000));
    // The interface is queried anew, so the name is the one a screen reader would get after the
    // change.
    EXPECT_EQ(Read(C().startStop).name, QStringLiteral("START"));
}

// Buttons the window disables read as disabled.
TEST_F(WindowAccessibleTest, DisabledButtonsReadAsDisabled)
{
    StoreComplete();
    Start();
    // After a plain start these four add and remove buttons are disabled.
    for (SoftButton* button :
         {C().addDestination, C().removeDestination, C().addExtension, C().removeExtension}) {
        SCOPED_TRACE(button->caption().toStdString());
        // Settles first that the button really is disabled; otherwise the accessible state below
        // would be compared with a wrong assumption.
        ASSERT_FALSE(button->isEnabled());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button->widget());
        ASSERT_NE(accessible, nullptr);
        EXPECT_TRUE(accessible->state().disabled);
    }
}

} // namespace
