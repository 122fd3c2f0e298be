#include "platform/windows/temporary_names.h"

#include "engine/copy_temporaries.h"
#include "platform/windows/wide_text.h"

namespace platform
{

std::wstring copyTemporaryName(std::uint64_t number)
{
    return wideOf(::copyTemporaryName(number));
}

std::wstring newCopyTemporaryName()
{
    return wideOf(::newCopyTemporaryName());
}

bool isCopyTemporaryName(std::wstring_view name)
{
    return ::isCopyTemporaryName(utf8Of(name));
}

} // namespace platform
