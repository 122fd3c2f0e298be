#pragma once

#include "engine/writer_check.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

namespace core_test
{

// A writer check that a test can hold closed: a run that asks it waits
// there, so the test sees the window while a run works. Its answers are
// those of the writer check it passes to.
class GatedWriterCheck final : public WriterCheck
{
public:
    explicit GatedWriterCheck(WriterCheck& answers) : m_answers(answers) {}

    void close()
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    void open()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_closed = false;
        }
        m_changed.notify_all();
    }
    // Waits (bounded) until a run waits at the closed gate.
    bool runWaits()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(30), [this] { return m_waiting > 0; });
    }

    SourceReadiness readiness(const std::filesystem::path& path, const FileIdentity& seen,
                              bool leaseHeld) override
    {
        std::unique_lock lock(m_mutex);
        ++m_waiting;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return !m_closed; });
        --m_waiting;
        return m_answers.readiness(path, seen, leaseHeld);
    }
    void noteBeingWritten(const std::filesystem::path& path) override
    {
        const std::lock_guard lock(m_mutex);
        m_answers.noteBeingWritten(path);
    }

private:
    WriterCheck& m_answers;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_closed = false;
    int m_waiting = 0;
};

} // namespace core_test
