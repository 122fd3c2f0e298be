#include "platform/linux/ini_log_writer.h"

#include "engine/ini_log_indexes.h"
#include "engine/name_escaping.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/make_folders.h"
#include "platform/linux/system_error.h"

#include "platform/linux/stat_identity.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace platform
{
namespace
{

// The open log, read and written at offsets; errno values.
class DescriptorAccess : public IniFileAccess
{
public:
    explicit DescriptorAccess(int fd) : m_fd(fd) {}

    int readAt(std::int64_t offset, std::int64_t length, std::string& data,
               std::size_t start) override
    {
        data.resize(start + std::size_t(length));
        std::int64_t done = 0;
        while (done < length) {
            const ssize_t got =
                pread(m_fd, data.data() + start + done, size_t(length - done), offset + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return errno;
            if (got == 0)
                return EIO; // the file shrank under us: no system error to tell
            done += got;
        }
        return 0;
    }

    int writeAt(std::int64_t offset, std::string_view data) override
    {
        std::size_t done = 0;
        while (done < data.size()) {
            const ssize_t put =
                pwrite(m_fd, data.data() + done, data.size() - done, offset + std::int64_t(done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put < 0)
                return errno;
            if (put == 0)
                return EIO;
            done += size_t(put);
        }
        return 0;
    }

    int truncateAt(std::int64_t size) override { return ftruncate(m_fd, size) == 0 ? 0 : errno; }

private:
    int m_fd;
};

// Opens the log as a regular file only: O_NONBLOCK so that a named pipe or
// a device of that name cannot hang the run, O_NOFOLLOW against links, and
// anything but a regular file is refused. *error tells why it did not open.
Descriptor openLog(const std::filesystem::path& path, int* error)
{
    constexpr int kFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    Descriptor fd(open(path.c_str(), kFlags, 0644));
    if (!fd.isOpen() && errno == ENOENT) {
        const std::size_t slash = path.native().rfind('/');
        if (slash != std::string::npos && slash > 0 &&
            makeFolders(std::filesystem::path(path.native().substr(0, slash))))
            fd = Descriptor(open(path.c_str(), kFlags, 0644));
        else if (errno == EEXIST)
            errno = ENOTDIR; // something else holds a folder's name
    }
    if (!fd.isOpen()) {
        *error = errno == ELOOP ? kErrSymbolicLink : errno;
        return fd;
    }
    struct stat info;
    if (fstat(fd.get(), &info) != 0) {
        *error = errno;
        fd.reset();
    } else if (!S_ISREG(info.st_mode)) {
        *error = kErrNotRegularFile;
        fd.reset();
    }
    return fd;
}

} // namespace

IniLogWriter::IniLogWriter() : m_indexes(kLinuxLogRules) {}

bool IniLogWriter::write(const std::filesystem::path& path, std::string_view section,
                         std::string_view key, std::string_view value)
{
    m_error = 0;
    Descriptor fd = openLog(path, &m_error);
    if (!fd.isOpen())
        return false;
    struct stat info;
    if (fstat(fd.get(), &info) != 0) { // openLog made sure that it is a regular file
        m_error = errno;
    } else {
        DescriptorAccess file(fd.get());
        m_error = m_indexes.write(path, file, identityOf(info), info.st_size, section, key, value,
                                  [&fd](::FileIdentity& after) {
                                      struct stat written;
                                      if (fstat(fd.get(), &written) != 0)
                                          return errno;
                                      after = identityOf(written);
                                      return 0;
                                  });
    }
    // A close can report a write error that the writes did not.
    if (const int closed = fd.reset(); closed != 0 && m_error == 0) {
        m_error = closed;
        m_indexes.forget(path);
    }
    return m_error == 0;
}

} // namespace platform
