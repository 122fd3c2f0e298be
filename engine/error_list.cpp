// The error list's texts, the error log, and the system texts.
#include "engine/copy_engine.h"

#include "engine/copy_engine_state.h"
#include "platform/file_search.h"
#include "platform/ini_log_writer.h"
#include "platform/path_codec.h"
#include "platform/system_error.h"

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

} // namespace

QString CopyEngine::errorReport() const
{
    if (d->errors.count == 0)
        return {};
    QString text;
    for (const ListRecord& entry : d->errors.records)
        text += QLatin1Char('\n') + entry.file();
    return text;
}

void CopyEngine::recordFailure(FailureKind kind, const QString& path, qint32 code)
{
    d->lastError = code;
    const FailureText& texts = kFailureTexts[static_cast<int>(kind)];
    ListRecord entry;
    // A name that is not valid UTF-8 is shown with its odd bytes as \xHH.
    entry.setFile(errorText(code) + QLatin1String(texts.marker) + platform::displayPath(path));
    d->errors.records.push_back(std::move(entry));

    const QString stamp = d->clock().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    // A log line that cannot be written is dropped; the entry stands.
    d->log.write(d->logPath, QLatin1String(texts.section) + stamp, path,
                 QLatin1String(texts.value));
}

QString CopyEngine::errorText(qint32 ves) const
{
    return platform::errorText(ves == 0 ? d->lastError : ves);
}

bool CopyEngine::pathExists(const QString& feName) const
{
    return platform::pathExists(feName) ? true : false;
}
