#include "platform/linux/linux_held_source.h"

#include "platform/linux/system_error.h"

int LinuxHeldSource::open(const std::filesystem::path& path, const platform::CopyStepHook* stepHook)
{
    const int error = m_hold.open(path, stepHook);
    m_identity = error == 0 ? FileIdentity(m_hold.identity()) : FileIdentity();
    return error;
}

SystemError LinuxHeldSource::deleteIfUnchanged(const FileIdentity& copied)
{
    return platform::systemError(m_hold.deleteIfUnchanged(platform::FileIdentity::of(copied)));
}
