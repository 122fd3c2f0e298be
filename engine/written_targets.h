#pragma once

#include "engine/copy_batch.h"
#include "engine/file_identity.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>

// The files one copy run has written, each known by its file numbers with
// the source it was copied from.
//
// On a folder that does not tell letter case apart (Windows, vfat, a CIFS
// share, a case-folding FUSE file system) "a.dxf" and "A.DXF" name one
// file, so a second source would silently replace the first one's copy.
// Asking by what a target name denotes now, not by comparing names, catches
// every such folder whatever its folding rules.
class WrittenTargets
{
public:
    // One copy of source to a target name that denotes named right now (an
    // invalid identity for a free name; a link itself, not what it points
    // to: a copy replaces the link). Refused (OwnError::TargetWrittenThisRun)
    // when named is a file this run wrote from a source other than source;
    // otherwise copy makes the copy, and a copy it answers as in place is
    // noted as source's. Callable from several threads at once; copy runs
    // outside the table's lock.
    CopyResult copyUnlessWrittenFromOther(const FileIdentity& named,
                                          const std::filesystem::path& source,
                                          const std::function<CopyResult()>& copy);

private:
    std::mutex m_lock; // guards m_sources
    std::map<FileIdentity::FileNumbers, std::filesystem::path> m_sources;
};
