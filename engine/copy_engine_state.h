#pragma once

#include "engine/copy_engine.h"
#include "engine/record_list.h"
#include "platform/linux/ini_log_writer.h"

#include <QDateTime>
#include <QString>

#include <functional>

struct CopyEngine::State {
    bool running = false;
    QString sourceFolder;
    QString backupFolder;
    qint16 backupSwitch = 0;
    RecordList files;
    RecordList destinations;
    RecordList extensions;
    RecordList errors;

    WriterCheck* writerCheck = nullptr;
    qint32 waiting = 0;      // files the last run left for a later one
    qint32 beingWritten = 0; // of them, those a writer is at work on
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    QString logPathOverride;
    QString logPath; // fixed at the start of each run
    platform::IniLogWriter log;
    int lastError = 0; // the reason of the failure recorded last
    // Why the first log line of the run that failed was not written (0: none).
    int logWriteError = 0;
};

// The case-insensitive comparison the engine uses for folders and
// extensions.
inline bool sameTextIgnoringCase(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}
