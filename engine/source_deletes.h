#pragma once

#include "engine/system_error.h"

#include <cstdint>
#include <vector>

class CopyFileSystem;
class RunState;

// The delete step of a run: deletes the sources at positions (each one
// file, once, every copy of it on stable storage), on a few threads at
// once, since each delete waits for the file system on its own. Answers
// each delete's error, in the order of positions, none for a source that
// went or that stays for a later run (a writer came).
std::vector<SystemError> deleteSources(RunState& run, CopyFileSystem& files,
                                       const std::vector<std::int32_t>& positions);
