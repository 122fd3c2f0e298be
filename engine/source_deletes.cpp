#include "engine/source_deletes.h"

#include "engine/copy_file_system.h"
#include "engine/held_source.h"
#include "engine/run_state.h"
#include "engine/run_threads.h"

#include <memory>

namespace
{

// A delete mostly waits for the file system (its journal), not for the
// processor, so several at once go faster: 10,000 small files on ext4
// took 1.0 to 1.3 s on 8 threads against 1.2 to 1.4 s on 4 and 1.5 to
// 1.8 s on 2 (15 cores), and on 2 cores 1.8 to 2.7 s on 8 against 2.9 to
// 3.7 s on 4. A few deletes are not worth a thread.
constexpr std::size_t kDeleteThreads = 8;
constexpr std::size_t kDeletesPerThread = 8;

SystemError deleteSource(RunState& run, CopyFileSystem& files, std::int32_t k)
{
    RunFile& file = run.file(k);
    const std::shared_ptr<HeldSource> hold = std::move(file.hold);
    if (hold && hold->guardHeld()) {
        // The guard, held since before the first copy, is the system's
        // word that nobody has opened it for writing since.
        const SystemError error = hold->deleteIfUnchanged(file.copied);
        if (error.is(OwnError::OpenForWriting)) {
            run.leaveForLater(k, Wait::SystemShowedWriter);
            return {};
        }
        return error;
    }
    const std::filesystem::path source = run.sourcePath(k);
    // Without a guard the writer check is asked once more.
    const SourceReadiness readiness = run.readiness(source, file.copied, false);
    if (readiness != SourceReadiness::Ready) {
        run.leaveForLater(k, readiness == SourceReadiness::BeingWritten ? Wait::WriterSeen
                                                                        : Wait::NotQuiet);
        return {};
    }
    const SystemError error = files.deleteIfUnchanged(source, file.copied);
    if (error.is(OwnError::OpenForWriting)) {
        run.leaveForLater(k, Wait::SystemShowedWriter);
        return {};
    }
    return error;
}

} // namespace

std::vector<SystemError> deleteSources(RunState& run, CopyFileSystem& files,
                                       const std::vector<std::int32_t>& positions)
{
    std::vector<SystemError> errors(positions.size());
    const std::size_t threads = positions.size() / kDeletesPerThread;
    forEachIndex(positions.size(), std::min(threads, kDeleteThreads),
                 [&](std::size_t i) { errors[i] = deleteSource(run, files, positions[i]); });
    return errors;
}
