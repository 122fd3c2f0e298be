// Pairs a run refuses, on the edition's own files: a destination or backup
// folder that is the source folder, and folders that are not set. In each
// case the failure is recorded and the source stays.

#include "core/copy_run_fixture.h"

#include <random>

namespace core_test
{
namespace copy_run_refusals_test
{

const std::string kA = "contents of a\n";

TEST_F(CopyRunTest, DestinationOrBackupThatIsTheSourceFolderNeverDeletes)
{
    struct Case {
        const char* name;
        const char* destination;
        const char* backup;
    };
    std::vector<Case> cases = {
        {"destination is source", "src", nullptr},
        {"backup is source", "out", "src"},
    };
#ifndef _WIN32
    std::filesystem::create_directory_symlink(path("src"), path("src-link"));
    cases.push_back({"destination links to source", "src-link", nullptr});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeIn("src", "a.dxf", kA);
        engine.clearDestinations();
        engine.addDestination(path(c.destination), "dxf");
        engine.setBackupSwitch(c.backup != nullptr ? 1 : 0);
        engine.setBackupFolder(c.backup != nullptr ? path(c.backup) : std::filesystem::path());
        EXPECT_EQ(engine.runCopy(), 1);
        EXPECT_EQ(readIn("src", "a.dxf"), kA);
        EXPECT_NE(engine.errorReport().find("same file"), std::string::npos)
            << engine.errorReport();
        EXPECT_EQ(leftovers(path("src")), std::vector<std::string>{});
    }
}

TEST_F(CopyRunTest, UnsetFoldersRefuseTheRunOrThePair)
{
    std::random_device random;
    const std::string name = "pelorix-unset-" + std::to_string(random()) + ".dxf";
    // Where a copy into a folder that is not set would go.
    const std::filesystem::path nowhere = joinedPath({}, pathOfText(name));
    writeIn("src", name, kA);
    engine.addDestination(path("out"), "dxf");

    engine.setSourceFolder({});
    EXPECT_EQ(engine.runCopy(), 0);
    EXPECT_EQ(engine.fileCount(), 0);
    engine.setSourceFolder(path("src"));

    engine.setBackupSwitch(1);
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.errorReport(), "\nNo folder is set for this copy\n- B - " + text(nowhere));
    EXPECT_EQ(entriesIn("out"), std::vector<std::string>{});

    engine.setBackupSwitch(0);
    engine.clearDestinations();
    engine.addDestination({}, "dxf");
    EXPECT_EQ(engine.runCopy(), 1);
    EXPECT_EQ(engine.errorReport(), "\nNo folder is set for this copy\n- W - " + text(nowhere));
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists(nowhere, error));
    EXPECT_EQ(readIn("src", name), kA);
}

} // namespace copy_run_refusals_test
} // namespace core_test
