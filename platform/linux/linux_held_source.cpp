#include "platform/linux/linux_held_source.h"

#include "platform/linux/system_error.h"

int LinuxHeldSource::open(const std::filesystem::path& path, const platform::CopyStepHook* stepHook)
{
    const int error = m_hold.open(path, stepHook);
    m_identity = error == 0 ? FileIdentity(m_hold.identity()) : FileIdentity();
    return error;
}

std::uint64_t LinuxHeldSource::size() const
{
    return m_hold.isOpen() && m_hold.identity().size > 0 ? std::uint64_t(m_hold.identity().size)
                                                         : 0;
}

WriterGuard LinuxHeldSource::guard() const
{
    switch (m_hold.lease()) {
    case platform::LeaseResult::Held:
        return WriterGuard::Held;
    case platform::LeaseResult::OpenForWriting:
        return WriterGuard::WriterAtWork;
    case platform::LeaseResult::Unavailable:
        break;
    }
    return WriterGuard::Unavailable;
}

SystemError LinuxHeldSource::deleteIfUnchanged(const FileIdentity& copied)
{
    return platform::systemError(m_hold.deleteIfUnchanged(platform::FileIdentity::of(copied)));
}
