#include "platform/linux/system_error.h"

#include "engine/name_escaping.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>

namespace platform
{
namespace
{

// The user's locale for messages, made once; strerror_l does not depend on
// whatever the process's global locale happens to be.
locale_t userLocale()
{
    static locale_t locale = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(nullptr));
    return locale;
}

} // namespace

bool isMissingError(int code)
{
    return code == ENOENT;
}

SystemError systemError(int code)
{
    if (!ownErrorText(code).empty())
        return SystemError(OwnError(code));
    return SystemError::fromSystem(code, isMissingError(code));
}

std::string systemMessage(int code)
{
    // glibc answers "Unknown error N" for codes it has no text for;
    // strerrordesc_np tells those apart by giving null.
    if (code < 0 || strerrordesc_np(code) == nullptr)
        return {};
    const locale_t locale = userLocale();
    const char* text =
        locale != static_cast<locale_t>(nullptr) ? strerror_l(code, locale) : strerrordesc_np(code);
    // The system's text as UTF-8 (the program's texts are UTF-8, as are the
    // locales it runs in): a byte that is no part of valid UTF-8 becomes
    // U+FFFD.
    return withOddBytes(text, [](std::string& out, std::uint8_t) { out += "\xEF\xBF\xBD"; });
}

} // namespace platform
