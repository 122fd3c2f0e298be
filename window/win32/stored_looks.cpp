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

// The Win32 soft button's setters as the stored look reaches them.
class LookSetters final : public SoftButtonLookSetters
{
public:
    LookSetters(SoftButton& button, const WindowFonts& fonts) : m_button(button), m_fonts(fonts) {}

    void setFocusDraw(std::int32_t v) override { m_button.setFocusDraw(v); }
    void setFocusColour(std::uint32_t v) override { m_button.setFocusColour(v); }
    void setShellFile(const std::string& v) override { m_button.setShellFile(u16Of(v)); }
    void setShellMode(std::int32_t v) override { m_button.setShellMode(v); }
    void setEdgeOnHover(bool v) override { m_button.setEdgeOnHover(v); }
    void setEdgeBorder(std::int32_t v) override { m_button.setEdgeBorder(v); }
    void setEnabled(bool v) override { m_button.setEnabled(v); }
    void setBackColour(std::uint32_t v) override { m_button.setBackColour(v); }
    void setForeColour(std::uint32_t v) override { m_button.setForeColour(v); }
    void setHoverColour(std::uint32_t v) override { m_button.setHoverColour(v); }
    void setDownColour(std::uint32_t v) override { m_button.setDownColour(v); }
    void setWindowFont() override { m_button.setFont(m_fonts.softButtonLook()); }
    void setCaption(const std::string& v) override { m_button.setCaption(u16Of(v)); }
    void setMousePointer(std::int32_t v) override { m_button.setMousePointer(v); }
    // The custom shape shows the system's own hand (soft_button_window.cpp).
    void setHandPointer() override {}
    void setStyleForList(bool v) override { m_button.setStyleForList(v); }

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
