// Windows' sharing rules as the writer guard: a file that another program
// holds open for writing is left for a later run, without a failure, and no
// program can start writing a file the run holds.

#include "core/copy_run_fixture.h"
#include "windows_test_files.h"
#include "write_holder_process.h"

#include "engine/held_source.h"

namespace windows_test
{
namespace
{

using WriterSharing = core_test::DxfCopyRunTest;

TEST_F(WriterSharing, AFileOpenForWritingIsLeftForALaterRunWithoutAFailure)
{
    const std::filesystem::path held = folder.file(L"src/held.dxf", "being written");
    folder.file(L"src/free.dxf", "finished");
    WriteHolder writer(held);
    ASSERT_TRUE(writer.opened());

    // A writer at work is no error here: openSource() still returns an object, and only its
    // guard() tells that the file is in use.
    SystemError error;
    const std::unique_ptr<HeldSource> hold = system.files().openSource(held, error);
    EXPECT_FALSE(error.failed()) << error.code();
    ASSERT_NE(hold, nullptr);
    EXPECT_EQ(hold->guard(), WriterGuard::WriterAtWork);

    // The first run moves free.dxf and returns 0 although held.dxf stays behind; that one file
    // counts both as waiting and as being written.
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(namesIn(out), std::vector<std::wstring>{L"free.dxf"});
    EXPECT_EQ(namesIn(source), std::vector<std::wstring>{L"held.dxf"});
    EXPECT_EQ(engine.waitingCount(), 1);
    EXPECT_EQ(engine.beingWrittenCount(), 1);
    EXPECT_FALSE(pathExists(log)) << "no failure was logged";

    // release() waits for the holder process to end, so the second run meets no open write handle.
    writer.release();
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(readFile(out / L"held.dxf"), "being written");
    EXPECT_TRUE(namesIn(source).empty());
    EXPECT_EQ(engine.waitingCount(), 0);
}

TEST_F(WriterSharing, NoProgramCanStartWritingAHeldSource)
{
    const std::filesystem::path file = folder.file(L"src/a.dxf", "data");
    SystemError error;
    std::unique_ptr<HeldSource> hold = system.files().openSource(file, error);
    ASSERT_NE(hold, nullptr) << error.code();
    EXPECT_EQ(hold->guard(), WriterGuard::Held);
    EXPECT_FALSE(hold->guardBroken());
    // "data" is four bytes long.
    EXPECT_EQ(hold->size(), 4u);
    {
        WriteHolder writer(file);
        EXPECT_FALSE(writer.opened()) << "a second process opened a held file for writing";
    }
    // Readers, renames and deletes are shared.
    EXPECT_EQ(readFile(file), "data");
    // The hold has to go before the next holder starts, or that one would be refused like the
    // first.
    hold.reset();
    WriteHolder writer(file);
    EXPECT_TRUE(writer.opened()) << "the hold let the file go";
}

TEST_F(WriterSharing, ADeleteWithoutAHoldWaitsForAWriter)
{
    const std::filesystem::path file = folder.file(L"src/a.dxf", "data");
    SystemError error;
    // The object from openSource() is a temporary that dies with this statement. Only the identity
    // outlives it, so no hold is left to keep the writer out.
    const FileIdentity copied = system.files().openSource(file, error)->identity();
    WriteHolder writer(file);
    ASSERT_TRUE(writer.opened());
    // The same call with the same identity succeeds after the release, so the open writer alone
    // makes this one fail.
    EXPECT_TRUE(system.files().deleteIfUnchanged(file, copied).is(OwnError::OpenForWriting));
    EXPECT_TRUE(pathExists(file));
    writer.release();
    EXPECT_FALSE(system.files().deleteIfUnchanged(file, copied).failed());
    EXPECT_FALSE(pathExists(file));
}

} // namespace
} // namespace windows_test
