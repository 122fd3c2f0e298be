// A copy goes into a hidden temporary file beside its target and takes the
// target's name in one step: a failed copy leaves the old target as it
// was, and the refusals leave it alone.

#include "core/copy_run_fixture.h"
#include "windows_test_files.h"

#include "engine/copy_batch.h"
#include "engine/held_source.h"
#include "platform/windows/temporary_names.h"

#include <memory>

namespace windows_test
{
namespace
{

// Runs copies between real folders and checks what stays on disk when a copy fails, succeeds or is
// refused. A source is first opened as a held source, and the batch then copies from that hold
// into a folder under a given name. The batch remembers the targets it has written, so the order
// of copies within one batch matters. The recorded progress belongs to the fixture, so a test can
// read its last value after the copy.
class CopyReplace : public core_test::DxfCopyRunTest
{
protected:
    std::unique_ptr<HeldSource> hold(const std::filesystem::path& path)
    {
        // EXPECT, since a fatal ASSERT cannot stand in a function that returns a value; copy()
        // therefore checks the result for null.
        SystemError error;
        std::unique_ptr<HeldSource> held = system.files().openSource(path, error);
        EXPECT_FALSE(error.failed()) << error.code();
        return held;
    }
    // The hold lasts only for this one call. When the source could not be opened, hold() has
    // already failed the test, and an empty result lets it run on.
    CopyResult copy(CopyBatch& batch, const std::filesystem::path& path,
                    const std::filesystem::path& folder, const std::filesystem::path& name)
    {
        const std::unique_ptr<HeldSource> held = hold(path);
        return held ? batch.copy(*held, path, folder, name, progress) : CopyResult{};
    }

    core_test::RecordedProgress progress;
};

TEST_F(CopyReplace, AFailedCopyLeavesTheOldTargetAndNoTemporaryFile)
{
    const std::filesystem::path a = folder.file(L"src/a.dxf", "new content");
    folder.file(L"out/a.dxf", "old");
    std::filesystem::path temporary;
    // Fails whichever step calls it, and keeps the path it was given for the checks on the
    // temporary name below.
    system.files().setStepHook([&](platform::CopyStep, const std::wstring& path) -> DWORD {
        temporary = path;
        return ERROR_DISK_FULL;
    });
    const CopyResult result = copy(*system.files().beginCopies(), a, out, L"a.dxf");
    EXPECT_EQ(result.error.code(), ERROR_DISK_FULL);
    EXPECT_EQ(readFile(out / L"a.dxf"), "old");
    // The listing includes hidden files, so a temporary file left behind would show up here.
    EXPECT_EQ(namesIn(out), std::vector<std::wstring>{L"a.dxf"});
    // The data was in a hidden file of the copies' own names, beside the
    // target, where a later run finds what a killed copy left.
    EXPECT_TRUE(platform::isCopyTemporaryName(temporary.filename().native())) << temporary.string();
    EXPECT_EQ(temporary.parent_path(), std::filesystem::path(platform::extendedPath(out)));
}

TEST_F(CopyReplace, ACopyReplacesTheTargetWithTheSourcesDataTimeAndAttributes)
{
    const std::filesystem::path a = folder.file(L"src/a.dxf", std::string(3 << 20, 'x') + "end");
    // In ticks of 100 ns since 1601: 12,622,780,800 seconds, which is midnight UTC on 1 January
    // 2001.
    constexpr std::int64_t kYear2001 = 126227808000000000;
    setLastWriteTicks(a, kYear2001);
    ASSERT_TRUE(SetFileAttributesW(a.c_str(), FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE));
    const std::filesystem::path target = folder.file(L"out/a.dxf", "old");
    // A read-only target is replaced as any other.
    ASSERT_TRUE(SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY));
    std::unique_ptr<HeldSource> held = hold(a);
    const CopyResult result = system.files().beginCopies()->copy(*held, a, out, L"a.dxf", progress);
    ASSERT_TRUE(result.ok()) << result.error.code();
    EXPECT_EQ(readFile(target), readFile(a));
    EXPECT_EQ(lastWriteTicks(target), kYear2001);
    // Read-only must be there as on the source, while hidden, which the temporary file had, must
    // not stay on the target.
    EXPECT_EQ(attributesOf(target) & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN),
              DWORD(FILE_ATTRIBUTE_READONLY));
    // 3 * 1,048,576 bytes of x and the 3 of "end" make 3,145,731, the whole size.
    EXPECT_EQ(progress.last, (3u << 20) + 3);
    EXPECT_EQ(result.source, held->identity());
    EXPECT_FALSE(result.copy.sameFile(result.source));
    EXPECT_EQ(namesIn(out), std::vector<std::wstring>{L"a.dxf"});
}

TEST_F(CopyReplace, RefusalsLeaveTheTargetAsItWas)
{
    const std::filesystem::path a = folder.file(L"src/a.dxf", "a");
    const std::filesystem::path b = folder.file(L"src/b.dxf", "b");
    const std::filesystem::path otherB = folder.file(L"other/B.DXF", "another b");
    folder.file(L"out/A.DXF", "another a");
    const std::unique_ptr<CopyBatch> batch = system.files().beginCopies();
    // Sets up the last case, which needs this same batch: b.dxf is now a target of this run. B.DXF
    // also differs from it in case, so the code expected there shows which refusal wins.
    ASSERT_TRUE(copy(*batch, b, out, L"b.dxf").ok());
    const struct {
        const char* name;
        std::filesystem::path source;
        std::filesystem::path folder;
        std::filesystem::path target;
        OwnError refusal;
    } cases[] = {
        {"the source itself", a, source, L"a.dxf", OwnError::SameFile},
        // Windows folders do not tell letter case apart.
        {"a name stored in another case", a, out, L"a.dxf", OwnError::NameDiffersInCase},
        {"a copy of another source of this run", otherB, out, L"B.DXF",
         OwnError::TargetWrittenThisRun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(copy(*batch, c.source, c.folder, c.target).error.is(c.refusal));
    }
    EXPECT_EQ(readFile(a), "a");
    EXPECT_EQ(readFile(out / L"A.DXF"), "another a");
    EXPECT_EQ(readFile(out / L"b.dxf"), "b");
    EXPECT_EQ(namesIn(out), (std::vector<std::wstring>{L"A.DXF", L"b.dxf"}));
    EXPECT_EQ(batch->flush().size(), 0u) << "nothing was noted as landed";
}

} // namespace
} // namespace windows_test
