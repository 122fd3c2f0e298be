#pragma once

#include "platform/linux/file_identity.h"

#include <filesystem>

namespace platform
{

// A read lease on an open file: while it is held, the kernel tells us when
// another program opens the file for writing (the opener waits until the
// lease is given up), and taking it fails while any program has the file
// open for writing.
//
// The kernel signals a lease break to the holder; this program routes that
// signal to a handler of its own, so that a break can never end the
// process.
enum class LeaseResult {
    Held,
    OpenForWriting,
    Unavailable, // the file system or the file's owner does not allow it
};

// fd must be open read-only.
LeaseResult takeReadLease(int fd);
// Whether another program asked for the file since the lease was taken.
bool readLeaseBroken(int fd);
void releaseReadLease(int fd);
// Asks the kernel once whether a program has the regular file at path open
// for writing: opens it read-only (not following a link, never waiting),
// takes the lease and gives it up at once. Held: nobody writes it now.
// Unavailable also when it is no regular file or cannot be opened. opened,
// when given, gets the file that was asked about.
LeaseResult askReadLease(const std::filesystem::path& path, FileIdentity* opened = nullptr);
// Counts the lease breaks the kernel has signalled to this process; a copy
// compares it between chunks to give up early, so a program that wants to
// write the file does not wait for the whole copy.
unsigned leaseBreakCount();

} // namespace platform
