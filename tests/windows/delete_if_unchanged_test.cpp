// A source goes only when it is still the very file that was copied, in the
// state it was copied in: a changed size or last write time, or another
// file under its name, keeps it for the next run.

#include "core/copy_run_fixture.h"
#include "windows_test_files.h"

#include "engine/held_source.h"

#include <functional>

namespace windows_test
{
namespace
{

using DeleteIfUnchanged = core_test::DxfCopyRunTest;

// What happens to the file between its copy and its delete.
struct Change {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    bool deleted;
};

const Change kChanges[] = {
    {"nothing", [](const std::filesystem::path&) {}, true},
    // Moved as on Linux, where a file's own mode does not keep it.
    {"nothing, and it is read-only",
     [](const std::filesystem::path& path) {
         ASSERT_TRUE(SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_READONLY));
     },
     true},
    {"the last write time",
     [](const std::filesystem::path& path) {
         setLastWriteTicks(path, lastWriteTicks(path) - 10000000);
     },
     false},
};

TEST_F(DeleteIfUnchanged, AHeldSourceGoesOnlyUnchangedAndUnderItsName)
{
    std::vector<Change> changes(std::begin(kChanges), std::end(kChanges));
    // Held, the file can still be renamed, and another put under its name.
    changes.push_back({"another file under its name",
                       [&](const std::filesystem::path& path) {
                           ASSERT_TRUE(MoveFileW(path.c_str(), (out / L"moved.dxf").c_str()));
                           writeFile(path, "data");
                       },
                       false});
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const std::filesystem::path file = folder.file(L"src/a.dxf", "data");
        SystemError error;
        std::unique_ptr<HeldSource> hold = system.files().openSource(file, error);
        ASSERT_NE(hold, nullptr) << error.code();
        const FileIdentity copied = hold->identity();
        change.make(file);
        error = hold->deleteIfUnchanged(copied);
        EXPECT_EQ(pathExists(file), !change.deleted);
        EXPECT_EQ(error.failed(), !change.deleted) << error.code();
        if (!change.deleted) {
            EXPECT_TRUE(error.is(OwnError::ChangedDuringCopy)) << error.code();
        }
    }
    EXPECT_EQ(readFile(out / L"moved.dxf"), "data") << "the renamed file stays too";
}

TEST_F(DeleteIfUnchanged, ASourceWithoutAHoldGoesOnlyUnchanged)
{
    std::vector<Change> changes(std::begin(kChanges), std::end(kChanges));
    changes.push_back({"its size",
                       [](const std::filesystem::path& path) {
                           const std::int64_t time = lastWriteTicks(path);
                           writeFile(path, "more data");
                           setLastWriteTicks(path, time);
                       },
                       false});
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        const std::filesystem::path file = folder.file(L"src/a.dxf", "data");
        SystemError error;
        const FileIdentity copied = system.files().openSource(file, error)->identity();
        change.make(file);
        error = system.files().deleteIfUnchanged(file, copied);
        EXPECT_EQ(pathExists(file), !change.deleted);
        if (!change.deleted) {
            EXPECT_TRUE(error.is(OwnError::ChangedDuringCopy)) << error.code();
        }
    }
    // A file already gone is no failure to report.
    EXPECT_TRUE(system.files().deleteIfUnchanged(source / L"gone.dxf", {}).namesNothing());
}

} // namespace
} // namespace windows_test
