/*
 * Decodes the core's UTF-8 text by its length, since a string_view need not end in a null.
 */
#include "window/qt/texts.h"

QString languageText(TextId id, Language language)
{
    const std::string_view text = texts::of(id, language);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
