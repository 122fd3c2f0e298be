#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The temporary files that copies make beside their targets: their names,
// the same on every system, so that each edition knows the files the
// other's killed copies left on a shared folder (".pelorix-", a number in
// base 36, at most 13 digits in lower case, and ".tmp"), and the rule by
// which such leftovers are removed.

// The name for a number.
std::string copyTemporaryName(std::uint64_t number);
// A new name, from a fresh random number.
std::string newCopyTemporaryName();
// Whether name (no folder part) is one that copyTemporaryName makes.
bool isCopyTemporaryName(std::string_view name);

// One entry of a folder whose name is of the copies' pattern, as the system
// opened it for a look (and, where it deletes through what it opened, for
// its delete).
class TemporaryCandidate
{
public:
    virtual ~TemporaryCandidate() = default;
    // Whether anything happened to the file after cutoffMs (milliseconds
    // since the epoch): made, written, or changed otherwise. A copy still
    // at work, of this or another computer's Pelorix, renews its file as it
    // writes.
    virtual bool touchedAfter(std::int64_t cutoffMs) = 0;
    // Removes it; whether it went.
    virtual bool remove() = 0;
};

// One folder as the stale-temporary rule looks at it.
class TemporaryFolder
{
public:
    virtual ~TemporaryFolder() = default;
    // Calls found for each entry of the folder whose name may be a copy's
    // (at least every name that begins with ".pelorix-"); none for a
    // folder that cannot be listed.
    virtual void forEachName(const std::function<void(std::string_view name)>& found) = 0;
    // The entry of that name when it is a regular file (a link is never
    // followed, nor removed), opened for a look; null otherwise or when it
    // cannot be looked at.
    virtual std::unique_ptr<TemporaryCandidate> candidate(std::string_view name) = 0;
};

// Removes from folder the temporary files that copies of this program left
// behind when they were killed: only names of the copies' own pattern,
// only regular files, and only those that nothing has touched after the
// cutoff. cutoffMs is asked once, when the first candidate is found, so a
// folder without leftovers costs one listing and nothing else. Answers how
// many files were removed; a file that cannot be removed is passed over
// (these files hold only copies).
int removeStaleTemporaries(TemporaryFolder& folder, const std::function<std::int64_t()>& cutoffMs);
