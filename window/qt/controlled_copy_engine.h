/*
 * Lets code that knows only the ControlledEngine interface drive a CopyEngine. The adapter holds a
 * reference and no state of its own: lists, folders and the backup switch stay in the engine.
 * CopyEngine is only declared here, which is enough for a reference; the .cpp includes its full
 * definition to make the calls.
 */
#pragma once

#include "window/controlled_engine.h"

class CopyEngine;

// The copy engine as the window's controller drives it
// (window/controlled_engine.h): every member forwards to the engine.
class ControlledCopyEngine final : public ControlledEngine
{
public:
    // Binds to an engine that the caller owns and calls nothing on it; CopyEngineHost passes the
    // one it has just made.
    explicit ControlledCopyEngine(CopyEngine& engine) : m_engine(engine) {}

    std::int32_t extensionCount() const override;
    std::string extension(std::int32_t position) const override;
    void clearExtensions() override;
    std::int32_t addExtension(const std::string& extension) override;
    std::int32_t removeExtension(std::int32_t position) override;
    std::int32_t findExtension(const std::string& extension) const override;

    std::int32_t destinationCount() const override;
    std::filesystem::path destinationFolder(std::int32_t position) const override;
    std::string destinationExtension(std::int32_t position) const override;
    std::filesystem::path destinationPattern(std::int32_t position) const override;
    void clearDestinations() override;
    std::int32_t addDestination(const std::filesystem::path& folder,
                                const std::string& extension) override;
    std::int32_t removeDestination(std::int32_t position) override;
    std::int32_t findDestination(const std::filesystem::path& folder,
                                 const std::string& extension) const override;

    std::filesystem::path sourceFolder() const override;
    void setSourceFolder(const std::filesystem::path& folder) override;
    std::filesystem::path backupFolder() const override;
    void setBackupFolder(const std::filesystem::path& folder) override;
    std::int16_t backupSwitch() const override;
    void setBackupSwitch(std::int16_t enabled) override;

    void setWriterCheck(WriterCheck* check) override;
    std::int32_t runCopy() override;
    std::string errorReport() const override;
    std::string errorReportAsLogged() const override;
    std::int32_t deletionFailureCount() const override;
    std::int32_t beingWrittenCount() const override;
    std::filesystem::path errorLogPath() const override;
    int logWriteError() const override;
    std::string errorText(std::int32_t code) const override;

private:
    // Not owned, and a reference cannot be pointed elsewhere: a new engine needs a new adapter,
    // and this one must not be used once its engine is gone.
    CopyEngine& m_engine;
};
