// One copy run as a program of its own, so that a test can run it as
// another user (setpriv): copy_run_once LOG SOURCE FOLDER EXT [FOLDER EXT]...
// Prints the run's result on the first line, then the full error list.
// The arguments are the names' bytes, as the system hands them.
#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc < 5 || (argc - 1) % 2 != 0) {
        std::fprintf(stderr, "usage: copy_run_once LOG SOURCE FOLDER EXT [FOLDER EXT]...\n");
        return 2;
    }
    LinuxCopySystem system;
    CopyEngine engine(system);
    engine.setErrorLogPath(std::filesystem::path(argv[1]));
    engine.setSourceFolder(std::filesystem::path(argv[2]));
    for (int i = 3; i + 1 < argc; i += 2)
        engine.addDestination(std::filesystem::path(argv[i]), argv[i + 1]);
    const std::int32_t failures = engine.runCopy();
    std::printf("%d%s\n", int(failures), engine.errorReport().c_str());
    return 0;
}
