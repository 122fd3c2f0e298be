#pragma once

#include "engine/copy_steps.h"
#include "platform/windows/copy_step.h"
#include "platform/windows/file_state.h"
#include "platform/windows/unique_handle.h"

#include <windows.h>

#include <string>
#include <string_view>

class CopyProgress;
class WindowsHeldSource;

namespace platform
{

// The steps of one copy on Windows (engine/copy_steps.h) of a held source
// to folder\name (folder in the extended form): the data read from the
// held handle at explicit offsets in pieces of 1 MiB (so that several
// threads may copy one source at once) into a hidden temporary file in the
// folder that no one else may write; it gets the source's last write and
// access times and its attributes (read-only, hidden, system, archive, not
// indexed), is flushed to the disk, and is put in place by MoveFileExW,
// written through. A test's step hook, when given, is asked at each named
// step.
class WindowsCopySteps final : public CopySteps
{
public:
    WindowsCopySteps(const WindowsHeldSource& source, const std::wstring& folder,
                     std::wstring_view name, const CopyStepHook* stepHook);
    ~WindowsCopySteps() override = default;

    SystemError sourceReadable() override;
    FileIdentity lookAtTarget() override;
    SystemError checkStoredSpelling() override;
    SystemError createTemporary() override;
    SystemError copyData(CopyProgress& progress, std::int64_t& copied) override;
    SystemError dataCopied() override;
    SystemError sourceNow(FileIdentity& now) override;
    SystemError writtenSize(std::int64_t& size) override;
    SystemError keepSourceState() override;
    SystemError publish() override;
    void discardTemporary() override;
    FileIdentity lookAtSourceName() override;
    FileIdentity copyIdentity() override;

    // The copy's own state, once it is written.
    const FileState& written() const { return m_written; }

private:
    const WindowsHeldSource& m_source;
    std::wstring m_folder;
    std::wstring m_name;
    std::wstring m_target;
    const CopyStepHook* m_stepHook;
    UniqueHandle m_out;
    std::wstring m_temporary;
    FileState m_written;
};

} // namespace platform
