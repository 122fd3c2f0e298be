#pragma once

#include "engine/file_identity.h"

#include <filesystem>

// Whether a file of the source folder is ready to move, asked by the copy
// run before a file's first copy and again before its delete.
enum class SourceReadiness {
    Ready,
    // A writer may still be at work on it.
    BeingWritten,
    // It changed too recently: a writer that closes between chunks may
    // reopen it, so it waits until it has been quiet for a while.
    NotQuietYet,
};

class WriterCheck
{
public:
    virtual ~WriterCheck() = default;
    // path: the file's absolute path; seen: the file as the run opened it;
    // leaseHeld: the run holds a read lease on it, the kernel's own word that
    // no process of any user has it open for writing or mapped writable.
    // A file that is not Ready is remembered, so that its move can be tried
    // again once it is.
    virtual SourceReadiness readiness(const std::filesystem::path& path, const FileIdentity& seen,
                                      bool leaseHeld) = 0;
    // A file the kernel showed being written: its lease was refused, or a
    // writer opened it while the run held the lease. Remembered as held.
    virtual void noteBeingWritten(const std::filesystem::path& path) = 0;
};
