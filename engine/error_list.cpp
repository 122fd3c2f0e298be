// The error list's texts, the error log, and the system texts.
#include "engine/copy_engine.h"

#include "engine/ascii_text.h"
#include "engine/copy_engine_state.h"
#include "engine/copy_file_system.h"
#include "engine/error_log_file.h"
#include "engine/folder_names.h"
#include "engine/local_time.h"
#include "engine/name_escaping.h"
#include "engine/name_text.h"
#include "engine/system_error_texts.h"
#include "engine/wildcard_pattern.h"

#include <string_view>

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

constexpr std::size_t kMarkerLength = 6;

// An entry holds the reason (the system's one-line text with its line
// break, or nothing when there is no text), the marker and the path as the
// system gave it: the marker is the first one at the start of a line.
std::size_t markerStart(std::string_view entry)
{
    for (std::size_t at = 0; at + kMarkerLength <= entry.size(); ++at) {
        if (at > 0 && entry[at - 1] != '\n')
            continue;
        for (const FailureText& texts : kFailureTexts) {
            if (entry.substr(at, kMarkerLength) == texts.marker)
                return at;
        }
    }
    return std::string_view::npos;
}

} // namespace

std::string CopyEngine::errorReport() const
{
    if (d->errors.count == 0)
        return {};
    std::string text;
    // A name that is not valid UTF-8 is shown with its odd bytes as \xHH.
    for (const ListRecord& entry : d->errors.records)
        text += '\n' + displayedText(entry.failure());
    return text;
}

std::string CopyEngine::errorReportAsLogged() const
{
    if (d->errors.count == 0)
        return {};
    std::string text;
    for (const ListRecord& entry : d->errors.records) {
        const std::string_view whole = entry.failure();
        const std::size_t marker = markerStart(whole);
        text += '\n';
        if (marker == std::string_view::npos) { // no entry of recordFailure: all of it as a name
            text += escapedLogText(whole, LogTextPart::Name);
            continue;
        }
        const std::string_view reason = trimmedBlanks(whole.substr(0, marker));
        if (!reason.empty()) {
            text += reason;
            text += ' ';
        }
        text += whole.substr(marker, kMarkerLength);
        text += escapedLogText(whole.substr(marker + kMarkerLength), LogTextPart::Name);
    }
    return text;
}

std::int32_t CopyEngine::deletionFailureCount() const
{
    if (d->errors.count == 0)
        return 0;
    const std::string_view deletion = kFailureTexts[static_cast<int>(FailureKind::Deletion)].marker;
    std::int32_t deletions = 0;
    for (const ListRecord& entry : d->errors.records) {
        const std::string_view whole = entry.failure();
        const std::size_t marker = markerStart(whole);
        if (marker != std::string_view::npos && whole.substr(marker, kMarkerLength) == deletion)
            ++deletions;
    }
    return deletions;
}

int CopyEngine::logWriteError() const
{
    return d->logWriteError;
}

void CopyEngine::recordFailure(FailureKind kind, const std::filesystem::path& path,
                               SystemError error)
{
    d->lastError = error.code();
    const FailureText& texts = kFailureTexts[static_cast<int>(kind)];
    const std::string pathText = textOfPath(path);
    ListRecord entry;
    // The path's bytes as the system gave them: each report writes it in
    // its own way.
    entry.setFailure(errorText(error.code()) + texts.marker + pathText);
    d->errors.records.push_back(std::move(entry));

    // A log line that cannot be written is dropped; the entry stands, and
    // the run tells why its first dropped line was not written.
    const SystemError written = d->system.errorLog().write(
        d->logPath, texts.section + logStamp(d->now()), pathText, texts.value);
    if (written.failed() && d->logWriteError == 0)
        d->logWriteError = written.code();
}

std::string CopyEngine::errorText(std::int32_t code) const
{
    const int reason = code == 0 ? d->lastError : code;
    std::string text(ownErrorText(reason));
    if (text.empty())
        text = d->system.errorTexts().message(reason);
    return text.empty() ? text : text + '\n';
}

bool CopyEngine::pathExists(const std::filesystem::path& path) const
{
    const std::string whole = textOfPath(path);
    if (whole.empty())
        return false;
    // The last part may hold wildcards; the folder before it may not.
    const SearchPattern split = splitSearchPattern(whole);
    if (!hasWildcard(split.namePattern))
        return d->system.files().entryExists(path);
    if (hasWildcard(split.folder))
        return false;
    FolderNames names;
    return !d->system.files().readNames(pathOfText(split.folder), names).failed() &&
           names.anyMatches(WildcardPattern(split.namePattern));
}
