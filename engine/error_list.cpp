// The error list's texts, the error log, and the system texts.
#include "engine/copy_engine.h"

#include "engine/copy_engine_state.h"
#include "platform/linux/file_search.h"
#include "platform/linux/ini_log_writer.h"
#include "platform/linux/path_codec.h"
#include "platform/linux/system_error.h"

namespace
{

struct FailureText {
    const char* marker;  // between reason and path in the error entry
    const char* section; // the log section's name, before the stamp
    const char* value;   // the log line's value; its key is the path
};

// In the order of CopyEngine::FailureKind: a destination copy, a backup copy
// (both keyed by the copy's path), a source file that could not be deleted
// (keyed by the source path), and a search of the source folder that could
// not be made (keyed by the folder or the search pattern).
constexpr FailureText kFailureTexts[] = {
    {"- W - ", "WHERE - ", "wasn't copy"},
    {"- B - ", "BACKUP - ", "wasn't copy"},
    {"- D - ", "DELETE - ", "wasn't deleted"},
    {"- L - ", "LIST - ", "wasn't listed"},
};

constexpr qsizetype kMarkerLength = 6;

// An entry holds the reason (the system's one-line text with its line
// break, or nothing when there is no text), the marker and the path as the
// system gave it: the marker is the first one at the start of a line.
qsizetype markerStart(const QString& entry)
{
    for (qsizetype at = 0; at + kMarkerLength <= entry.size(); ++at) {
        if (at > 0 && entry[at - 1] != QLatin1Char('\n'))
            continue;
        for (const FailureText& texts : kFailureTexts) {
            if (QStringView(entry).sliced(at, kMarkerLength) == QLatin1String(texts.marker))
                return at;
        }
    }
    return -1;
}

// A recorded failure as text: its path's odd bytes decoded as the codec
// keeps them.
QString failureText(const ListRecord& entry)
{
    return platform::textFromNameBytes(entry.failure());
}

} // namespace

std::string CopyEngine::errorReport() const
{
    if (d->errors.count == 0)
        return {};
    QString text;
    // A name that is not valid UTF-8 is shown with its odd bytes as \xHH.
    for (const ListRecord& entry : d->errors.records)
        text += QLatin1Char('\n') + platform::displayPath(failureText(entry));
    return text.toStdString();
}

std::string CopyEngine::errorReportAsLogged() const
{
    if (d->errors.count == 0)
        return {};
    QString text;
    for (const ListRecord& entry : d->errors.records) {
        const QString whole = failureText(entry);
        const qsizetype marker = markerStart(whole);
        text += QLatin1Char('\n');
        if (marker < 0) { // no entry of recordFailure: all of it as a name
            text += platform::escapeLoggedName(whole);
            continue;
        }
        const QString reason = whole.first(marker).trimmed();
        if (!reason.isEmpty())
            text += reason + QLatin1Char(' ');
        text += whole.sliced(marker, kMarkerLength) +
                platform::escapeLoggedName(whole.sliced(marker + kMarkerLength));
    }
    return text.toStdString();
}

std::int32_t CopyEngine::deletionFailureCount() const
{
    if (d->errors.count == 0)
        return 0;
    const QLatin1String deletion(kFailureTexts[static_cast<int>(FailureKind::Deletion)].marker);
    std::int32_t deletions = 0;
    for (const ListRecord& entry : d->errors.records) {
        const QString whole = failureText(entry);
        const qsizetype marker = markerStart(whole);
        if (marker >= 0 && QStringView(whole).sliced(marker, kMarkerLength) == deletion)
            ++deletions;
    }
    return deletions;
}

int CopyEngine::logWriteError() const
{
    return d->logWriteError;
}

void CopyEngine::recordFailure(FailureKind kind, const std::filesystem::path& path,
                               std::int32_t code)
{
    d->lastError = code;
    const FailureText& texts = kFailureTexts[static_cast<int>(kind)];
    ListRecord entry;
    // The path's bytes as the system gave them: each report writes it in
    // its own way.
    entry.setFailure(errorText(code) + texts.marker + path.native());
    d->errors.records.push_back(std::move(entry));

    const QString stamp = QString::fromStdString(logStamp(d->clock()));
    // A log line that cannot be written is dropped; the entry stands, and
    // the run tells why its first dropped line was not written.
    if (!d->log.write(platform::textFromPath(d->logPath), QLatin1String(texts.section) + stamp,
                      platform::textFromPath(path), QLatin1String(texts.value)) &&
        d->logWriteError == 0)
        d->logWriteError = d->log.error();
}

std::string CopyEngine::errorText(std::int32_t code) const
{
    return platform::errorText(code == 0 ? d->lastError : code).toStdString();
}

bool CopyEngine::pathExists(const std::filesystem::path& path) const
{
    return platform::pathExists(platform::textFromPath(path)) ? true : false;
}
