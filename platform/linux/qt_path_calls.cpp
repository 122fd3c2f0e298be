// The calls that the watcher's side still makes with Qt's texts, kept until
// it hands std::filesystem::path as the copy side does. Each decodes the
// text into the name's bytes and makes the call of that name.
#include "platform/linux/file_status.h"
#include "platform/linux/fs_kind.h"
#include "platform/linux/path_codec.h"
#include "platform/linux/source_hold.h"

namespace platform
{

FileIdentity fileStatus(const QString& path, int* error)
{
    return fileStatus(pathFromText(path), error);
}

bool isNetworkFileSystem(const QString& folder)
{
    return isNetworkFileSystem(pathFromText(folder));
}

int SourceHold::open(const QString& path, const CopyStepHook* stepHook)
{
    return open(pathFromText(path), stepHook);
}

} // namespace platform
