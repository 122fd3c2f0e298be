#include "platform/linux/ini_log_writer.h"

#include "engine/ini_sections.h"
#include "engine/name_escaping.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/make_folders.h"
#include "platform/linux/path_codec.h"
#include "platform/linux/system_error.h"

#include "platform/linux/stat_identity.h"

#include <QHash>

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

// One file's sections, valid while the file has the identity we last saw,
// by the Linux edition's rules.
struct FileIndex {
    FileIdentity identity;
    IniSectionIndex sections{kLinuxLogRules};
};

// A text as the log writes it (see engine/name_escaping.h): the rules are
// the engine's, on the text's bytes, where a name keeps the bytes that are
// not valid UTF-8.
QByteArray escaped(const QString& text, LogTextPart part)
{
    const QByteArray bytes = encodePath(text);
    const std::string out =
        escapedLogText(std::string_view(bytes.constData(), size_t(bytes.size())), part);
    return QByteArray(out.data(), qsizetype(out.size()));
}

// Opens the log as a regular file only: O_NONBLOCK so that a named pipe or
// a device of that name cannot hang the run, O_NOFOLLOW against links, and
// anything but a regular file is refused. *error tells why it did not open.
Descriptor openLog(const QString& path, int* error)
{
    const QByteArray name = encodePath(path);
    constexpr int kFlags = O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    Descriptor fd(open(name.constData(), kFlags, 0644));
    if (!fd.isOpen() && errno == ENOENT) {
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
        if (slash > 0 && makeFolders(path.left(slash)))
            fd = Descriptor(open(name.constData(), kFlags, 0644));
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

int writeValue(FileIndex& index, int fd, const QByteArray& section, const QByteArray& key,
               const QByteArray& value)
{
    struct stat info;
    if (fstat(fd, &info) != 0) // openLog made sure that it is a regular file
        return errno;
    DescriptorAccess file(fd);
    if (!(index.identity == identityOf(info))) {
        if (const int error = index.sections.rebuild(file, info.st_size))
            return error;
    }
    const auto view = [](const QByteArray& bytes) {
        return std::string_view(bytes.constData(), size_t(bytes.size()));
    };
    if (const int error =
            index.sections.write(file, info.st_size, view(section), view(key), view(value)))
        return error;
    if (fstat(fd, &info) != 0)
        return errno;
    index.identity = identityOf(info);
    return 0;
}

} // namespace

QString escapeIniKey(const QString& key)
{
    return decodePath(escaped(key, LogTextPart::Key));
}

QString escapeIniValue(const QString& value)
{
    return decodePath(escaped(value, LogTextPart::Value));
}

QString escapeLoggedName(const QString& name)
{
    return decodePath(escaped(name, LogTextPart::Name));
}

struct IniLogWriter::Indexes {
    QHash<QString, FileIndex> byPath;
};

IniLogWriter::IniLogWriter() : m_indexes(std::make_unique<Indexes>()) {}

IniLogWriter::~IniLogWriter() = default;

bool IniLogWriter::write(const QString& path, const QString& section, const QString& key,
                         const QString& value)
{
    m_error = 0;
    Descriptor fd = openLog(path, &m_error);
    if (!fd.isOpen())
        return false;
    m_error = writeValue(m_indexes->byPath[path], fd.get(), escaped(section, LogTextPart::Value),
                         escaped(key, LogTextPart::Key), escaped(value, LogTextPart::Value));
    // A close can report a write error that the writes did not.
    if (const int closed = fd.reset(); closed != 0 && m_error == 0)
        m_error = closed;
    if (m_error != 0)
        m_indexes->byPath.remove(path);
    return m_error == 0;
}

} // namespace platform
