#include "window/win32/stored_looks.h"

#include "platform/windows/wide_text.h"
#include "softbutton/win32/soft_button.h"
#include "window/soft_button_looks.h"
#include "window/win32/window_fonts.h"

namespace
{

// A UTF-8 text as the soft buttons take it.
std::u16string u16Of(const std::string& text)
{
    const std::wstring wide = platform::wideOf(text);
    return std::u16string(wide.begin(), wide.end());
}

// The Win32 soft button as the stored look reaches it.
class LookSetters final : public SoftButtonLookSetters
{
public:
    LookSetters(SoftButton& button, const WindowFonts& fonts) : m_button(button), m_fonts(fonts) {}

    void setNumber(soft_button::Property property, std::int64_t v) override
    {
        m_button.setStoredNumber(property, v);
    }
    void setText(soft_button::Property property, const std::string& v) override
    {
        m_button.setStoredText(property, u16Of(v));
    }
    void setWindowFont() override { m_button.setFont(m_fonts.softButtonLook()); }
    // The custom shape shows the system's own hand (soft_button_window.cpp).
    void setHandPointer() override {}

private:
    SoftButton& m_button;
    const WindowFonts& m_fonts;
};

} // namespace

void applyStoredLook(SoftButton& button, const ControlRow& row, const WindowFonts& fonts)
{
    LookSetters setters(button, fonts);
    applyStoredLook(setters, row);
}
