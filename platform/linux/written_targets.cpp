/*
 * Remembers the source behind each written file, so a later copy can detect a clash.
 */
#include "platform/linux/written_targets.h"

namespace platform
{

void WrittenTargets::note(quint64 device, quint64 inode, const QString& source)
{
    // Noting the same file again replaces its earlier source.
    m_sources.insert({device, inode}, source);
}

bool WrittenTargets::writtenFromOtherSource(quint64 device, quint64 inode,
                                            const QString& source) const
{
    const auto found = m_sources.constFind({device, inode});
    return found != m_sources.constEnd() && found.value() != source;
}

} // namespace platform
