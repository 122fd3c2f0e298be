#include "platform/linux/file_copy.h"

#include "engine/copy_temporaries.h"
#include "engine/held_source.h"
#include "engine/safe_copy.h"
#include "platform/linux/copy_route.h"
#include "platform/linux/descriptor.h"

#include "platform/linux/file_kind.h"
#include "platform/linux/read_lease.h"
#include "platform/linux/source_hold.h"
#include "platform/linux/stat_identity.h"
#include "platform/linux/system_error.h"
#include "platform/linux/target_names.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/sendfile.h>
#include <unistd.h>

namespace platform
{
namespace
{

// Where a copy's data goes before it gets the target's name: preferably a
// file without any name (O_TMPFILE), which vanishes by itself when the copy
// fails, even when the program dies; else a hidden file with a name no one
// else uses.
struct Temporary {
    int fd = -1;
    std::string namedPath; // empty for a file without a name
};

// Linking an unnamed file in goes through /proc/self/fd.
bool unnamedAvailable(TemporaryKind kind)
{
    static const bool procFd = access("/proc/self/fd", X_OK) == 0;
    return kind == TemporaryKind::Unnamed && procFd;
}

// An unnamed file is made with its final permission bits (no one can open
// it before it has a name); a named one is private until it is finished.
Temporary createTemporary(const std::string& folder, mode_t finalMode, TemporaryKind kind)
{
    Temporary temporary;
    if (unnamedAvailable(kind)) {
        temporary.fd = open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, finalMode);
        if (temporary.fd >= 0)
            return temporary;
        // The file system does not offer unnamed files: use a named one.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return temporary;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        temporary.namedPath = folder + '/' + newCopyTemporaryName();
        temporary.fd =
            open(temporary.namedPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                 S_IRUSR | S_IWUSR);
        if (temporary.fd >= 0 || errno != EEXIST)
            return temporary;
    }
    return temporary;
}

// Gives an unnamed temporary file a name; 0 or the error.
std::string selfPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

int linkUnnamed(int fd, const std::string& path)
{
    return linkat(AT_FDCWD, selfPath(fd).c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

// Puts the finished unnamed file under the target's name: a new name is
// linked directly; an existing target is replaced by renaming a linked
// temporary name over it, so the old target stays whole until then.
int publishUnnamed(int fd, const std::string& folder, const std::string& target)
{
    int error = linkUnnamed(fd, target);
    if (error != EEXIST)
        return error;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string name = folder + '/' + newCopyTemporaryName();
        error = linkUnnamed(fd, name);
        if (error == EEXIST)
            continue;
        if (error != 0)
            return error;
        if (rename(name.c_str(), target.c_str()) == 0)
            return 0;
        error = errno;
        unlink(name.c_str());
        return error;
    }
    return EEXIST;
}

// Writes all of the buffer at offset; 0 or the error.
int writeAll(int fd, const char* data, ssize_t length, off_t offset)
{
    while (length > 0) {
        const ssize_t written = pwrite(fd, data, static_cast<size_t>(length), offset);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (written == 0)
            return EIO;
        data += written;
        length -= written;
        offset += written;
    }
    return 0;
}

// What a copy looks at between the pieces of its data: whether the lease
// on its own source was broken (the process counts every break it is told
// of, and only when that count moved is the source's lease asked, so that
// a break of another held file does not end this copy), and whom to tell
// how far it got.
class PieceWatch
{
public:
    PieceWatch(int fd, bool leaseHeld, CopyProgress* progress)
        : m_fd(fd), m_held(leaseHeld), m_progress(progress)
    {
    }
    bool broken()
    {
        if (!m_held || leaseBreakCount() == m_seen)
            return false;
        m_seen = leaseBreakCount();
        return readLeaseBroken(m_fd);
    }
    void copied(off_t bytesSoFar)
    {
        if (m_progress)
            m_progress->copied(std::uint64_t(bytesSoFar));
    }

private:
    int m_fd;
    bool m_held;
    CopyProgress* m_progress;
    unsigned m_seen = leaseBreakCount();
};

// The step of plain reads and writes. Between local file systems, where they
// are the last resort, 128 KiB measured faster than 1 MiB (it stays in the
// processor's caches); into or out of a share or a FUSE folder every step is
// a round trip, and 1 MiB steps measured faster there (0.99 of cp against
// 1.26 with 128 KiB, into a FUSE folder). Either way a lease break is seen
// within one step.
constexpr std::int64_t kLocalStep = std::int64_t{128} << 10;
constexpr std::int64_t kLargeStep = std::int64_t{1} << 20;

// Copies from *offset up to the source's end with reads and writes of at
// most step bytes.
int copyByReadWrite(int in, int out, off_t* offset, std::int64_t expected, std::int64_t step,
                    PieceWatch& watch)
{
    // No bigger than the file needs (one more read then finds its end).
    const size_t size = size_t(std::clamp<std::int64_t>(expected - *offset, 4096, step));
    const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(size);
    for (;;) {
        if (watch.broken())
            return kErrChangedDuringCopy;
        const ssize_t got = pread(in, buffer.get(), size, *offset);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (got == 0)
            return 0;
        if (const int error = writeAll(out, buffer.get(), got, *offset))
            return error;
        *offset += got;
        watch.copied(*offset);
    }
}

// Copies from *offset up to the expected size with sendfile, which moves the
// data between any two regular files inside the kernel (copy_file_range
// refuses most pairs of different file systems). Answers 0, the error, or
// -1 when reads and writes are to go on from *offset, where it stopped.
int copyBySendfile(int in, int out, off_t* offset, std::int64_t expected, PieceWatch& watch)
{
    // sendfile writes at the target's file position.
    if (lseek(out, *offset, SEEK_SET) != *offset)
        return -1;
    bool any = false;
    while (*offset < expected) {
        if (watch.broken())
            return kErrChangedDuringCopy;
        const ssize_t done = sendfile(out, in, offset, size_t{16} << 20);
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0)
            return !any && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP) ? -1 : errno;
        // An early end: reads find out whether the source really ended.
        if (done == 0)
            return -1;
        any = true;
        watch.copied(*offset);
    }
    return 0;
}

bool fastCopyUnsupported(int error)
{
    return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
           error == EBADF || error == ETXTBSY || error == EPERM;
}

// Copies from *offset, where the kernel copy stopped or was not tried, to
// the source's end: sendfile and then reads and writes between local file
// systems, large reads and writes where the route says so.
int finishCopy(int in, int out, off_t* offset, std::int64_t expected, CopyRoute route,
               PieceWatch& watch)
{
    // Both read the source front to back: the kernel reads ahead further on
    // this hint.
    posix_fadvise(in, *offset, 0, POSIX_FADV_SEQUENTIAL);
    if (route.largeWrites)
        return copyByReadWrite(in, out, offset, expected, kLargeStep, watch);
    const int error = copyBySendfile(in, out, offset, expected, watch);
    return error < 0 ? copyByReadWrite(in, out, offset, expected, kLocalStep, watch) : error;
}

// Copies the whole source (up to its end as it is now) into out: the
// kernel's copy, which shares blocks where the file system can, and the
// other ways where it cannot, stops early or is not to be tried (see
// CopyRoute). Answers 0 or the error; *copied is the number of bytes that
// reached out.
int copyData(int in, int out, std::int64_t expected, CopyRoute route, off_t* copied,
             PieceWatch& watch)
{
    off_t inOffset = 0;
    off_t outOffset = 0;
    while (route.kernelCopy) {
        // Chunks of 16 MB, so that a lease break ends a big copy soon.
        if (watch.broken()) {
            *copied = outOffset;
            return kErrChangedDuringCopy;
        }
        const ssize_t done = copy_file_range(in, &inOffset, out, &outOffset, size_t{16} << 20, 0);
        if (done > 0)
            watch.copied(outOffset);
        // Stop at the expected size: a file that grew is caught by the
        // status comparison after the copy, so no extra call is needed.
        if (done > 0 && inOffset < expected)
            continue;
        if (done > 0) {
            *copied = outOffset;
            return 0;
        }
        if (done < 0 && errno == EINTR)
            continue;
        if (done < 0 && !fastCopyUnsupported(errno)) {
            *copied = outOffset;
            return errno;
        }
        // Unsupported, or an end before the expected size, which some file
        // systems report instead of failing: finish another way.
        if (done == 0 && inOffset >= expected) {
            *copied = outOffset;
            return 0;
        }
        break;
    }
    const int error = finishCopy(in, out, &inOffset, expected, route, watch);
    *copied = inOffset;
    return error;
}

// A copy told to no one.
class NoProgress final : public CopyProgress
{
public:
    void copied(std::uint64_t) override {}
};

// A hold as the core's copy sees the source: its identity and its guard.
// The copy never deletes its source, so this view offers no delete.
class HeldView final : public HeldSource
{
public:
    explicit HeldView(const SourceHold& hold) : m_hold(hold), m_identity(hold.identity()) {}
    const ::FileIdentity& identity() const override { return m_identity; }
    std::uint64_t size() const override { return m_hold.size(); }
    WriterGuard guard() const override { return m_hold.guard(); }
    bool guardBroken() const override { return m_hold.leaseBroken(); }
    SystemError deleteIfUnchanged(const ::FileIdentity&) override { return systemError(EBADF); }

private:
    const SourceHold& m_hold;
    ::FileIdentity m_identity;
};

} // namespace

LinuxCopySteps::LinuxCopySteps(const SourceHold& hold, const std::filesystem::path& target,
                               const HeldCopyOptions& options)
    : m_hold(hold), m_target(target.native()), m_options(options)
{
    const std::size_t slash = m_target.rfind('/');
    m_folder = slash == std::string::npos ? std::string(".")
               : slash == 0               ? std::string("/")
                                          : m_target.substr(0, slash);
    // Permission bits only: set-user-ID and the like are not carried over
    // to files that others may run from a share.
    m_finalMode = hold.mode() & 0777;
}

SystemError LinuxCopySteps::sourceReadable()
{
    return systemError(m_hold.isOpen() ? 0 : EBADF);
}

::FileIdentity LinuxCopySteps::lookAtTarget()
{
    struct stat existing;
    if (m_options.targetAbsent || stat(m_target.c_str(), &existing) != 0)
        return {};
    return identityOf(existing);
}

SystemError LinuxCopySteps::checkStoredSpelling()
{
    // The name is taken: it must be this very spelling, not another file's
    // that a folder ignoring letter case lets it reach.
    if (!m_options.names)
        return {};
    const std::size_t at = m_target.rfind('/');
    const std::string folder = at == std::string::npos ? std::string() : m_target.substr(0, at);
    const std::string name = at == std::string::npos ? m_target : m_target.substr(at + 1);
    return systemError(m_options.names->checkExisting(folder, name));
}

SystemError LinuxCopySteps::createTemporary()
{
    Temporary temporary = platform::createTemporary(m_folder, m_finalMode, m_options.kind);
    m_out = Descriptor(temporary.fd);
    m_namedTemporary = std::move(temporary.namedPath);
    return systemError(m_out.isOpen() ? 0 : errno);
}

SystemError LinuxCopySteps::copyData(CopyProgress& progress, std::int64_t& copied)
{
    const int in = m_hold.fd();
    PieceWatch watch(in, m_hold.leaseHeld(), &progress);
    m_route = m_options.routes
                  ? m_options.routes->routeFor(in, m_out.get(), m_hold.identity().device, m_folder)
                  : copyRouteFor(in, m_out.get());
    off_t done = 0;
    const int error =
        platform::copyData(in, m_out.get(), m_hold.identity().size, m_route, &done, watch);
    copied = done;
    return systemError(error);
}

SystemError LinuxCopySteps::dataCopied()
{
    if (const CopyStepHook* stepHook = m_options.stepHook; stepHook && *stepHook) {
        const std::string written =
            m_namedTemporary.empty() ? selfPath(m_out.get()) : m_namedTemporary;
        (*stepHook)(CopyStep::DataCopied, {m_hold.path().native(), written});
    }
    return {};
}

SystemError LinuxCopySteps::sourceNow(::FileIdentity& now)
{
    struct stat after;
    if (fstat(m_hold.fd(), &after) != 0)
        return systemError(errno);
    now = identityOf(after);
    return {};
}

SystemError LinuxCopySteps::writtenSize(std::int64_t& size)
{
    if (fstat(m_out.get(), &m_written) != 0)
        return systemError(errno);
    size = m_written.st_size;
    return {};
}

SystemError LinuxCopySteps::keepSourceState()
{
    // The mask of the process or the folder's default ACL may have taken
    // bits away when the file was made.
    if ((m_written.st_mode & 0777) != m_finalMode && fchmod(m_out.get(), m_finalMode) != 0)
        return systemError(errno);
    const timespec times[2] = {m_hold.accessed(), m_hold.modified()};
    return systemError(futimens(m_out.get(), times) == 0 ? 0 : errno);
}

SystemError LinuxCopySteps::publish()
{
    if (m_namedTemporary.empty()) {
        if (const int error = publishUnnamed(m_out.get(), m_folder, m_target))
            return systemError(error);
        // File systems with unnamed files report write errors at the flush
        // (DurabilityBatch), not when the file is closed.
        m_out.reset();
        return {};
    }
    // On a share or a FUSE folder every open is a round trip: the copy is
    // flushed now, through the descriptor it was written with, rather than
    // opened again for its flush later.
    const bool flushNow = m_options.flushOnShares && m_route.largeWrites;
    if (flushNow && fsync(m_out.get()) != 0)
        return systemError(errno);
    m_flushed = flushNow;
    // Network file systems report write errors when the file is closed.
    if (const int error = m_out.reset())
        return systemError(error);
    if (rename(m_namedTemporary.c_str(), m_target.c_str()) != 0)
        return systemError(errno);
    m_namedTemporary.clear();
    return {};
}

void LinuxCopySteps::discardTemporary()
{
    m_out.reset();
    if (!m_namedTemporary.empty())
        unlink(m_namedTemporary.c_str());
    m_namedTemporary.clear();
    m_flushed = false;
}

::FileIdentity LinuxCopySteps::lookAtSourceName()
{
    struct stat sourceNow;
    if (lstat(m_hold.path().c_str(), &sourceNow) != 0)
        return {};
    return identityOf(sourceNow);
}

::FileIdentity LinuxCopySteps::copyIdentity()
{
    FileIdentity copy = m_hold.identity();
    copy.device = static_cast<std::uint64_t>(m_written.st_dev);
    copy.inode = static_cast<std::uint64_t>(m_written.st_ino);
    return copy;
}

CopyOutcome copyFileSafely(const std::filesystem::path& source, const std::filesystem::path& target,
                           TemporaryKind kind)
{
    SourceHold hold;
    if (const int error = hold.open(source)) {
        CopyOutcome outcome;
        outcome.error = error;
        return outcome;
    }
    HeldCopyOptions options;
    options.kind = kind;
    return copyHeldSource(hold, target, options);
}

CopyOutcome copyHeldSource(const SourceHold& hold, const std::filesystem::path& target,
                           const HeldCopyOptions& options)
{
    LinuxCopySteps steps(hold, target, options);
    const HeldView held(hold);
    NoProgress none;
    const CopyResult result = copySafely(
        held, steps, options.progress ? *options.progress : static_cast<CopyProgress&>(none));
    CopyOutcome outcome;
    outcome.ok = result.ok();
    outcome.error = result.error.code();
    if (!outcome.ok)
        return outcome;
    const FileIdentity copy = FileIdentity::of(result.copy);
    outcome.source = hold.identity();
    outcome.targetDevice = copy.device;
    outcome.targetInode = copy.inode;
    outcome.flushed = steps.flushed();
    return outcome;
}

} // namespace platform
