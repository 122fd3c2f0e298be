#include "engine/written_targets.h"

void WrittenTargets::note(const FileIdentity& copy, const std::filesystem::path& source)
{
    m_sources.insert_or_assign(copy.fileNumbers(), source);
}

bool WrittenTargets::writtenFromOtherSource(const FileIdentity& named,
                                            const std::filesystem::path& source) const
{
    if (!named.isValid())
        return false;
    const auto found = m_sources.find(named.fileNumbers());
    // Compared as the system spells them, as the names were.
    return found != m_sources.end() && found->second.native() != source.native();
}
