/*
 * Turns the program's own error codes into messages by searching a fixed table. System codes are
 * not in it and give an empty text.
 */
#include "engine/system_error.h"

namespace
{

struct OwnText {
    OwnError code;
    std::string_view text;
};

// The search goes by code, so the order of entries is free. A new OwnError needs an entry here, or
// its text comes back empty without any warning from the compiler. The texts are string literals,
// so a returned view stays valid for the whole run of the program.
constexpr OwnText kOwnTexts[] = {
    {OwnError::SymbolicLink, "The file is a symbolic link; links are not followed"},
    {OwnError::NamedPipe, "The file is a named pipe (FIFO), not a regular file"},
    {OwnError::Socket, "The file is a socket, not a regular file"},
    {OwnError::Device, "The file is a device, not a regular file"},
    {OwnError::NotRegularFile, "The file is not a regular file"},
    {OwnError::OpenForWriting, "The file is still open for writing by another program"},
    {OwnError::ChangedDuringCopy, "The file changed while it was being copied"},
    {OwnError::SameFile, "The source and the target are the same file"},
    {OwnError::ShortCopy, "The copy is shorter than the file"},
    {OwnError::FolderNotSet, "No folder is set for this copy"},
    {OwnError::ReplacedBeforeCopy,
     "The file was replaced by another one while it was being copied"},
    {OwnError::BadNamePattern,
     "The extension contains \"/\" or a NUL character, which no file name can hold"},
    {OwnError::TargetWrittenThisRun,
     "Another file of this run was already copied to this name (the folder does not tell letter "
     "case apart); it is not replaced"},
    {OwnError::NameDiffersInCase, "A file whose name differs only in letter case is already there"},
    {OwnError::SizeDiffersFromRead,
     "The source changed size during the copy: its file system reports another size than the "
     "bytes it gave"},
};

} // namespace

std::string_view ownErrorText(int code)
{
    // NamedPipe, for example, is kOwnErrorBase + 2 and matches the second entry. Code 0, which
    // means no error, matches none and falls through to the empty text.
    for (const OwnText& own : kOwnTexts) {
        if (static_cast<int>(own.code) == code)
            return own.text;
    }
    return {};
}
