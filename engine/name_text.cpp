#include "engine/name_text.h"

#include <type_traits>

namespace
{

using Native = std::filesystem::path::string_type;
using Unit = std::filesystem::path::value_type;

// Bytes stay bytes; wider units are converted by the standard library.
template <typename U> std::string textOfNative(const std::basic_string<U>& native)
{
    if constexpr (std::is_same_v<U, char>) {
        return native;
    } else {
        const std::u8string text = std::filesystem::path(native).u8string();
        return std::string(text.begin(), text.end());
    }
}

template <typename U> std::basic_string<U> nativeOfText(std::string_view text)
{
    if constexpr (std::is_same_v<U, char>)
        return std::string(text);
    else
        return std::filesystem::path(std::u8string(text.begin(), text.end())).native();
}

} // namespace

std::string textOfPath(const std::filesystem::path& path)
{
    return textOfNative<Unit>(path.native());
}

std::filesystem::path pathOfText(std::string_view text)
{
    return std::filesystem::path(nativeOfText<Unit>(text));
}

std::filesystem::path joinedPath(const std::filesystem::path& folder,
                                 const std::filesystem::path& name)
{
    std::filesystem::path joined = folder;
    joined += std::filesystem::path::string_type(1, Unit('/'));
    joined += name.native();
    return joined;
}
