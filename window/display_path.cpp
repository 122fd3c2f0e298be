/*
 * Turns a path into the engine's text first, then escapes it for window or log.
 */
#include "window/display_path.h"

#include "engine/name_escaping.h"
#include "engine/name_text.h"

std::string displayPath(const std::filesystem::path& path)
{
    return displayedText(textOfPath(path));
}

std::string loggedName(const std::filesystem::path& path)
{
    return escapedLogText(textOfPath(path), LogTextPart::Name);
}
