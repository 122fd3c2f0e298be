#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The core's names of the copies' temporary files (engine/copy_temporaries.h)
// in the wide text of Windows' calls.
namespace platform
{

// The name for a number.
std::wstring copyTemporaryName(std::uint64_t number);
// A new name, from a fresh random number.
std::wstring newCopyTemporaryName();
// Whether name (no folder part) is one that copyTemporaryName makes.
bool isCopyTemporaryName(std::wstring_view name);

} // namespace platform
