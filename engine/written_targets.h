#pragma once

#include "engine/file_identity.h"

#include <filesystem>
#include <map>

// The files one copy run has written, each known by its file numbers with
// the source it was copied from.
//
// On a folder that does not tell letter case apart (Windows, vfat, a CIFS
// share, a case-folding FUSE file system) "a.dxf" and "A.DXF" name one
// file, so a second source would silently replace the first one's copy.
// Asking by what a target name denotes now, not by comparing names, catches
// every such folder whatever its folding rules. Not for several threads at
// once.
class WrittenTargets
{
public:
    // A copy of source landed as the file copy.
    void note(const FileIdentity& copy, const std::filesystem::path& source);
    // Whether the file that a target name denotes right now (a link
    // itself: a copy replaces the link) is one this run wrote from a source
    // other than source; a copy is refused then
    // (OwnError::TargetWrittenThisRun).
    bool writtenFromOtherSource(const FileIdentity& named,
                                const std::filesystem::path& source) const;

private:
    std::map<FileIdentity::FileNumbers, std::filesystem::path> m_sources;
};
