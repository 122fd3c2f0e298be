#pragma once

// The Linux copy system on real files, with the two steps that no folder of
// a test can make fail on its own failing on the test's word: the delete of
// a named source, and each line of the error log. And a writer check that
// names the files a writer is at work on.

#include "core/edition_copy_system.h"
#include "engine/copy_batch.h"
#include "engine/copy_system.h"
#include "engine/held_source.h"
#include "engine/writer_check.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace core_test
{

// A held source whose delete fails as on a read-only file system.
class UndeletableSource final : public HeldSource
{
public:
    explicit UndeletableSource(std::unique_ptr<HeldSource> real) : m_real(std::move(real)) {}

    const HeldSource& real() const { return *m_real; }
    const FileIdentity& identity() const override { return m_real->identity(); }
    std::uint64_t size() const override { return m_real->size(); }
    WriterGuard guard() const override { return m_real->guard(); }
    bool guardBroken() const override { return m_real->guardBroken(); }
    SystemError deleteIfUnchanged(const FileIdentity&) override
    {
        return SystemError::fromSystem(kReadOnlyError, false);
    }

private:
    std::unique_ptr<HeldSource> m_real;
};

// The real copies of a run, of the real sources behind undeletable ones.
class CopiesOfRealSources final : public CopyBatch
{
public:
    explicit CopiesOfRealSources(std::unique_ptr<CopyBatch> real) : m_real(std::move(real)) {}

    void willCopyInto(const std::filesystem::path& folder) override
    {
        m_real->willCopyInto(folder);
    }
    CopyResult copy(const HeldSource& source, const std::filesystem::path& sourcePath,
                    const std::filesystem::path& folder, const std::filesystem::path& name,
                    CopyProgress& progress) override
    {
        const auto* undeletable = dynamic_cast<const UndeletableSource*>(&source);
        return m_real->copy(undeletable ? undeletable->real() : source, sourcePath, folder, name,
                            progress);
    }
    void noteLanded(const std::filesystem::path& target, const std::filesystem::path& folder,
                    const CopyResult& copy) override
    {
        m_real->noteLanded(target, folder, copy);
    }
    std::vector<SystemError> flush() override { return m_real->flush(); }

private:
    std::unique_ptr<CopyBatch> m_real;
};

// The Linux file system, except that the delete of the files named in
// undeletable fails as on a read-only file system. The run's threads call
// it at once; they only read undeletable, which the test sets before the
// run.
class UndeletableSources final : public CopyFileSystem
{
public:
    explicit UndeletableSources(CopyFileSystem& real) : m_real(real) {}

    // File names (without their folder) whose delete fails.
    std::set<std::filesystem::path> undeletable;

    SystemError readNames(const std::filesystem::path& folder, FolderNames& names) override
    {
        return m_real.readNames(folder, names);
    }
    bool entryExists(const std::filesystem::path& path) override
    {
        return m_real.entryExists(path);
    }
    std::unique_ptr<HeldSource> openSource(const std::filesystem::path& path,
                                           SystemError& error) override
    {
        std::unique_ptr<HeldSource> source = m_real.openSource(path, error);
        if (source && isUndeletable(path))
            return std::make_unique<UndeletableSource>(std::move(source));
        return source;
    }
    SystemError deleteIfUnchanged(const std::filesystem::path& path,
                                  const FileIdentity& copied) override
    {
        if (isUndeletable(path))
            return SystemError::fromSystem(kReadOnlyError, false);
        return m_real.deleteIfUnchanged(path, copied);
    }
    void removeStaleTemporaries(const std::filesystem::path& folder,
                                const std::function<std::int64_t()>& cutoffMs) override
    {
        m_real.removeStaleTemporaries(folder, cutoffMs);
    }
    std::uint64_t guardBreakCount() const override { return m_real.guardBreakCount(); }
    std::unique_ptr<CopyBatch> beginCopies() override
    {
        return std::make_unique<CopiesOfRealSources>(m_real.beginCopies());
    }
    void giveFreedMemoryBack() override { m_real.giveFreedMemoryBack(); }

private:
    bool isUndeletable(const std::filesystem::path& path) const
    {
        return undeletable.count(path.filename()) != 0;
    }

    CopyFileSystem& m_real;
};

// The Linux error log at a path of the test's, whose writes fail with
// failure when it is set. Every run asks where its log goes: the count of
// those questions is the count of runs.
class FailingLogFile final : public ErrorLogFile
{
public:
    explicit FailingLogFile(ErrorLogFile& real) : m_real(real) {}

    std::filesystem::path path;
    // The errno value each write fails with; 0: the lines are written.
    int failure = 0;
    int runs = 0;

    std::filesystem::path defaultPath() override
    {
        ++runs;
        return path;
    }
    SystemError write(const std::filesystem::path& at, const std::string& section,
                      const std::string& key, const std::string& value) override
    {
        if (failure != 0)
            return SystemError::fromSystem(failure, false);
        return m_real.write(at, section, key, value);
    }

private:
    ErrorLogFile& m_real;
};

class FailingCopySystem final : public CopySystem
{
public:
    UndeletableSources& files() override { return m_files; }
    LocalClock& clock() override { return m_linux.clock(); }
    FailingLogFile& errorLog() override { return m_log; }
    SystemErrorTexts& errorTexts() override { return m_linux.errorTexts(); }

private:
    EditionCopySystem m_linux;
    UndeletableSources m_files{m_linux.files()};
    FailingLogFile m_log{m_linux.errorLog()};
};

// Files named in held have a writer at work on them; every other file is
// ready to move at once. The run asks it from one thread at a time.
class WriterAtWork final : public WriterCheck
{
public:
    // File names (without their folder).
    std::set<std::filesystem::path> held;
    // How many times a run asked.
    int asked = 0;

    SourceReadiness readiness(const std::filesystem::path& path, const FileIdentity&, bool) override
    {
        ++asked;
        return held.count(path.filename()) != 0 ? SourceReadiness::BeingWritten
                                                : SourceReadiness::Ready;
    }
    void noteBeingWritten(const std::filesystem::path&) override {}
};

} // namespace core_test
