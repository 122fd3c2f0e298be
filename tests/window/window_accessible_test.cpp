// What a screen reader finds in the main window's soft buttons.
#include "support/window_fixture.h"

#include <QAccessible>
#include <QRadioButton>

namespace
{

using window_test::WindowTest;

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
        if (accessible == nullptr)
            return {QAccessible::NoRole, QStringLiteral("<no interface>")};
        return {accessible->role(), accessible->text(QAccessible::Name)};
    }
};

TEST_F(WindowAccessibleTest, EverySoftButtonHasItsRoleAndName)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
    const auto B = QAccessible::Button;
    const auto L = QAccessible::Link;
    const struct {
        int index; // -1: tlKonec
        QAccessible::Role role;
        QString czech, english, spanish;
    } cases[] = {
        {0, B, QStringLiteral("Vyberete zdrojový adresář odkud se budou soubory kopírovat."),
         QStringLiteral("Choose the source folder the files will be copied from."),
         QStringLiteral("Va a escoger la carpeta origen de donde se copiarán los ficheros.")},
        {1, B, QStringLiteral("Vyberete cílový adresář kam se budou soubory kopírovat."),
         QStringLiteral("Choose a destination folder the files will be copied to."),
         QStringLiteral("Va a escoger la carpeta destino en la que se copiarán los ficheros.")},
        {2, B, QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("A")},
        {3, B, QStringLiteral("O"), QStringLiteral("D"), QStringLiteral("T")},
        {4, B,
         QStringLiteral("Vyberete úložný adresář kam se budou všechny soubory z výchozího "
                        "adresáře kopírovat."),
         QStringLiteral("Choose the backup folder that every file of the source folder will be "
                        "copied to."),
         QStringLiteral("Va a escoger carpeta back up en la que se copiarán todos los ficheros de "
                        "la carpeta origen.")},
        {5, B, QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("A")},
        {6, B, QStringLiteral("O"), QStringLiteral("D"), QStringLiteral("T")},
        {7, L, QStringLiteral("E-mail"), QStringLiteral("E-mail"), QStringLiteral("E-mail")},
        {8, L, QStringLiteral("www"), QStringLiteral("www"), QStringLiteral("www")},
        {9, B, QStringLiteral("STOP"), QStringLiteral("STOP"), QStringLiteral("STOP")},
        {-1, B, QStringLiteral("Zavřít"), QStringLiteral("Close"), QStringLiteral("Cerrar")},
    };
    // Language 0 (none chosen) first, as a fresh installation shows it.
    for (const int language : {0, 2, 3, 1}) {
        if (language != 0)
            W().optH[language]->setChecked(true);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(language) + " tlH(" + std::to_string(c.index) + ")");
            SoftButton* button = c.index >= 0 ? W().tlH[c.index] : W().tlKonec;
            const Seen seen = Read(button);
            EXPECT_EQ(seen.role, c.role);
            const QString& name = language == 2 ? c.english : language == 3 ? c.spanish : c.czech;
            EXPECT_EQ(seen.name, name);
        }
    }
    // Pressing the run button through assistive technology stops watching,
    // and its name follows its caption.
    QAccessibleInterface* run = QAccessible::queryAccessibleInterface(W().tlH[9]->widget());
    ASSERT_NE(run, nullptr);
    run->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Watching(); }, 20000));
    EXPECT_EQ(Read(W().tlH[9]).name, QStringLiteral("START"));
}

// Buttons the window disables read as disabled.
TEST_F(WindowAccessibleTest, DisabledButtonsReadAsDisabled)
{
    StoreCompleteConfiguration();
    Start();
    for (const int index : {2, 3, 5, 6}) {
        SCOPED_TRACE(index);
        ASSERT_FALSE(W().tlH[index]->isEnabled());
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(W().tlH[index]->widget());
        ASSERT_NE(accessible, nullptr);
        EXPECT_TRUE(accessible->state().disabled);
    }
}

} // namespace
