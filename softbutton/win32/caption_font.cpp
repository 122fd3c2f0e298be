#include "softbutton/win32/caption_font.h"

namespace
{

constexpr wchar_t kTrueTypeFace[] = L"Microsoft Sans Serif";

// The weight the system draws the font in, which for a face without a
// bold form can be less than the one asked for; 0 when it cannot tell.
LONG realisedWeight(HFONT font)
{
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ former = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    const bool known = GetTextMetricsW(dc, &metrics) != FALSE;
    SelectObject(dc, former);
    DeleteDC(dc);
    return known ? metrics.tmWeight : 0;
}

} // namespace

HFONT createCaptionFont(const LOGFONTW& look)
{
    HFONT font = CreateFontIndirectW(&look);
    if (!font || look.lfWeight < FW_BOLD)
        return font;
    const LONG weight = realisedWeight(font);
    if (weight >= FW_BOLD)
        return font;
    LOGFONTW trueType = look;
    wcscpy_s(trueType.lfFaceName, kTrueTypeFace);
    trueType.lfOutPrecision = OUT_TT_PRECIS;
    HFONT replacement = CreateFontIndirectW(&trueType);
    // The bolder of the two, the face asked for when neither is.
    if (replacement && realisedWeight(replacement) > weight) {
        DeleteObject(font);
        return replacement;
    }
    if (replacement)
        DeleteObject(replacement);
    return font;
}
