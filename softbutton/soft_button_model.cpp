#include "softbutton/soft_button_model.h"

#include "softbutton/edge_styles.h"
#include "softbutton/letter_case.h"

#include <cmath>
#include <limits>
#include <utility>

namespace soft_button
{
namespace
{

// A new control's size: 1035 x 345 twips.
constexpr int kFirstWidth = 69;
constexpr int kFirstHeight = 23;
// A "..." button for picking a list value or a folder: 225 x 225 twips.
constexpr int kListButtonPixels = 15;
constexpr char16_t kEnter = 13;
constexpr char16_t kEscape = 27;

} // namespace

Model::Model(Text displayName) : m_displayName(std::move(displayName)) {}

Effects Model::takeEffects()
{
    return std::exchange(m_effects, {});
}

void Model::startAsNew()
{
    m_firstSize = true;
}

void Model::changed(Property property)
{
    m_effects.emplace_back(PropertyChanged{property});
}

void Model::repaint(Area area)
{
    m_effects.emplace_back(RepaintNeeded{area});
}

void Model::setFocusDraw(std::int32_t v)
{
    m_focusDraw = v;
    changed(Property::FocusDraw);
}

void Model::setFocusColour(std::uint32_t v)
{
    m_focusColour = v;
    changed(Property::FocusColour);
}

void Model::setShellParameters(Text v)
{
    m_shellParameters = std::move(v);
    changed(Property::ShellParameters);
}

void Model::setShellFile(Text v)
{
    m_shellFile = std::move(v);
    changed(Property::ShellFile);
}

void Model::setShellMode(std::int32_t v)
{
    m_shellMode = v;
    labels();
    changed(Property::ShellMode);
}

// Each shell mode names itself in the caption and drops the shell values
// it has no use for.
void Model::labels()
{
    switch (m_shellMode) {
    case 0:
        setCaption(m_displayName);
        setShellParameters({});
        setShellFile({});
        break;
    case 1:
        setCaption(u"Internet");
        setShellParameters({});
        break;
    case 2:
        setCaption(u"E-mail");
        setShellParameters({});
        break;
    case 3:
        setCaption(u"Run-file");
        break;
    default:
        break;
    }
}

void Model::setEdgeBorder(std::int32_t v)
{
    // A pointer-over-only edge is always the single thin one.
    m_edgeBorder = m_edgeOnHover ? 0 : v;
    changed(Property::EdgeBorder);
    repaint(Area::Whole);
}

void Model::setEdgeOnHover(bool v)
{
    m_edgeOnHover = v;
    changed(Property::EdgeOnHover);
    if (v) {
        setFocusDraw(2);
        setEdgeBorder(0);
    } else if (m_shown) {
        repaint(Area::Whole);
    }
}

void Model::setEnabled(bool v)
{
    m_effects.emplace_back(EnabledChanged{v});
    m_enabled = v;
    changed(Property::Enabled);
    if (m_shown)
        repaint(Area::Whole);
}

void Model::setBackColour(std::uint32_t v)
{
    m_backColour = v;
    changed(Property::BackColour);
    if (m_shown)
        repaint(Area::Whole);
}

void Model::setForeColour(std::uint32_t v)
{
    m_foreColour = v;
    changed(Property::ForeColour);
    if (m_shown)
        repaint(Area::Inner);
}

void Model::setHoverColour(std::uint32_t v)
{
    m_hoverColour = v;
    changed(Property::HoverColour);
}

void Model::setDownColour(std::uint32_t v)
{
    m_downColour = v;
    changed(Property::DownColour);
}

void Model::setCaption(Text v)
{
    // A caption that differs only in letter case is no change at all.
    if (letter_case::equalIgnoringCase(v, m_caption))
        return;
    const std::size_t amp = v.find(u'&');
    m_accessKey = (amp != Text::npos && amp + 1 < v.size()) ? v[amp + 1] : char16_t(0);
    m_caption = std::move(v);
    m_effects.emplace_back(CaptionChanged{});
    changed(Property::Caption);
    if (m_shown)
        repaint(Area::Inner);
}

bool Model::setMousePointer(std::int32_t v)
{
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max())
        return false;
    m_mousePointer = std::int16_t(v);
    m_effects.emplace_back(PointerChanged{});
    changed(Property::MousePointer);
    return true;
}

void Model::setTrueFalse(bool v)
{
    m_trueFalse = v;
    changed(Property::TrueFalse);
}

void Model::setStyleForList(bool v)
{
    m_styleForList = v;
    changed(Property::StyleForList);
    if (!v)
        return; // what the list style set stays
    setEdgeOnHover(true);
    m_effects.emplace_back(ResizeNeeded{kListButtonPixels, kListButtonPixels});
    setCaption(u"...");
}

void Model::setHelpTools(std::uint8_t v)
{
    m_helpTools = v;
    changed(Property::HelpTools);
}

void Model::fontChanged()
{
    repaint(Area::Inner);
    changed(Property::Font);
}

void Model::mouseIconChanged()
{
    m_effects.emplace_back(PointerChanged{});
    changed(Property::MouseIcon);
}

bool Model::setStoredNumber(Property property, std::int64_t v)
{
    switch (property) {
    case Property::FocusDraw:
        setFocusDraw(std::int32_t(v));
        return true;
    case Property::FocusColour:
        setFocusColour(std::uint32_t(v));
        return true;
    case Property::ShellMode:
        setShellMode(std::int32_t(v));
        return true;
    case Property::EdgeOnHover:
        setEdgeOnHover(v != 0);
        return true;
    case Property::EdgeBorder:
        setEdgeBorder(std::int32_t(v));
        return true;
    case Property::Enabled:
        setEnabled(v != 0);
        return true;
    case Property::BackColour:
        setBackColour(std::uint32_t(v));
        return true;
    case Property::ForeColour:
        setForeColour(std::uint32_t(v));
        return true;
    case Property::HoverColour:
        setHoverColour(std::uint32_t(v));
        return true;
    case Property::DownColour:
        setDownColour(std::uint32_t(v));
        return true;
    case Property::MousePointer:
        return v >= std::numeric_limits<std::int32_t>::min() &&
               v <= std::numeric_limits<std::int32_t>::max() && setMousePointer(std::int32_t(v));
    case Property::TrueFalse:
        setTrueFalse(v != 0);
        return true;
    case Property::StyleForList:
        setStyleForList(v != 0);
        return true;
    case Property::HelpTools:
        if (v < 0 || v > 255)
            return false;
        setHelpTools(std::uint8_t(v));
        return true;
    default:
        return false;
    }
}

void Model::setStoredText(Property property, Text v)
{
    switch (property) {
    case Property::ShellParameters:
        setShellParameters(std::move(v));
        break;
    case Property::ShellFile:
        setShellFile(std::move(v));
        break;
    case Property::Caption:
        setCaption(std::move(v));
        break;
    default:
        break;
    }
}

Text Model::readableCaption() const
{
    Text text = m_caption;
    const std::size_t amp = text.find(u'&');
    if (amp != Text::npos)
        text.erase(amp, 1);
    return text;
}

std::uint32_t Model::edgeKind() const
{
    switch (m_edgeBorder) {
    case 0:
        if (m_down)
            return edges::kSunkenOuter;
        return m_edgeOnHover ? edges::kRaisedInner : edges::kRaisedOuter;
    case 1:
        return m_down ? edges::kEdgeSunken : edges::kEdgeRaised;
    case 2:
        return m_down ? edges::kSunkenOuter : edges::kRaisedInner;
    default:
        return 0;
    }
}

std::uint32_t Model::edgeFlags() const
{
    switch (m_edgeBorder) {
    case 0:
        return m_edgeOnHover ? edges::kRect : (edges::kRect | edges::kSoft);
    case 1:
        return edges::kRect | edges::kSoft;
    case 2:
        return edges::kRect;
    default:
        return 0;
    }
}

Appearance Model::appearance() const
{
    const FocusMarks marks =
        m_focus && !m_down ? focusMarks(m_focusDraw, m_keyboardCues) : FocusMarks{};
    return {m_backColour,
            m_hover ? (m_down ? m_downColour : m_hoverColour) : m_foreColour,
            !m_enabled,
            m_down,
            marks,
            m_focusColour,
            !m_edgeOnHover || m_hover,
            edgeKind(),
            edgeFlags()};
}

void Model::resized(int width, int height)
{
    m_width = width;
    m_height = height;
    if (m_firstSize) {
        m_firstSize = false;
        m_effects.emplace_back(ResizeNeeded{kFirstWidth, kFirstHeight});
    }
}

void Model::shown()
{
    m_shown = true;
}

void Model::focusGained()
{
    m_focus = true;
    repaint(Area::Whole);
}

void Model::setKeyboardCues(bool shown)
{
    if (shown == m_keyboardCues)
        return;
    m_keyboardCues = shown;
    if (m_focus)
        repaint(Area::Whole);
}

void Model::focusLost()
{
    if (!m_focus)
        return;
    m_focus = false;
    m_hover = false;
    m_down = false;
    repaint(Area::Whole);
}

bool Model::inside(Point at) const
{
    const double x = std::floor(at.x);
    const double y = std::floor(at.y);
    return x >= 0 && y >= 0 && x < m_width && y < m_height;
}

// Inside, the pointer-over state begins (once); every look from outside
// ends it and says so, even when it had ended already.
void Model::track(Point at)
{
    if (inside(at)) {
        m_captured = true;
        if (m_hover)
            return;
        m_hover = true;
        m_effects.emplace_back(HoverChanged{true});
    } else {
        m_captured = false;
        m_hover = false;
        m_effects.emplace_back(HoverChanged{false});
    }
    m_down = false;
    repaint(Area::Whole);
}

void Model::pointerEntered(Point at)
{
    // Entering is the first move seen over the control.
    if (!m_captured)
        track(at);
}

void Model::pointerLeft()
{
    // The control holds the pointer while it is inside, so it sees the
    // first move that leaves it, and then no more.
    if (m_captured)
        track(Point{-1, -1});
}

void Model::pointerMoved(Point at)
{
    // Moves outside reach the control only while it still holds the pointer.
    if (inside(at) || m_captured)
        track(at);
}

void Model::pointerChecked(Point at)
{
    track(at);
}

void Model::press()
{
    m_down = true;
    repaint(Area::Whole);
}

void Model::buttonPressed(MouseButton button, Point at)
{
    if (button != MouseButton::Left)
        return;
    // A press always comes with the pointer over the control; make sure the
    // control has seen it there.
    if (!m_captured)
        track(at);
    press();
}

void Model::buttonReleased(MouseButton button)
{
    // Let go after the pointer left: the control no longer holds it.
    if (button != MouseButton::Left || !m_captured)
        return;
    // The release shows the resting look: the next move over the control
    // starts a new pointer-over state.
    m_down = false;
    m_hover = false;
    repaint(Area::Whole);
    activate();
    if (m_accessKeyUsed)
        repaint(Area::Whole);
}

void Model::doubleClicked(MouseButton button)
{
    if (button != MouseButton::Left)
        return;
    // The second press of a double click acts as a press. The platform may
    // deliver that press itself just before the double click; then it was
    // handled already and is not repeated.
    if (!m_down)
        press();
    m_captured = true;
}

void Model::spacePressed()
{
    if (m_down)
        return; // held: the key repeats
    m_down = true;
    m_hover = true;
    repaint(Area::Whole);
}

void Model::spaceReleased(bool autoRepeat)
{
    // Held keys repeat their release too; only the real one counts.
    if (autoRepeat)
        return;
    m_down = false;
    m_hover = false;
    repaint(Area::Whole);
    activate();
}

void Model::accessKeyUsed(char16_t key)
{
    m_accessKeyUsed = true;
    if (key == kEnter) {
        activate();
        return;
    }
    if (key == kEscape)
        return; // the control is never a host's cancel button
    if (m_accessKey != 0 && (key == letter_case::upper(m_accessKey) ||
                             key == letter_case::lower(m_accessKey) || key == m_accessKey))
        activate();
}

void Model::activate()
{
    switch (m_shellMode) {
    case 0:
        m_effects.emplace_back(Clicked{});
        return;
    case 1:
        m_effects.emplace_back(OpenAddress{u"http://" + m_shellFile});
        return;
    case 2:
        m_effects.emplace_back(OpenAddress{u"mailto:" + m_shellFile});
        return;
    case 3:
        m_effects.emplace_back(OpenFile{m_shellFile, m_shellParameters});
        return;
    default:
        return; // no target: nothing to open
    }
}

} // namespace soft_button
