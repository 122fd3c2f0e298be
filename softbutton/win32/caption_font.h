#pragma once

#include <windows.h>

// Makes the font a soft button draws its caption in from the look asked
// for. Bold must show at every size: where the face cannot be drawn bold
// at that size (a bitmap face such as MS Sans Serif, whose sizes some
// systems keep without a bold form), the caption is set in the TrueType
// face Windows maps that face to, Microsoft Sans Serif. The caller owns
// the font.
HFONT createCaptionFont(const LOGFONTW& look);
