#pragma once

#include "engine/copy_system.h"
#include "platform/windows/windows_copy_file_system.h"
#include "platform/windows/windows_error_log_file.h"
#include "platform/windows/windows_error_texts.h"
#include "platform/windows/windows_local_clock.h"

// What the copy engine reaches of Windows, in one object for its owner to
// keep beside the engine.
class WindowsCopySystem : public CopySystem
{
public:
    WindowsCopyFileSystem& files() override { return m_files; }
    LocalClock& clock() override { return m_clock; }
    ErrorLogFile& errorLog() override { return m_errorLog; }
    SystemErrorTexts& errorTexts() override { return m_errorTexts; }

private:
    WindowsCopyFileSystem m_files;
    WindowsLocalClock m_clock;
    WindowsErrorLogFile m_errorLog;
    WindowsErrorTexts m_errorTexts;
};
