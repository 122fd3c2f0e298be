/*
 * Sets one key in one section of an INI file, in place. writeIniValue() opens the file, and
 * writeValue() compares its identity with the one cached for the path, scanning the file again
 * when they differ. The line then replaces the key's old one, joins the end of its section, or is
 * appended under a new header. Afterwards the cached offsets are moved along and the new identity
 * stored, so that the next write needs no scan. The cache is shared by the whole process and has
 * no lock, so calls must not overlap.
 */
#include "platform/ini_log_writer.h"

#include "platform/stat_identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>

namespace platform
{
namespace
{

// For "[a]", "k=1", a blank line and "[b]", each ended by one newline, the first section has
// headerStart 0, headerEnd 4 and contentEnd 8, while "[b]" starts at 9. A new key goes in at 8,
// ahead of the blank line.
struct Section {
    qint64 headerStart; // offset of the "[" line
    qint64 headerEnd;   // offset just after the header line
    qint64 contentEnd;  // offset just after the section's last non-blank line
};

// What one file's sections look like, valid while the file has the
// identity we last saw.
struct FileIndex {
    FileIdentity identity;
    bool endsWithNewline = true;
    std::vector<Section> sections;
    QHash<QString, int> byName; // case-folded name -> first section of that name
};

QHash<QString, FileIndex>& indexes()
{
    static QHash<QString, FileIndex> all;
    return all;
}

QString foldedName(QByteArrayView name)
{
    return QString::fromLocal8Bit(name.trimmed()).toCaseFolded();
}

// The section name of a header line, or null when the line is none.
bool headerName(QByteArrayView line, QByteArrayView* name)
{
    line = line.trimmed();
    if (!line.startsWith('['))
        return false;
    // The last "]" ends the name, so "[a]b]" is named "a]b"; without any "]" the rest of the line
    // is the name.
    const qsizetype close = line.lastIndexOf(']');
    *name = close > 0 ? line.sliced(1, close - 1) : line.sliced(1);
    return true;
}

bool readAt(int fd, qint64 offset, qint64 length, QByteArray* data)
{
    data->resize(length);
    qint64 done = 0;
    while (done < length) {
        const ssize_t got =
            pread(fd, data->data() + done, static_cast<size_t>(length - done), offset + done);
        if (got < 0 && errno == EINTR)
            continue;
        // Reaching the end of the file early counts as failure, so a file that shrank meanwhile is
        // not indexed from half-filled data.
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
            pwrite(fd, data.data() + done, static_cast<size_t>(data.size() - done), offset + done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += put;
    }
    return true;
}

// Reads the whole file once, in chunks, and notes where each section is.
bool buildIndex(int fd, qint64 size, FileIndex* index)
{
    index->sections.clear();
    index->byName.clear();
    index->endsWithNewline = true;
    QByteArray pending; // an unfinished line carried over between chunks
    qint64 pendingStart = 0;
    QByteArray chunk;
    constexpr qint64 kChunk = 1 << 20;
    auto takeLine = [&](QByteArrayView line, qint64 start, qint64 end) {
        QByteArrayView name;
        if (headerName(line, &name)) {
            const QString folded = foldedName(name);
            if (!index->byName.contains(folded))
                index->byName.insert(folded, int(index->sections.size()));
            // contentEnd starts at the end of the header, so a section without content takes its
            // first key right below it.
            index->sections.push_back({start, end, end});
        } else if (!index->sections.empty() && !line.trimmed().isEmpty()) {
            // Blank lines do not move contentEnd, and lines before the first header belong to no
            // section.
            index->sections.back().contentEnd = end;
        }
    };
    for (qint64 offset = 0; offset < size; offset += kChunk) {
        if (!readAt(fd, offset, qMin(kChunk, size - offset), &chunk))
            return false;
        qsizetype from = 0;
        for (;;) {
            const qsizetype newline = chunk.indexOf('\n', from);
            if (newline < 0)
                break;
            const qint64 lineEnd = offset + newline + 1;
            if (pending.isEmpty()) {
                takeLine(QByteArrayView(chunk).sliced(from, newline - from), offset + from,
                         lineEnd);
            } else {
                pending.append(QByteArrayView(chunk).sliced(from, newline - from));
                takeLine(pending, pendingStart, lineEnd);
                pending.clear();
            }
            from = newline + 1;
        }
        if (from < chunk.size()) {
            // A line that spans several chunks keeps the offset where it began. One that starts at
            // 1048570 and has its newline at index 3 of the second chunk is passed on as 1048570
            // to 1048580.
            if (pending.isEmpty())
                pendingStart = offset + from;
            pending.append(QByteArrayView(chunk).sliced(from));
        }
    }
    if (!pending.isEmpty()) {
        index->endsWithNewline = false;
        takeLine(pending, pendingStart, size);
    }
    return true;
}

QByteArray escaped(const QString& text, bool isKey)
{
    QByteArray out;
    const QByteArray raw = text.toLocal8Bit();
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        const bool edge = i == 0 || i == raw.size() - 1;
        // Control characters are escaped because a newline in a value would break the line in two.
        // In a key, "=" would end it early, a leading "[" would look like a header, and findKey()
        // would trim spaces at the edges. The key "a=b" becomes "a\x3Db", while a value keeps its
        // "=".
        const bool special = c < 0x20 || c == 0x7f || c == '\\' ||
                             (isKey && (c == '=' || (i == 0 && (c == '[' || c == ';')))) ||
                             (isKey && edge && c == ' ');
        if (c == '\\') {
            out.append("\\\\");
        } else if (special) {
            out.append("\\x");
            out.append(QByteArray::number(c, 16).rightJustified(2, '0').toUpper());
        } else {
            out.append(char(c));
        }
    }
    return out;
}

// Replaces the bytes [from, to) of the file with insert and moves the rest
// of the file behind it.
bool splice(int fd, qint64 fileSize, qint64 from, qint64 to, QByteArrayView insert)
{
    // The tail must be in memory before anything is written, since the new text may overlap it.
    QByteArray tail;
    if (to < fileSize && !readAt(fd, to, fileSize - to, &tail))
        return false;
    QByteArray block = insert.toByteArray() + tail;
    if (!writeAt(fd, from, block))
        return false;
    const qint64 newSize = from + block.size();
    // Cuts off old bytes left behind when the file got shorter. With 10 bytes, replacing 4 to 8 by
    // 2 bytes writes 4 bytes from offset 4 and truncates to 8.
    return newSize >= fileSize || ftruncate(fd, newSize) == 0;
}

// Where key stands inside the section: the line's start and end, or false.
bool findKey(int fd, const Section& section, QByteArrayView key, qint64* lineStart, qint64* lineEnd)
{
    QByteArray body;
    if (!readAt(fd, section.headerEnd, section.contentEnd - section.headerEnd, &body))
        return false;
    qsizetype from = 0;
    while (from < body.size()) {
        qsizetype newline = body.indexOf('\n', from);
        const qsizetype end = newline < 0 ? body.size() : newline + 1;
        QByteArrayView line =
            QByteArrayView(body).sliced(from, (newline < 0 ? body.size() : newline) - from);
        const qsizetype equals = line.indexOf('=');
        // key must come in its escaped form. It is compared byte for byte, so case counts here,
        // unlike in section names, and the first match wins.
        if (equals >= 0 && line.first(equals).trimmed() == key) {
            *lineStart = section.headerEnd + from;
            *lineEnd = section.headerEnd + end;
            return true;
        }
        from = end;
    }
    return false;
}

bool openLog(const QString& path, int* fd)
{
    const QByteArray name = QFile::encodeName(path);
    *fd = open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // With O_CREAT, ENOENT points to a missing folder, so the folders are made and the open is
    // tried once more.
    if (*fd < 0 && errno == ENOENT && QDir().mkpath(QFileInfo(path).absolutePath()))
        *fd = open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    return *fd >= 0;
}

bool writeValue(int fd, const QString& path, const QString& section, const QByteArray& key,
                const QByteArray& value)
{
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    FileIndex& index = indexes()[path];
    // An equal identity means the cached offsets still fit the file; any other writer's change
    // forces a new scan.
    if (!(index.identity == identityOf(info)) && !buildIndex(fd, info.st_size, &index))
        return false;
    const qint64 size = info.st_size;
    const QByteArray line = key + '=' + value + '\n';

    const auto found = index.byName.constFind(section.toCaseFolded());
    if (found == index.byName.constEnd()) {
        // A file whose last line is unfinished needs a newline first, or the header would be glued
        // to that line. If it is 7 bytes long, the header "[b]" starts at 8 and ends at 12.
        QByteArray block = index.endsWithNewline ? QByteArray() : QByteArray("\n");
        const qint64 headerStart = size + block.size();
        block += '[' + escaped(section, false) + "]\n";
        const qint64 headerEnd = size + block.size();
        block += line;
        if (!writeAt(fd, size, block))
            return false;
        index.byName.insert(section.toCaseFolded(), int(index.sections.size()));
        index.sections.push_back({headerStart, headerEnd, size + block.size()});
    } else {
        const int at = found.value();
        Section& target = index.sections[size_t(at)];
        // An empty range at the end of the content means plain insertion; findKey() widens it to
        // the old line when the key exists.
        qint64 from = target.contentEnd;
        qint64 to = target.contentEnd;
        QByteArray insert = line;
        qint64 lineStart = 0;
        qint64 lineEnd = 0;
        if (findKey(fd, target, key, &lineStart, &lineEnd)) {
            from = lineStart;
            to = lineEnd;
        } else if (to == size && !index.endsWithNewline) {
            // The section's last line ends the file without a newline, so the new key must start a
            // line of its own.
            insert.prepend('\n');
        }
        if (!splice(fd, size, from, to, insert))
            return false;
        // Replacing "k=1" by "k=123" gives a shift of 2. Sections further down move by it, those
        // above stay, and the positions held in byName remain valid because no section is added
        // here.
        const qint64 shift = insert.size() - (to - from);
        if (to == target.contentEnd)
            target.contentEnd = from + insert.size();
        else
            target.contentEnd += shift;
        for (size_t i = size_t(at) + 1; i < index.sections.size(); ++i) {
            index.sections[i].headerStart += shift;
            index.sections[i].headerEnd += shift;
            index.sections[i].contentEnd += shift;
        }
        // The inserted text ends in a newline and is now the end of the file.
        if (to == size)
            index.endsWithNewline = true;
    }
    // The write itself changed the size and times, so the identity is taken again; with the old
    // one the next call would scan the whole file.
    if (fstat(fd, &info) != 0)
        return false;
    index.identity = identityOf(info);
    return true;
}

} // namespace

QString escapeIniKey(const QString& key)
{
    return QString::fromLocal8Bit(escaped(key, true));
}

QString escapeIniValue(const QString& value)
{
    return QString::fromLocal8Bit(escaped(value, false));
}

bool writeIniValue(const QString& path, const QString& section, const QString& key,
                   const QString& value)
{
    int fd = -1;
    if (!openLog(path, &fd))
        return false;
    const bool written = writeValue(fd, path, section, escaped(key, true), escaped(value, false));
    close(fd);
    // After a failure the file may be partly written and the offsets no longer fit, so the next
    // call has to build the index afresh.
    if (!written)
        indexes().remove(path);
    return written;
}

} // namespace platform
