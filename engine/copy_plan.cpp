/*
 * Pairs each destination with the listed files whose extension matches, ignoring case, and deals
 * the pairs to worker threads. The pairs form one flat list, destination by destination, and the
 * workers hold only index ranges into it, so its order must stay fixed once the ranges are taken.
 */
#include "engine/copy_plan.h"

#include "engine/case_folding.h"
#include "engine/record_list.h"

#include <algorithm>
#include <map>

CopyPlan::CopyPlan(const std::vector<std::filesystem::path>& folders,
                   const std::vector<std::string>& extensions, const RecordList& files)
    : m_perFile(files.records.size(), 0)
{
    // Each destination's copies, and the folder group it belongs to (by
    // folder text, in the order the folders first appear).
    struct Destination {
        CopyRange copies;
        std::size_t group;
    };
    std::vector<Destination> destinations;
    std::map<std::filesystem::path::string_type, std::size_t> groups;
    for (std::size_t w = 0; w < folders.size(); ++w) {
        const std::size_t begin = m_copies.size();
        for (std::size_t k = 0; k < files.records.size(); ++k) {
            if (!sameTextIgnoringCase(extensions[w], files.records[k].extension()))
                continue;
            m_copies.push_back({std::int32_t(w + 1), std::int32_t(k + 1)});
            ++m_perFile[k];
        }
        // A destination without matching files gets no group, so it costs no thread.
        if (m_copies.size() == begin)
            continue;
        // A known folder keeps its first number: folders /a, /b, /a get groups 0, 1, 0.
        const auto group = groups.try_emplace(folders[w].native(), groups.size()).first->second;
        destinations.push_back({{begin, m_copies.size()}, group});
    }
    // With 33 groups, group 32 goes to worker 0 (32 % 32). Without groups there are no
    // destinations either, so the loop never divides by zero.
    m_workers.resize(std::min(groups.size(), kMaxWorkers));
    for (const Destination& destination : destinations)
        m_workers[destination.group % m_workers.size()].push_back(destination.copies);
}
