#include "window/qt/stored_instances.h"

#include "softbutton/qt/hand_pointer.h"
#include "softbutton/qt/soft_button.h"
#include "window/qt/control_table.h"
#include "window/soft_button_looks.h"

namespace
{

// The font all the window's soft buttons have.
QFont softButtonFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif")});
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// The Qt soft button's setters as the stored look reaches them.
class LookSetters final : public SoftButtonLookSetters
{
public:
    explicit LookSetters(SoftButton& button) : m_button(button) {}

    void setFocusDraw(std::int32_t v) override { m_button.setFocusDraw(v); }
    void setFocusColour(std::uint32_t v) override { m_button.setFocusColor(v); }
    void setShellFile(const std::string& v) override
    {
        m_button.setShellFile(QString::fromStdString(v));
    }
    void setShellMode(std::int32_t v) override { m_button.setShellMode(v); }
    void setEdgeOnHover(bool v) override { m_button.setEdgeOnHover(v); }
    void setEdgeBorder(std::int32_t v) override { m_button.setEdgeBorder(v); }
    void setEnabled(bool v) override { m_button.setEnabled(v); }
    void setBackColour(std::uint32_t v) override { m_button.setBackColor(v); }
    void setForeColour(std::uint32_t v) override { m_button.setForeColor(v); }
    void setHoverColour(std::uint32_t v) override { m_button.setHoverColor(v); }
    void setDownColour(std::uint32_t v) override { m_button.setDownColor(v); }
    void setWindowFont() override { m_button.setFont(softButtonFont()); }
    void setCaption(const std::string& v) override
    {
        m_button.setCaption(QString::fromStdString(v));
    }
    void setMousePointer(std::int32_t v) override { m_button.setMousePointer(v); }
    void setHandPointer() override
    {
        m_button.setMouseIcon(hand_pointer::load(), hand_pointer::kHotSpot);
    }
    void setStyleForList(bool v) override { m_button.setStyleForList(v); }

private:
    SoftButton& m_button;
};

} // namespace

void applyStoredLook(SoftButton& button, const ControlRow& row)
{
    LookSetters setters(button);
    applyStoredLook(setters, row);
}
