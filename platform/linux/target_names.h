#pragma once

#include "platform/linux/file_identity.h"

#include <filesystem>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace platform
{

// The names the folders of one copy run hold, as they are stored (bytes).
//
// On a folder that does not tell letter case apart (vfat, an SMB share, a
// case-folding FUSE file system) a copy to "A.DXF" replaces an existing
// "a.dxf", which is another file. Whether a folder folds case, and by which
// rules, cannot be asked; what can be asked is whether the entry a target
// name resolves to is stored under exactly that name. That holds whether or
// not the file system keeps stable inode numbers.
//
// A folder is read at its first target that exists, and that reading, with
// the names the run publishes there, serves the rest of the run. A name it
// lacks is looked for once more in a new reading before a copy is refused,
// as another program may have added it; the folder is not read again while
// its status shows no change since the last reading.
class TargetNames
{
public:
    // Whether a copy may give its file the name folder/name (a name, no
    // folder part): 0 when nothing is there under that name, or the folder
    // holds an entry of exactly that name; kErrNameDiffersInCase when the
    // name resolves to an entry stored under another spelling. When the
    // target's status or the folder cannot be read, their errno: without a
    // reading the copy might replace another file, so it is refused and
    // the source stays.
    int checkReplace(const std::filesystem::path& folder, const std::filesystem::path& name);
    // The same for a name the caller found taken already.
    int checkExisting(const std::filesystem::path& folder, const std::filesystem::path& name);
    // The run gave a copy the name folder/name.
    void notePublished(const std::filesystem::path& folder, const std::filesystem::path& name);

private:
    struct Reading {
        std::unordered_set<std::string> names;
        FileIdentity folderState; // the folder's status just before it was read
    };
    // Reads the folder into reading; 0 or the errno.
    static int read(const std::string& folder, Reading& reading);
    // Whether the folder's status differs from the one of its reading.
    static bool changedSince(const std::string& folder, const Reading& reading);

    std::unordered_map<std::string, Reading> m_folders; // by folder path, as bytes
};

} // namespace platform
