#include "platform/linux/system_error.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace platform
{
namespace
{

struct OwnText {
    int code;
    const char* text;
};

// Texts of this program's own codes.
constexpr OwnText kOwnTexts[] = {
    {kErrSymbolicLink, "The file is a symbolic link; links are not followed"},
    {kErrNamedPipe, "The file is a named pipe (FIFO), not a regular file"},
    {kErrSocket, "The file is a socket, not a regular file"},
    {kErrDevice, "The file is a device, not a regular file"},
    {kErrNotRegularFile, "The file is not a regular file"},
    {kErrOpenForWriting, "The file is still open for writing by another program"},
    {kErrChangedDuringCopy, "The file changed while it was being copied"},
    {kErrSameFile, "The source and the target are the same file"},
    {kErrShortCopy, "The copy is shorter than the file"},
    {kErrFolderNotSet, "No folder is set for this copy"},
    {kErrReplacedBeforeCopy, "The file was replaced by another one while it was being copied"},
    {kErrBadNamePattern,
     "The extension contains \"/\" or a NUL character, which no file name can hold"},
    {kErrTargetWrittenThisRun,
     "Another file of this run was already copied to this name (the folder does not tell letter "
     "case apart); it is not replaced"},
    {kErrNameDiffersInCase, "A file whose name differs only in letter case is already there"},
};

// The user's locale for messages, made once; strerror_l does not depend on
// whatever the process's global locale happens to be.
locale_t userLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

bool isMissingError(int code)
{
    return code == ENOENT;
}

QString errorText(int code)
{
    for (const OwnText& own : kOwnTexts) {
        if (own.code == code)
            return QString::fromUtf8(own.text) + QLatin1Char('\n');
    }
    // glibc answers "Unknown error N" for codes it has no text for;
    // strerrordesc_np tells those apart by giving null.
    if (code < 0 || strerrordesc_np(code) == nullptr)
        return {};
    const locale_t locale = userLocale();
    const char* text =
        locale != static_cast<locale_t>(nullptr) ? strerror_l(code, locale) : strerrordesc_np(code);
    return QString::fromLocal8Bit(text) + QLatin1Char('\n');
}

} // namespace platform
