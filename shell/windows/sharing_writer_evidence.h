#pragma once

#include "shell/watch_system.h"

// What Windows tells of a file's writers. The copy system opens each
// source so that no writer may open it, and an open that a writer's share
// mode refuses is the system's own answer that a writer is at work (the
// engine hears it as such and the guard notes the file). Where the run
// could not keep writers out, an open that denies them tells whether one
// is at work. The file's own times (last write, change) tell when it last
// changed.
class SharingWriterEvidence final : public WriterEvidence
{
public:
    void setSource(const std::filesystem::path&, FolderEvents*, bool) override {}
    bool writerSeen(const std::filesystem::path& file, const FileIdentity& seen) override;
    void noWriterNow(const std::filesystem::path&) override {}
    void recheckWriters(std::vector<WriterRecheck>& files, Clock::time_point now) override;
    std::vector<WallClock::time_point> changeTimes(const std::filesystem::path& file,
                                                   const FileIdentity* seen) override;
    bool isGone(const std::filesystem::path& file) override;
};
