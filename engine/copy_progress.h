#pragma once

#include <cstdint>
#include <filesystem>

// Told how far one copy has got, so that a long copy can show its way: the
// copy calls it from its own thread after each piece it wrote (at least
// every 64 MiB), with the bytes written so far.
class CopyProgress
{
public:
    virtual ~CopyProgress() = default;
    virtual void copied(std::uint64_t bytesSoFar) = 0;
};

// Where a run stands. file: the name of the file whose first copy started
// last; fileNumber: how many of the run's listed files have started their
// copies so far (so it only grows, and equals the file's position when one
// thread copies them in list order); fileCount: the files the run listed.
// bytesDone / bytesTotal: the bytes that file's copies have written so far
// / its size times the copies it gets (backup and destinations), so that a
// big file into three folders goes from 0 to 100 % over its whole move.
// After a run the figures it ended with stay until the next run starts.
struct RunProgress {
    std::filesystem::path file;
    std::int32_t fileNumber = 0;
    std::int32_t fileCount = 0;
    std::uint64_t bytesDone = 0;
    std::uint64_t bytesTotal = 0;
};
