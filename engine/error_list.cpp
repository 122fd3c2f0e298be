// The error list's texts, the error log, and the system texts.
#include "engine/copy_engine.h"

#include "engine/copy_engine_state.h"
#include "platform/file_search.h"
#include "platform/ini_log_writer.h"
#include "platform/system_error.h"

namespace
{

struct FailureText {
    const char* marker;
    const char* section;
};

// Destination first, then backup, as CopyEngine::FailureKind orders them.
constexpr FailureText kFailureTexts[] = {
    {"- W - ", "WHERE - "},
    {"- B - ", "BACKUP - "},
};

const QString kLogValue = QStringLiteral("wasn't copy");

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
    const FailureText& texts = kFailureTexts[static_cast<int>(kind)];
    ListRecord entry;
    entry.setFile(errorText(code) + QLatin1String(texts.marker) + path);
    d->errors.records.push_back(std::move(entry));

    const QString stamp = d->clock().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    // A log line that cannot be written is dropped; the entry stands.
    platform::writeIniValue(d->logPath, QLatin1String(texts.section) + stamp, path, kLogValue);
}

QString CopyEngine::errorText(qint32 ves) const
{
    return platform::errorText(ves == 0 ? platform::lastError() : ves);
}

bool CopyEngine::pathExists(const QString& feName) const
{
    return platform::pathExists(feName) ? true : false;
}
