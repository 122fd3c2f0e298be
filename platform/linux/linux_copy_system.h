#pragma once

#include "engine/copy_system.h"
#include "platform/linux/linux_copy_file_system.h"
#include "platform/linux/linux_error_log_file.h"
#include "platform/linux/linux_error_texts.h"
#include "platform/linux/linux_local_clock.h"

// What the copy engine reaches of Linux, in one object for its owner to
// keep beside the engine.
class LinuxCopySystem : public CopySystem
{
public:
    LinuxCopyFileSystem& files() override { return m_files; }
    LocalClock& clock() override { return m_clock; }
    ErrorLogFile& errorLog() override { return m_errorLog; }
    SystemErrorTexts& errorTexts() override { return m_errorTexts; }

private:
    LinuxCopyFileSystem m_files;
    LinuxLocalClock m_clock;
    LinuxErrorLogFile m_errorLog;
    LinuxErrorTexts m_errorTexts;
};
