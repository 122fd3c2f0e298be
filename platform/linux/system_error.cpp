#include "platform/linux/system_error.h"

#include "engine/name_characters.h"

#include <cerrno>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <string_view>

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

// The system's text as UTF-8 (the program's texts are UTF-8, as are the
// locales it runs in): a byte that is no part of valid UTF-8 becomes
// U+FFFD.
std::string validUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8SequenceLength(text, at);
        if (length == 0) {
            out += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        out.append(text.substr(at, length));
        at += length;
    }
    return out;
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
    return validUtf8(text);
}

QString errorText(int code)
{
    const std::string_view own = ownErrorText(code);
    const QString text = !own.empty() ? QString::fromUtf8(own.data(), qsizetype(own.size()))
                                      : QString::fromStdString(systemMessage(code));
    return text.isEmpty() ? text : text + QLatin1Char('\n');
}

} // namespace platform
