#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct RecordList;

// One destination copy of a run: a destination and a listed file whose
// extensions match (positions in their lists).
struct PlannedCopy {
    std::int32_t destination;
    std::int32_t file;
};

// A run of CopyPlan::copies(), [begin, end).
struct CopyRange {
    std::size_t begin;
    std::size_t end;
};

// The destination copies of one copy run and the threads that make them.
//
// The copies are kept in the order a run on one thread makes them
// (destinations in list order, each one's files in file order), which is
// the order their outcomes are recorded in. Each destination folder gets
// a worker of its own, at most kMaxWorkers of them: destinations with the
// same folder text share one, so copies into one folder are made one
// after another in that order; beyond kMaxWorkers folders, the folders are
// dealt to the workers in turn. Each worker makes its destinations' copies
// in list order.
class CopyPlan
{
public:
    // A worker mostly waits on its folder's file system (a share answers
    // each request late), so a thread each is cheap; twenty shares are a
    // usual setup.
    static constexpr std::size_t kMaxWorkers = 32;

    // folders and extensions: the destinations' (position - 1); files: the
    // run's file list.
    CopyPlan(const std::vector<std::filesystem::path>& folders,
             const std::vector<std::string>& extensions, const RecordList& files);

    const std::vector<PlannedCopy>& copies() const { return m_copies; }
    // For each worker, its ranges of copies(), in the order it makes them.
    const std::vector<std::vector<CopyRange>>& workers() const { return m_workers; }
    // How many destination copies the file at position gets.
    std::int32_t destinationCopiesOf(std::int32_t file) const
    {
        return m_perFile[std::size_t(file - 1)];
    }

private:
    std::vector<PlannedCopy> m_copies;
    std::vector<std::vector<CopyRange>> m_workers;
    std::vector<std::int32_t> m_perFile;
};
