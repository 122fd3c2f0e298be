// The call that the tests still make with Qt's texts: it decodes the text
// into the name's bytes and makes the call of that name.
#include "platform/linux/path_codec.h"
#include "platform/linux/source_hold.h"

namespace platform
{

int SourceHold::open(const QString& path, const CopyStepHook* stepHook)
{
    return open(pathFromText(path), stepHook);
}

} // namespace platform
