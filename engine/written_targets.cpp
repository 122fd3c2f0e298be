/*
 * Remembers which source each landed copy came from, by the copy's file numbers, and refuses to
 * replace such a copy with one from another source.
 */
#include "engine/written_targets.h"

CopyResult WrittenTargets::copyUnlessWrittenFromOther(const FileIdentity& named,
                                                      const std::filesystem::path& source,
                                                      const std::function<CopyResult()>& copy)
{
    if (named.isValid()) {
        const std::lock_guard lock(m_lock);
        const auto found = m_sources.find(named.fileNumbers());
        // Compared as the system spells them, as the names were.
        if (found != m_sources.end() && found->second.native() != source.native()) {
            CopyResult refused;
            refused.error = OwnError::TargetWrittenThisRun;
            return refused;
        }
    }
    CopyResult result = copy();
    // Recorded under the new file's numbers, not those of named. Assigning overwrites an old entry
    // if the system has reused its numbers.
    if (result.ok() && result.copy.isValid()) {
        const std::lock_guard lock(m_lock);
        m_sources.insert_or_assign(result.copy.fileNumbers(), source);
    }
    return result;
}
