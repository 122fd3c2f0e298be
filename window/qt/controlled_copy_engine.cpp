/*
 * Passes each call on to the engine with its arguments unchanged and hands back the engine's
 * result. Nothing is cached, checked or translated here, so a position, an error code or a null
 * pointer reaches the engine as the caller gave it. Code that goes through
 * CopyEngineHost::engine() works on the same object, so a change made either way shows in both.
 */
#include "window/qt/controlled_copy_engine.h"

#include "engine/copy_engine.h"

std::int32_t ControlledCopyEngine::extensionCount() const
{
    return m_engine.extensionCount();
}

// Returned by value, so the caller's text stays valid after the list is changed or cleared.
std::string ControlledCopyEngine::extension(std::int32_t position) const
{
    return m_engine.extension(position);
}

void ControlledCopyEngine::clearExtensions()
{
    m_engine.clearExtensions();
}

std::int32_t ControlledCopyEngine::addExtension(const std::string& extension)
{
    return m_engine.addExtension(extension);
}

std::int32_t ControlledCopyEngine::removeExtension(std::int32_t position)
{
    return m_engine.removeExtension(position);
}

// MainWindow counts a result of 1 or more from this engine call as already listed, so 0 must not
// be taken for a match.
std::int32_t ControlledCopyEngine::findExtension(const std::string& extension) const
{
    return m_engine.findExtension(extension);
}

std::int32_t ControlledCopyEngine::destinationCount() const
{
    return m_engine.destinationCount();
}

std::filesystem::path ControlledCopyEngine::destinationFolder(std::int32_t position) const
{
    return m_engine.destinationFolder(position);
}

std::string ControlledCopyEngine::destinationExtension(std::int32_t position) const
{
    return m_engine.destinationExtension(position);
}

std::filesystem::path ControlledCopyEngine::destinationPattern(std::int32_t position) const
{
    return m_engine.destinationPattern(position);
}

void ControlledCopyEngine::clearDestinations()
{
    m_engine.clearDestinations();
}

std::int32_t ControlledCopyEngine::addDestination(const std::filesystem::path& folder,
                                                  const std::string& extension)
{
    return m_engine.addDestination(folder, extension);
}

std::int32_t ControlledCopyEngine::removeDestination(std::int32_t position)
{
    return m_engine.removeDestination(position);
}

std::int32_t ControlledCopyEngine::findDestination(const std::filesystem::path& folder,
                                                   const std::string& extension) const
{
    return m_engine.findDestination(folder, extension);
}

std::filesystem::path ControlledCopyEngine::sourceFolder() const
{
    return m_engine.sourceFolder();
}

// MainWindow reads the folder back from the engine after setting it, and stores and shows that
// value rather than its own argument.
void ControlledCopyEngine::setSourceFolder(const std::filesystem::path& folder)
{
    m_engine.setSourceFolder(folder);
}

std::filesystem::path ControlledCopyEngine::backupFolder() const
{
    return m_engine.backupFolder();
}

void ControlledCopyEngine::setBackupFolder(const std::filesystem::path& folder)
{
    m_engine.setBackupFolder(folder);
}

std::int16_t ControlledCopyEngine::backupSwitch() const
{
    return m_engine.backupSwitch();
}

// A number, not a bool: checkValue gives 0 for unticked, 1 for ticked and 2 for grayed, and a 2
// must arrive as 2.
void ControlledCopyEngine::setBackupSwitch(std::int16_t enabled)
{
    m_engine.setBackupSwitch(enabled);
}

void ControlledCopyEngine::setWriterCheck(WriterCheck* check)
{
    m_engine.setWriterCheck(check);
}

// The adapter notes nothing about the run; CopyEngineHost::isRunning asks the engine itself.
std::int32_t ControlledCopyEngine::runCopy()
{
    return m_engine.runCopy();
}

std::string ControlledCopyEngine::errorReport() const
{
    return m_engine.errorReport();
}

std::string ControlledCopyEngine::errorReportAsLogged() const
{
    return m_engine.errorReportAsLogged();
}

std::int32_t ControlledCopyEngine::deletionFailureCount() const
{
    return m_engine.deletionFailureCount();
}

std::int32_t ControlledCopyEngine::beingWrittenCount() const
{
    return m_engine.beingWrittenCount();
}

std::filesystem::path ControlledCopyEngine::errorLogPath() const
{
    return m_engine.errorLogPath();
}

int ControlledCopyEngine::logWriteError() const
{
    return m_engine.logWriteError();
}

std::string ControlledCopyEngine::errorText(std::int32_t code) const
{
    return m_engine.errorText(code);
}
