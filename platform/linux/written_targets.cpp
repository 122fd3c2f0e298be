/*
 * Maps each written file's identity to its source, so a copy must be noted before a later target
 * is checked against it.
 */
#include "platform/linux/written_targets.h"

namespace platform
{

void WrittenTargets::note(std::uint64_t device, std::uint64_t inode,
                          const std::filesystem::path& source)
{
    // A repeated identity takes the newest source.
    m_sources.insert_or_assign({device, inode}, source);
}

bool WrittenTargets::writtenFromOtherSource(std::uint64_t device, std::uint64_t inode,
                                            const std::filesystem::path& source) const
{
    const auto found = m_sources.find({device, inode});
    // Compared as bytes, as the names were.
    return found != m_sources.end() && found->second.native() != source.native();
}

} // namespace platform
