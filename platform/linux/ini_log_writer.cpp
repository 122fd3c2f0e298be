#include "platform/linux/ini_log_writer.h"

#include "engine/name_escaping.h"
#include "platform/linux/descriptor.h"
#include "platform/linux/make_folders.h"
#include "platform/linux/path_codec.h"
#include "platform/linux/system_error.h"

#include "platform/linux/stat_identity.h"

#include <QHash>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform
{
namespace
{

// Where one section header stands. A section's body runs from its header's
// end to the next header (or the end of the file).
struct Section {
    qint64 headerStart;
    qint64 headerEnd;
};

// What one file's sections look like, valid while the file has the
// identity we last saw. Only offsets and name hashes are kept, so indexing
// a big log costs one pass over it and little memory.
struct FileIndex {
    FileIdentity identity;
    bool endsWithNewline = true;
    qint64 size = 0;
    std::vector<Section> sections;
    std::vector<quint32> hashes; // name hash of each section, scanned compactly
    // Sections already looked up, by ASCII-folded name: the first section
    // of a name never changes while sections are only added at the end.
    QHash<QByteArray, size_t> found;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The name of a header line ("[name]", blanks around it allowed).
QByteArrayView headerName(QByteArrayView line)
{
    line = line.trimmed();
    if (!line.startsWith('['))
        return {};
    const qsizetype close = line.lastIndexOf(']');
    return (close > 0 ? line.sliced(1, close - 1) : line.sliced(1)).trimmed();
}

// Section names match without regard to case: letters of the name are
// compared ASCII-case-folded (this program's own section names are ASCII).
char folded(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

quint32 nameHash(QByteArrayView name)
{
    quint32 hash = 2166136261u;
    for (const char c : name)
        hash = (hash ^ quint8(folded(c))) * 16777619u;
    return hash;
}

bool sameName(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (folded(a[i]) != folded(b[i]))
            return false;
    }
    return true;
}

bool readAt(int fd, qint64 offset, qint64 length, QByteArray* data)
{
    data->resize(length);
    qint64 done = 0;
    while (done < length) {
        const ssize_t got = pread(fd, data->data() + done, size_t(length - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got == 0)
            errno = EIO; // the file shrank under us: no system error to tell
        if (got <= 0)
            return false;
        done += got;
    }
    return true;
}

bool writeAt(int fd, qint64 offset, QByteArrayView data)
{
    qint64 done = 0;
    while (done < data.size()) {
        const ssize_t put =
            pwrite(fd, data.data() + done, size_t(data.size() - done), offset + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put == 0)
            errno = EIO;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// Reads the file once, in chunks, and notes where each header is. Only
// the "[" characters are looked at closely, so the pass runs at about the
// speed of reading the file.
bool buildIndex(int fd, qint64 size, FileIndex* index)
{
    index->sections.clear();
    index->hashes.clear();
    index->found.clear();
    index->size = size;
    constexpr qint64 kChunk = 1 << 20;
    QByteArray buffer;
    buffer.reserve(2 * kChunk); // reused for every chunk
    qint64 bufferStart = 0;     // file offset of buffer[0], always a line start
    for (qint64 offset = 0; offset < size || !buffer.isEmpty();) {
        const bool last = offset >= size;
        if (!last) {
            // Read straight behind the carried-over partial line.
            const qsizetype carried = buffer.size();
            const qint64 length = qMin(kChunk, size - offset);
            buffer.resize(carried + length);
            qint64 done = 0;
            while (done < length) {
                const ssize_t got =
                    pread(fd, buffer.data() + carried + done, size_t(length - done), offset + done);
                if (got < 0 && errno == EINTR)
                    continue;
                if (got == 0)
                    errno = EIO;
                if (got <= 0)
                    return false;
                done += got;
            }
            offset += length;
        }
        // Complete lines only, unless the file ends here.
        qsizetype complete = buffer.lastIndexOf('\n') + 1;
        if (last)
            complete = buffer.size();
        const char* data = buffer.constData();
        for (qsizetype at = 0; at < complete;) {
            const void* hit = std::memchr(data + at, '[', size_t(complete - at));
            if (hit == nullptr)
                break;
            const qsizetype bracket = static_cast<const char*>(hit) - data;
            qsizetype lineStart = bracket;
            while (lineStart > 0 && (data[lineStart - 1] == ' ' || data[lineStart - 1] == '\t'))
                --lineStart;
            const void* newline = std::memchr(data + bracket, '\n', size_t(complete - bracket));
            const qsizetype lineEnd =
                newline ? static_cast<const char*>(newline) - data + 1 : complete;
            if (lineStart == 0 || data[lineStart - 1] == '\n') {
                const QByteArrayView line(data + lineStart, lineEnd - lineStart);
                const quint32 hash = nameHash(headerName(line));
                index->hashes.push_back(hash);
                index->sections.push_back({bufferStart + lineStart, bufferStart + lineEnd});
            }
            at = lineEnd;
        }
        if (last)
            index->endsWithNewline = buffer.isEmpty() || buffer.endsWith('\n');
        buffer.remove(0, complete);
        bufferStart += complete;
        if (last)
            break;
    }
    if (size == 0)
        index->endsWithNewline = true;
    return true;
}

QByteArray foldedName(QByteArrayView name)
{
    QByteArray out(name.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < name.size(); ++i)
        out[i] = folded(name[i]);
    return out;
}

// The first section named name, or -1.
qsizetype findSection(int fd, FileIndex& index, QByteArrayView name)
{
    const QByteArray key = foldedName(name);
    if (const auto known = index.found.constFind(key); known != index.found.constEnd())
        return qsizetype(known.value());
    const quint32 hash = nameHash(name);
    QByteArray line;
    for (size_t i = 0; i < index.hashes.size(); ++i) {
        if (index.hashes[i] != hash)
            continue;
        const Section& section = index.sections[i];
        if (!readAt(fd, section.headerStart, section.headerEnd - section.headerStart, &line))
            return -1;
        if (sameName(headerName(line), name)) {
            index.found.insert(key, i);
            return qsizetype(i);
        }
    }
    return -1;
}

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

// Replaces the bytes [from, to) of the file with insert and moves the rest
// of the file behind it.
bool splice(int fd, qint64 fileSize, qint64 from, qint64 to, QByteArrayView insert)
{
    QByteArray tail;
    if (to < fileSize && !readAt(fd, to, fileSize - to, &tail))
        return false;
    const QByteArray block = insert.toByteArray() + tail;
    if (!writeAt(fd, from, block))
        return false;
    const qint64 newSize = from + block.size();
    return newSize >= fileSize || ftruncate(fd, newSize) == 0;
}

// Where to write key into a section's body: the line that holds the key,
// or the empty span just after the body's last non-blank line.
void placeInBody(QByteArrayView body, qint64 bodyStart, QByteArrayView key, qint64* from,
                 qint64* to)
{
    qint64 contentEnd = 0;
    qsizetype at = 0;
    while (at < body.size()) {
        const qsizetype newline = body.indexOf('\n', at);
        const qsizetype end = newline < 0 ? body.size() : newline + 1;
        const QByteArrayView line = body.sliced(at, (newline < 0 ? body.size() : newline) - at);
        const qsizetype equals = line.indexOf('=');
        if (equals >= 0 && line.first(equals).trimmed() == key) {
            *from = bodyStart + at;
            *to = bodyStart + end;
            return;
        }
        for (const char c : line) {
            if (!isBlank(c)) {
                contentEnd = end;
                break;
            }
        }
        at = end;
    }
    *from = *to = bodyStart + contentEnd;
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

bool writeValue(QHash<QString, FileIndex>& indexes, int fd, const QString& path,
                const QByteArray& section, const QByteArray& key, const QByteArray& value)
{
    struct stat info;
    if (fstat(fd, &info) != 0) // openLog made sure that it is a regular file
        return false;
    FileIndex& index = indexes[path];
    if (!(index.identity == identityOf(info)) && !buildIndex(fd, info.st_size, &index))
        return false;
    const qint64 size = info.st_size;
    const QByteArray line = key + '=' + value + '\n';

    const qsizetype found = findSection(fd, index, section);
    if (found < 0) {
        QByteArray block = index.endsWithNewline ? QByteArray() : QByteArray("\n");
        const qint64 headerStart = size + block.size();
        block += '[' + section + "]\n";
        const qint64 headerEnd = size + block.size();
        block += line;
        if (!writeAt(fd, size, block))
            return false;
        index.endsWithNewline = true;
        const quint32 hash = nameHash(section);
        index.found.insert(foldedName(section), index.sections.size());
        index.hashes.push_back(hash);
        index.sections.push_back({headerStart, headerEnd});
    } else {
        const Section& target = index.sections[size_t(found)];
        const qint64 bodyEnd = size_t(found) + 1 < index.sections.size()
                                   ? index.sections[size_t(found) + 1].headerStart
                                   : size;
        QByteArray body;
        if (!readAt(fd, target.headerEnd, bodyEnd - target.headerEnd, &body))
            return false;
        qint64 from = 0;
        qint64 to = 0;
        placeInBody(body, target.headerEnd, key, &from, &to);
        QByteArray insert = line;
        // A last line without its line break gets one first.
        if (from == to && from > target.headerEnd && from == size && !index.endsWithNewline)
            insert.prepend('\n');
        if (!splice(fd, size, from, to, insert))
            return false;
        const qint64 shift = insert.size() - (to - from);
        for (size_t i = size_t(found) + 1; i < index.sections.size(); ++i) {
            index.sections[i].headerStart += shift;
            index.sections[i].headerEnd += shift;
        }
        if (to == size)
            index.endsWithNewline = true;
    }
    if (fstat(fd, &info) != 0)
        return false;
    index.identity = identityOf(info);
    index.size = info.st_size;
    return true;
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
    if (!writeValue(m_indexes->byPath, fd.get(), path, escaped(section, LogTextPart::Value),
                    escaped(key, LogTextPart::Key), escaped(value, LogTextPart::Value)))
        m_error = errno != 0 ? errno : EIO;
    // A close can report a write error that the writes did not.
    if (const int closed = fd.reset(); closed != 0 && m_error == 0)
        m_error = closed;
    if (m_error != 0)
        m_indexes->byPath.remove(path);
    return m_error == 0;
}

} // namespace platform
