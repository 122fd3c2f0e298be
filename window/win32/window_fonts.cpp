/*
 * Keeps the window's fonts for one DPI: makeFor replaces the owned control font and both
 * descriptions, and the destructor frees the font.
 */
#include "window/win32/window_fonts.h"

namespace
{

// 8.25 points, in hundredths.
constexpr int kSoftButtonHundredthPoints = 825;
constexpr BYTE kCentralEuropean = EASTEUROPE_CHARSET;

} // namespace

WindowFonts::~WindowFonts()
{
    release();
}

void WindowFonts::release()
{
    if (m_controls)
        DeleteObject(m_controls);
    m_controls = nullptr;
}

void WindowFonts::makeFor(int dpi)
{
    // Handles given out by controls() before this are dead from here on, so the controls must be
    // given the new font.
    release();
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0,
                                    UINT(dpi))) {
        SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
        // The fallback's metrics are for the system's DPI: a height of -12 at 96 becomes -18 for
        // 144.
        metrics.lfMessageFont.lfHeight =
            MulDiv(metrics.lfMessageFont.lfHeight, dpi, int(GetDpiForSystem()));
    }
    m_controlsLook = metrics.lfMessageFont;
    m_controls = CreateFontIndirectW(&m_controlsLook);

    m_softButtonLook = LOGFONTW{};
    // Negative means character height without internal leading: at 96 DPI, 825 * 96 / 7200 gives
    // -11.
    m_softButtonLook.lfHeight = -MulDiv(kSoftButtonHundredthPoints, dpi, 72 * 100);
    m_softButtonLook.lfWeight = FW_NORMAL;
    m_softButtonLook.lfCharSet = kCentralEuropean;
    m_softButtonLook.lfQuality = DEFAULT_QUALITY;
    wcscpy_s(m_softButtonLook.lfFaceName, L"MS Sans Serif");
}
