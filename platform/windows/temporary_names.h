#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The names of the temporary files that copies make beside their targets,
// the same on Windows as on Linux (platform/linux/temporary_name.h), so
// that either edition knows the files the other's killed copies left on a
// shared folder: ".pelorix-", a number in base 36 (at most 13 digits, lower
// case) and ".tmp".
namespace platform
{

// The name for a random number.
std::wstring copyTemporaryName(std::uint64_t number);
// A new name, from a fresh random number.
std::wstring newCopyTemporaryName();
// Whether name (no folder part) is one that copyTemporaryName makes.
bool isCopyTemporaryName(std::wstring_view name);

} // namespace platform
