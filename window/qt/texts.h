#pragma once

#include "window/texts.h"

#include <QString>

// The language texts of the portable core (window/texts.h) as Qt texts.

// The text of id in language (none or Czech: Czech).
QString languageText(TextId id, Language language);
