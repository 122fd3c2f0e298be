#include "platform/linux/linux_held_source.h"

#include "engine/delete_if_unchanged.h"
#include "platform/linux/file_delete.h"
#include "platform/linux/system_error.h"

int LinuxHeldSource::open(const std::filesystem::path& path, const platform::CopyStepHook* stepHook)
{
    const int error = m_hold.open(path, stepHook);
    m_identity = error == 0 ? FileIdentity(m_hold.identity()) : FileIdentity();
    return error;
}

SystemError LinuxHeldSource::deleteIfUnchanged(const FileIdentity& copied)
{
    // The copies were made from this very descriptor, so what they saw is
    // what was opened: the name must still denote it, unchanged.
    platform::UnlinkSteps steps(m_hold.path(), false, m_hold.isOpen());
    const SystemError error = deleteHeldIfUnchanged(*this, steps, copied);
    // The lease goes with the descriptor, after the name.
    m_hold.release();
    return error;
}
