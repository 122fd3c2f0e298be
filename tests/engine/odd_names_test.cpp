// Names that are not valid UTF-8 are moved like any other, never mixed up
// with their UTF-8 lookalikes, and shown and logged with their odd bytes
// as \xHH.

#include "copy_run_fixture.h"

#include "shell/qt/path_codec.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace odd_names_test
{

// Files made and listed by their bytes, without any decoding on the way.
void writeBytes(const QByteArray& path, const QByteArray& data)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A fatal assertion returns from this helper only, which is why it returns void; the calling
    // test goes on.
    ASSERT_GE(fd, 0) << path.toHex().toStdString();
    ASSERT_EQ(::write(fd, data.constData(), size_t(data.size())), data.size());
    ::close(fd);
}

// A file that cannot be opened reads as "<missing>", so a comparison tells it apart from an empty
// file.
QByteArray readBytes(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY);
    if (fd < 0)
        return "<missing>";
    QByteArray data;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        data.append(buffer, got);
    ::close(fd);
    return data;
}

// The names are the raw bytes of d_name. A folder that cannot be opened gives the same empty list
// as an empty one.
std::vector<QByteArray> namesOf(const QByteArray& folder)
{
    std::vector<QByteArray> names;
    if (DIR* dir = opendir(folder.constData())) {
        while (const dirent* entry = readdir(dir)) {
            const QByteArray name(entry->d_name);
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class OddNamesTest : public CopyRunTest
{
protected:
    // QTemporaryDir cannot remove what it cannot name: these go by bytes.
    void TearDown() override
    {
        for (const char* folder : {"src", "out", "bak"}) {
            for (const QByteArray& name : namesOf(bytesIn(folder)))
                ::unlink((bytesIn(folder) + name).constData());
        }
    }
    // Ends in a slash so that a name's bytes can be appended directly; only the folder part passes
    // through QString.
    QByteArray bytesIn(const char* folder) const { return path(folder).toUtf8() + '/'; }
};

// caf\xE9 (Latin-1), and the two UTF-8 names it could be mistaken for.
const QByteArray kLatin1 = "caf\xE9.dxf";
// EF BF BD is U+FFFD, which a lossy decoder puts in place of the stray E9: kLatin1 taken through
// QString and back would land on this name.
const QByteArray kReplacement = "caf\xEF\xBF\xBD.dxf";
// C3 A9 is U+00E9, the character that E9 stands for in Latin-1.
const QByteArray kUtf8 = "caf\xC3\xA9.dxf";

TEST_F(OddNamesTest, NameThatIsNotUtf8MovesAndItsLookalikesMoveAsThemselves)
{
    // Each file has contents of its own, so a swap or an overwrite between the three names shows
    // up as wrong data.
    const struct {
        QByteArray name;
        QByteArray data;
    } files[] = {{kLatin1, "latin-1"}, {kReplacement, "replacement"}, {kUtf8, "utf-8"}};
    for (const auto& file : files)
        writeBytes(bytesIn("src") + file.name, file.data);
    engine.setBackupFolder(enginePath(path("bak")));
    engine.setBackupSwitch(true);
    engine.addDestination(enginePath(path("out")), "dxf");
    EXPECT_EQ(engine.runCopy(), 0) << text(engine.errorReport()).toStdString();
    EXPECT_TRUE(namesOf(bytesIn("src")).empty()) << "every source moved";
    for (const auto& file : files) {
        SCOPED_TRACE(file.name.toHex().toStdString());
        EXPECT_EQ(readBytes(bytesIn("out") + file.name), file.data);
        EXPECT_EQ(readBytes(bytesIn("bak") + file.name), file.data);
    }
    EXPECT_EQ(namesOf(bytesIn("out")).size(), 3u) << "no other names made";
}

TEST_F(OddNamesTest, FailureIsShownAndLoggedWithTheOddBytesEscaped)
{
    writeBytes(bytesIn("src") + kLatin1, "latin-1");
    engine.addDestination(enginePath(path("missing")), "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    // The doubled backslash makes this the four visible characters \xE9, not the byte itself.
    const QString shown = path("missing") + QStringLiteral("/caf\\xE9.dxf");
    EXPECT_TRUE(text(engine.errorReport()).endsWith(QStringLiteral("- W - ") + shown))
        << text(engine.errorReport()).toStdString();
    const QByteArray log = readBytes(logPath().toUtf8());
    // The leading line break pins the entry to the start of a line, below the section heading.
    EXPECT_TRUE(log.contains("\n" + shown.toUtf8() + "=wasn't copy\n")) << log.constData();
    // Decoding turns an invalid byte into U+FFFD, which encodes as three bytes: a raw E9 in the
    // log would make the round trip differ.
    EXPECT_EQ(QString::fromUtf8(log).toUtf8(), log) << "the log stays valid UTF-8";
    EXPECT_EQ(readBytes(bytesIn("src") + kLatin1), "latin-1");
}

} // namespace odd_names_test
