/*
 * Looks for the two refused characters anywhere in the text; an empty extension passes.
 */
#include "window/qt/extension_check.h"

bool isExtensionAllowed(const QString& extension)
{
    return !extension.contains(QLatin1Char('/')) && !extension.contains(QChar(u'\0'));
}
