#include "platform/linux/written_targets.h"

#include "platform/linux/path_codec.h"
#include <QFile>

#include <sys/stat.h>

namespace platform
{

void WrittenTargets::note(quint64 device, quint64 inode, const QString& source)
{
    m_sources.insert({device, inode}, source);
}

bool WrittenTargets::writtenFromOtherSource(const QString& target, const QString& source) const
{
    if (m_sources.isEmpty())
        return false;
    struct stat info;
    if (lstat(encodePath(target).constData(), &info) != 0)
        return false;
    const auto found =
        m_sources.constFind({static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)});
    return found != m_sources.constEnd() && found.value() != source;
}

} // namespace platform
