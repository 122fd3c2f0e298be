#pragma once

#include <string>
#include <string_view>

// The names of the temporary files that copies make beside their targets,
// in one place, so that the files killed copies leave are known by them.
namespace platform
{

// A new path in folder for a copy's temporary file: a hidden name of
// ".pelorix-", a random number in base 36 and ".tmp".
std::string copyTemporaryName(const std::string& folder);

// Whether name (no folder part) is one that copyTemporaryName makes.
bool isCopyTemporaryName(std::string_view name);

} // namespace platform
