/*
 * Puts a soft button's stored look onto its Qt object. The button is wrapped in an adapter, which
 * goes with the control's row to the overload that knows the settings but not Qt. That overload
 * calls back through the setter interface, and the adapter turns each value into its Qt form.
 */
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
    // The fractional size needs setPointSizeF, as setPointSize takes whole points only.
    font.setPointSizeF(8.25);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

// The Qt soft button as the stored look reaches it.
class LookSetters final : public SoftButtonLookSetters
{
public:
    explicit LookSetters(SoftButton& button) : m_button(button) {}

    void setNumber(soft_button::Property property, std::int64_t v) override
    {
        m_button.setStoredNumber(property, v);
    }
    void setText(soft_button::Property property, const std::string& v) override
    {
        m_button.setStoredText(property, QString::fromStdString(v));
    }
    void setWindowFont() override { m_button.setFont(softButtonFont()); }
    void setHandPointer() override
    {
        m_button.setMouseIcon(hand_pointer::load(), hand_pointer::kHotSpot);
    }

private:
    SoftButton& m_button;
};

} // namespace

void applyStoredLook(SoftButton& button, const ControlRow& row)
{
    // Holds a reference to button, so it must not outlive this call.
    LookSetters setters(button);
    applyStoredLook(setters, row);
}
