#pragma once

#include "engine/copy_system.h"
#include "engine/local_clock.h"
#include "engine/record_list.h"
#include "engine/run_progress_board.h"
#include "engine/system_error.h"

#include <cstdint>
#include <filesystem>

class WriterCheck;

// What a CopyEngine holds: its configuration, its lists and the state of
// the run under way.
struct CopyEngineState {
    explicit CopyEngineState(CopySystem& copySystem) : system(copySystem) {}

    CopySystem& system;
    std::filesystem::path sourceFolder;
    std::filesystem::path backupFolder;
    std::int16_t backupSwitch = 0;
    RecordList files;
    RecordList destinations;
    RecordList extensions;
    RecordList errors;

    WriterCheck* writerCheck = nullptr;
    std::int32_t waiting = 0;      // files the last run left for a later one
    std::int32_t beingWritten = 0; // of them, those a writer is at work on
    RunProgressBoard progress;     // where the run under way stands
    std::filesystem::path logPathOverride;
    std::filesystem::path logPath; // fixed at the start of each run
    int lastError = 0;             // the reason of the failure recorded last
    // Why the first log line of the run that failed was not written (0: none).
    int logWriteError = 0;

    // The clock that stamps the error log's sections and tells the age of
    // temporary files that killed copies left (local time).
    LocalTime now() const { return system.clock().now(); }
};
