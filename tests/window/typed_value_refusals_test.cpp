// Typed values that would make copy runs go wrong are refused: an
// extension with "/" or a NUL character, and a destination folder path
// that is not absolute.
#include "editing_fixture.h"

#include "window/texts.h"

#include <QDir>
#include <QRadioButton>

namespace
{

using editing_test::EditingTest;

class TypedValueRefusalTest : public EditingTest
{
};

TEST_F(TypedValueRefusalTest, AnExtensionWithASlashOrNulIsRefusedInTheStatusBar)
{
    StoreCompleteConfiguration();
    Start();
    ASSERT_TRUE(Watching());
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
        W().txtH[3]->setText(c.extension);
        auto script = Script();
        QTest::keyClick(W().txtH[3], Qt::Key_Return);
        EXPECT_EQ(script->Seen().size(), 0U) << "no box";
        EXPECT_EQ(W().statusBar->text(),
                  QStringLiteral("Přípona nesmí obsahovat znak \"/\" ani znak NUL!"));
        EXPECT_EQ(W().statusBar->icon(), StatusIcon::Error);
        EXPECT_EQ(Stored(QStringLiteral("ListCountExtension")), QStringLiteral("1"));
        EXPECT_EQ(gEngine->extensionCount(), 1);
        EXPECT_EQ(Rows(1), QStringList{QStringLiteral("dxf")});
        EXPECT_TRUE(Watching()) << "nothing changed, the watcher neither";
        EXPECT_EQ(W().focusWidget(), W().txtH[3]);
    }
    // In the other languages.
    for (const int language : {2, 3}) {
        SCOPED_TRACE(language);
        W().optH[language]->setChecked(true);
        W().txtH[3]->setText(QStringLiteral("a/b"));
        W().onButtonClicked(5);
        EXPECT_EQ(W().statusBar->text(),
                  languageText(TextId::ExtensionHasSlashOrNul, qint16(language)));
    }
    EXPECT_EQ(languageText(TextId::ExtensionHasSlashOrNul, 2),
              QStringLiteral("An extension may not contain \"/\" or a NUL character!"));
    // An ordinary extension with a dot is still taken.
    W().txtH[3]->setText(QStringLiteral(".tar.gz"));
    W().onButtonClicked(5);
    EXPECT_EQ(gEngine->extensionCount(), 2);
}

TEST_F(TypedValueRefusalTest, ARelativeDestinationPathIsRefusedEvenWhenItExistsHere)
{
    StoreCompleteConfiguration();
    Start();
    const QString oldCurrent = QDir::currentPath();
    // "cfg" exists under the working directory, so the folder check alone
    // would take it.
    QDir::setCurrent(Folder(QStringLiteral("working")));
    Folder(QStringLiteral("working/cfg"));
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
        W().optH[language]->setChecked(true);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(language));
            SelectRow(1, 0);
            W().txtH[1]->setText(c.path);
            auto script = Script();
            script->Press(QMessageBox::Ok);
            QTest::keyClick(W().txtH[1], Qt::Key_Return);
            ASSERT_EQ(script->Seen().size(), 1U);
            const auto& seen = script->Seen()[0];
            EXPECT_EQ(seen.icon, QMessageBox::Critical);
            EXPECT_EQ(seen.text, c.path + QLatin1Char('\n') +
                                     languageText(TextId::FolderNotAbsolute, qint16(language)));
            EXPECT_EQ(W().focusWidget(), W().txtH[1]);
            EXPECT_EQ(Stored(QStringLiteral("ListCountDir")), QStringLiteral("1"));
            EXPECT_EQ(gEngine->destinationCount(), 1);
        }
    }
    EXPECT_EQ(languageText(TextId::FolderNotAbsolute, 1),
              QStringLiteral("Cesta není úplná: zadejte ji od kořenového adresáře \"/\"."));
    // The same folder given absolutely is added.
    SelectRow(1, 0);
    W().txtH[1]->setText(QDir::current().absoluteFilePath(QStringLiteral("cfg")));
    QTest::keyClick(W().txtH[1], Qt::Key_Return);
    EXPECT_EQ(gEngine->destinationCount(), 2);
    QDir::setCurrent(oldCurrent);
}

} // namespace
