#pragma once

#include "engine/copy_progress.h"
#include "engine/copy_steps.h"
#include "platform/linux/copy_route.h"
#include "platform/linux/copy_step.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/file_identity.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace platform
{

// The result of one whole-file copy.
struct CopyOutcome {
    bool ok = false;
    int error = 0;                  // the reason when !ok
    FileIdentity source;            // the source as it was copied
    std::uint64_t targetDevice = 0; // the file system that holds the copy
    std::uint64_t targetInode = 0;  // the copy itself on that file system
    bool flushed = false;           // its data is on stable storage already
};

// Copies the regular file source to target, replacing a file of that name.
//
// - The target is replaced atomically (a temporary file in the target's
//   folder, renamed over it); a failed copy leaves the old target as it was.
// - Only a regular file is copied; a link is never followed; a named pipe,
//   socket or device fails at once.
// - A file another program holds open for writing, or one that changes
//   while it is copied, fails.
// - Source and target being one file fails.
// - The copy keeps the source's permission bits and modification time.
//
// The data is not flushed to stable storage here: see DurabilityBatch.
//
// kind Unnamed (the default) uses an unnamed temporary file where the file
// system has them; Named always takes the path that file systems without
// them take: a hidden named temporary file renamed over the target.
enum class TemporaryKind { Unnamed, Named };
CopyOutcome copyFileSafely(const std::filesystem::path& source, const std::filesystem::path& target,
                           TemporaryKind kind = TemporaryKind::Unnamed);

class CopyRouteCache;
class SourceHold;
class TargetNames;

// How copyHeldSource goes about one copy beyond the defaults.
struct HeldCopyOptions {
    TemporaryKind kind = TemporaryKind::Unnamed;
    // A target name that is taken must be stored in exactly that spelling
    // (see TargetNames).
    TargetNames* names = nullptr;
    // A test's, called once the data is copied.
    const CopyStepHook* stepHook = nullptr;
    // Told the bytes written so far after each piece of the data (at most
    // 16 MiB each).
    CopyProgress* progress = nullptr;
    // The run's routes, so that the file systems of a folder are asked
    // once per run.
    CopyRouteCache* routes = nullptr;
    // The caller has just found no entry of the target's name, so it is
    // not looked up again.
    bool targetAbsent = false;
    // A copy into or out of a share or a FUSE folder that goes through a
    // named temporary file is flushed before its descriptor closes
    // (CopyOutcome::flushed): there, opening it again for its flush costs
    // more round trips than the flush itself.
    bool flushOnShares = false;
};

// The same from a source that a copy run holds open (and leased) from its
// first copy to its delete; fails when the hold's lease was broken or the
// file changed since it was opened. It reads the source at offsets of its
// own, so several threads copy one hold at once. The core's copySafely
// over LinuxCopySteps.
CopyOutcome copyHeldSource(const SourceHold& hold, const std::filesystem::path& target,
                           const HeldCopyOptions& options = {});

// The steps of one copy on Linux (engine/copy_steps.h): the target looked
// at through stat, the data in an unnamed temporary file (O_TMPFILE) where
// the file system has them, else in a hidden named one; copied by
// copy_file_range, then sendfile, then reads and writes (1 MiB steps into
// or out of a share or a FUSE folder, see CopyRoute); published by linkat,
// or by rename over the target.
class LinuxCopySteps final : public CopySteps
{
public:
    LinuxCopySteps(const SourceHold& hold, const std::filesystem::path& target,
                   const HeldCopyOptions& options);
    ~LinuxCopySteps() override = default;

    SystemError sourceReadable() override;
    ::FileIdentity lookAtTarget() override;
    SystemError checkStoredSpelling() override;
    SystemError createTemporary() override;
    SystemError copyData(CopyProgress& progress, std::int64_t& copied) override;
    SystemError dataCopied() override;
    SystemError sourceNow(::FileIdentity& now) override;
    SystemError writtenSize(std::int64_t& size) override;
    SystemError keepSourceState() override;
    SystemError publish() override;
    void discardTemporary() override;
    ::FileIdentity lookAtSourceName() override;
    ::FileIdentity copyIdentity() override;

    // The published copy's data is on stable storage already.
    bool flushed() const { return m_flushed; }

private:
    const SourceHold& m_hold;
    std::string m_target;
    std::string m_folder;
    HeldCopyOptions m_options;
    unsigned m_finalMode = 0;
    Descriptor m_out;
    std::string m_namedTemporary; // empty for a file without a name
    CopyRoute m_route;
    struct stat m_written {
    };
    bool m_flushed = false;
};

} // namespace platform
