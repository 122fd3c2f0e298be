// Typed values that would make copy runs go wrong are refused: an
// extension with "/" or a NUL character, and a destination folder path
// that is not absolute.
#include "support/window_fixture.h"

#include <QDir>
#include <QRadioButton>

namespace
{

using test_support::WindowTest;

// Real message boxes, which the tests answer through a modal script.
class TypedValueRefusalTest : public WindowTest
{
protected:
    // The base SetUp() comes first; the switch to real boxes then holds for the window each test
    // starts.
    void SetUp() override
    {
        WindowTest::SetUp();
        UseRealBoxes();
    }
};

TEST_F(TypedValueRefusalTest, AnExtensionWithASlashOrNulIsRefusedInTheStatusBar)
{
    StoreComplete();
    Start();
    ASSERT_TRUE(Watching());
    // The rows cover a separator within, alone and as part of a path, and the same for NUL. "NUL
    // inside" is four characters long, so a comparison that stops at the NUL would see only "dx".
    const struct {
        const char* name;
        QString extension;
    } cases[] = {
        {"slash inside", QStringLiteral("d/xf")},
        {"slash alone", QStringLiteral("/")},
        {"a path", QStringLiteral("../../etc/*")},
        {"NUL inside", QStringLiteral("dx") + QChar(u'\0') + QStringLiteral("f")},
        {"NUL alone", QString(QChar(u'\0'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Type(C().extensionBox, c.extension);
        // A fresh script without any answer for each case: it only has to show that no box was
        // opened.
        auto script = Script();
        QTest::keyClick(C().extensionBox, Qt::Key_Return);
        EXPECT_EQ(script->Seen().size(), 0U) << "no box";
        // The Czech text is written out here, so a wrong entry in the language table would be
        // noticed too.
        EXPECT_EQ(W().statusBar().text(),
                  QStringLiteral("Přípona nesmí obsahovat znak \"/\" ani znak NUL!"));
        EXPECT_EQ(W().statusBar().icon(), StatusIcon::Error);
        // The store, the engine and the visible list must all still hold the one extension, so the
        // refusal has to come before any of them is changed.
        EXPECT_EQ(OnDisk(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
        EXPECT_EQ(Engine().extensionCount(), 1);
        EXPECT_EQ(Rows(C().extensionList), QStringList{QStringLiteral("dxf")});
        EXPECT_TRUE(Watching()) << "nothing changed, the watcher neither";
        EXPECT_EQ(W().focusWidget(), C().extensionBox);
    }
    // In the other languages.
    for (const int language : {2, 3}) {
        SCOPED_TRACE(language);
        LanguageSwitch(language)->setChecked(true);
        Type(C().extensionBox, QStringLiteral("a/b"));
        // Called directly instead of by the Return key; the refusal belongs to the adding itself
        // and not to the key handling.
        Controller().addTypedExtension();
        EXPECT_EQ(W().statusBar().text(),
                  languageText(TextId::ExtensionHasSlashOrNul, Language(language)));
    }
    EXPECT_EQ(languageText(TextId::ExtensionHasSlashOrNul, Language::English),
              QStringLiteral("An extension may not contain \"/\" or a NUL character!"));
    // An ordinary extension with a dot is still taken.
    Type(C().extensionBox, QStringLiteral(".tar.gz"));
    Controller().addTypedExtension();
    // One extension from the store and the new one make two: a dot inside or in front is no reason
    // to refuse.
    EXPECT_EQ(Engine().extensionCount(), 2);
}

TEST_F(TypedValueRefusalTest, ARelativeDestinationPathIsRefusedEvenWhenItExistsHere)
{
    StoreComplete();
    Start();
    // The working directory belongs to the whole process, so the old one is remembered before it
    // is changed.
    const QString oldCurrent = QDir::currentPath();
    // "cfg" exists under the working directory, so the folder check alone
    // would take it.
    QDir::setCurrent(Folder(QStringLiteral("working")));
    Folder(QStringLiteral("working/cfg"));
    // The first three paths lead to the existing folder from here. The last would need a shell to
    // expand it, and it does not start with "/" either.
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"plain name", QStringLiteral("cfg")},
        {"dot path", QStringLiteral("./cfg")},
        {"parent path", QStringLiteral("../working/cfg")},
        {"home shorthand", QStringLiteral("~/cfg")},
    };
    for (const int language : {1, 2, 3}) {
        LanguageSwitch(language)->setChecked(true);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(language));
            // A destination is stored together with an extension, so a row is selected before each
            // try.
            SelectRow(C().extensionList, 0);
            Type(C().destinationBox, c.path);
            auto script = Script();
            // The answer is set up before the key press, because the box is modal and the press
            // does not return until it is closed.
            script->press(QMessageBox::Ok);
            QTest::keyClick(C().destinationBox, Qt::Key_Return);
            ASSERT_EQ(script->Seen().size(), 1U);
            const auto& seen = script->Seen()[0];
            EXPECT_EQ(seen.icon, QMessageBox::Critical);
            // The box repeats the path as typed, then gives the reason on the next line in the
            // current language.
            EXPECT_EQ(seen.text, c.path + QLatin1Char('\n') +
                                     languageText(TextId::FolderNotAbsolute, Language(language)));
            EXPECT_EQ(W().focusWidget(), C().destinationBox);
            EXPECT_EQ(OnDisk(QStringLiteral("ListCountDir")), QStringLiteral("1"));
            EXPECT_EQ(Engine().destinationCount(), 1);
        }
    }
    EXPECT_EQ(languageText(TextId::FolderNotAbsolute, Language::Czech),
              QStringLiteral("Cesta není úplná: zadejte ji od kořenového adresáře \"/\"."));
    // The same folder given absolutely is added.
    SelectRow(C().extensionList, 0);
    // This names the same folder as "cfg" above and differs only in being absolute, so the form of
    // the path alone decides. The count goes from one to two.
    Type(C().destinationBox, QDir::current().absoluteFilePath(QStringLiteral("cfg")));
    QTest::keyClick(C().destinationBox, Qt::Key_Return);
    EXPECT_EQ(Engine().destinationCount(), 2);
    QDir::setCurrent(oldCurrent);
}

} // namespace
