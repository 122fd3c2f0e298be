// The backup switch as stored, hand-edited values included: any nonzero
// number is on, as the copy run reads it. The run backs up, the check box
// shows it ticked and the setup check asks for the backup folder; the
// program itself stores only 0 or 1.

#include "support/window_fixture.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>

namespace test_support
{
namespace
{

struct StoredSwitch {
    const char* stored;
    bool on;
};
constexpr StoredSwitch kStoredSwitches[] = {
    {"-1", true}, {"2", true}, {"1", true}, {"0", false}, {"x", false}, {"", false},
};

using BackupSwitchValuesTest = WindowTest;

// A hidden run keeps the value as it read it: nothing rewrites it first.
TEST_F(BackupSwitchValuesTest, TheCopyRunBacksUpForEveryNonzeroValue)
{
    const auto caseFolder = [this](std::size_t i, const char* name) {
        return Folder(QStringLiteral("case%1/%2").arg(i).arg(QLatin1String(name)));
    };
    // Every case's file first, so that they all grow quiet in one wait.
    for (std::size_t i = 0; i < std::size(kStoredSwitches); ++i) {
        QFile part(caseFolder(i, "src") + QStringLiteral("/part.dxf"));
        ASSERT_TRUE(part.open(QIODevice::WriteOnly));
        part.write("drawing");
    }
    for (std::size_t i = 0; i < std::size(kStoredSwitches); ++i)
        WaitUntilQuiet(caseFolder(i, "src") + QStringLiteral("/part.dxf"));

    RunHidden(false);
    for (std::size_t i = 0; i < std::size(kStoredSwitches); ++i) {
        const StoredSwitch& c = kStoredSwitches[i];
        SCOPED_TRACE(std::string("backupenable=") + c.stored);
        const auto store = StoreOfItsOwn(QStringLiteral("case%1/config").arg(i));
        WriteStore("from=" + caseFolder(i, "src").toUtf8() +
                   "\nbackup=" + caseFolder(i, "bak").toUtf8() + "\nbackupenable=" + c.stored +
                   "\nListCountExtension=1\nListExtension1=dxf\nListCountDir=1\nListDir1=" +
                   caseFolder(i, "out").toUtf8() + "\nListDirExtension1=dxf\n");
        LoadedWindow();
        ASSERT_TRUE(Watching()) << "a complete configuration";
        EXPECT_EQ(Engine().backupSwitch() != 0, c.on);
        EXPECT_EQ(Engine().runCopy(), 0) << text(Engine().errorReportAsLogged()).toStdString();
        EXPECT_TRUE(QFile::exists(caseFolder(i, "out") + QStringLiteral("/part.dxf")));
        EXPECT_EQ(QFile::exists(caseFolder(i, "bak") + QStringLiteral("/part.dxf")), c.on);
        EXPECT_FALSE(QFile::exists(caseFolder(i, "src") + QStringLiteral("/part.dxf")));
        EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), QLatin1String(c.stored))
            << "a hidden run writes nothing";
        Reset();
    }
}

TEST_F(BackupSwitchValuesTest, TheWindowShowsAndChecksEveryNonzeroValueAsOn)
{
    int number = 0;
    for (const StoredSwitch& c : kStoredSwitches) {
        SCOPED_TRACE(std::string("backupenable=") + c.stored);
        const auto store = StoreOfItsOwn(QStringLiteral("store%1").arg(++number));
        StoreComplete(QByteArray("backupenable=") + c.stored + "\n"); // and no backup folder
        Start();
        EXPECT_EQ(C().backupSwitch->checkState(), c.on ? Qt::Checked : Qt::Unchecked);
        EXPECT_EQ(C().backupBox->isVisible(), c.on);
        EXPECT_EQ(W().statusBar().text(),
                  c.on ? languageText(TextId::NoBackupFolder, Controller().language())
                       : QStringLiteral("Pelorix"));
        EXPECT_EQ(Watching(), !c.on);
        EXPECT_EQ(OnDisk(QStringLiteral("backupenable")), QLatin1String(c.on ? "1" : "0"));
        Reset();
    }
}

} // namespace
} // namespace test_support
