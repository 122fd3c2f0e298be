// The soft button's window, its properties carried over to the model, and
// the effects the model asks for.
#include "softbutton/win32/soft_button.h"

#include "softbutton/letter_case.h"
#include "softbutton/win32/caption_font.h"

#include <shellapi.h>

#include <optional>
#include <string>
#include <type_traits>
#include <variant>

namespace
{

constexpr wchar_t kWindowClass[] = L"PelorixSoftButton";

// Copies unit by unit: wchar_t is 16 bits wide on Windows, so surrogate pairs pass through intact.
std::wstring wideOf(const std::u16string& text)
{
    return std::wstring(text.begin(), text.end());
}

void registerClass(WNDPROC procedure)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    // Without CS_DBLCLKS the second press of a double click would arrive as a plain button-down.
    // The redraw styles invalidate the whole window on a size change, as the centred caption moves
    // with it.
    windowClass.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassExW(&windowClass); // registered already by an earlier button
}

// Nothing when the shell took the target, else the system's code for the
// reason (0 when it gives none).
std::optional<unsigned long> openWithShell(const std::wstring& target,
                                           const std::wstring& parameters)
{
    if (target.empty())
        return 0UL;
    SetLastError(ERROR_SUCCESS);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", target.c_str(),
                      parameters.empty() ? nullptr : parameters.c_str(), nullptr, SW_SHOWNORMAL));
    // Above 32 the shell opened it; below, it says why in the thread's
    // last error, or in the result's own code.
    if (result > 32)
        return std::nullopt;
    return GetLastError() != ERROR_SUCCESS ? GetLastError() : DWORD(result);
}

} // namespace

SoftButton::SoftButton(std::u16string displayName) : m_model(std::move(displayName))
{
    // A negative height means the height of the characters, not of the line cell. The GDI font
    // itself is first made by create or by a font setter, through remakeFont.
    m_font.lfHeight = -11;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(m_font.lfFaceName, L"MS Sans Serif");
}

SoftButton::~SoftButton()
{
    // The flag is a local variable of the applyEffects call now running, which reads it after the
    // handler returns, when the members are gone.
    if (m_aliveFlag)
        *m_aliveFlag = false;
    if (m_window) {
        // DestroyWindow sends messages before it returns. With the pointer cleared they go to
        // DefWindowProcW and not into an object being destroyed.
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
    if (m_paintFont)
        DeleteObject(m_paintFont);
}

HWND SoftButton::create(HWND parent, int controlId, const RECT& rect)
{
    registerClass(&SoftButton::windowProcedure);
    // Passing this lets windowProcedure set m_window at WM_NCCREATE, so messages sent while
    // CreateWindowExW still runs can already reach handle.
    m_window = CreateWindowExW(0, kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                               rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                               parent, reinterpret_cast<HMENU>(INT_PTR(controlId)),
                               GetModuleHandleW(nullptr), this);
    if (!m_window)
        return nullptr;
    remakeFont();
    showWindowText();
    // An enabled state set before the window existed reached only the model, since applyEffects
    // skips EnableWindow without a window; it is carried over here.
    EnableWindow(m_window, m_model.enabled());
    m_model.resized(rect.right - rect.left, rect.bottom - rect.top);
    m_model.shown();
    m_model.takeEffects(); // what the first size and showing ask for is drawn by the first paint
    return m_window;
}

LRESULT CALLBACK SoftButton::windowProcedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        auto* created = static_cast<SoftButton*>(creation->lpCreateParams);
        created->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(created));
    }
    // Messages that come before WM_NCCREATE, or after the destructor has cleared the pointer, find
    // null here and get the default treatment.
    auto* button = reinterpret_cast<SoftButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!button)
        return DefWindowProcW(window, message, wParam, lParam);
    return button->handle(message, wParam, lParam);
}

void SoftButton::reportShellFailure(const std::optional<unsigned long>& systemCode)
{
    if (systemCode && m_handlers.shellRequestFailed)
        m_handlers.shellRequestFailed(*systemCode);
}

bool SoftButton::applyEffects()
{
    bool alive = true;
    bool* outer = m_aliveFlag;
    m_aliveFlag = &alive;
    for (const soft_button::Effect& effect : m_model.takeEffects()) {
        std::visit(
            [this](const auto& e) {
                using E = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<E, soft_button::RepaintNeeded>) {
                    // Painted before it returns: a press shows while the
                    // click's handler runs.
                    if (m_window && IsWindowVisible(m_window)) {
                        InvalidateRect(m_window, nullptr, FALSE);
                        UpdateWindow(m_window);
                    }
                } else if constexpr (std::is_same_v<E, soft_button::HoverChanged>) {
                    if (m_handlers.hoverChanged)
                        m_handlers.hoverChanged(e.inside);
                } else if constexpr (std::is_same_v<E, soft_button::Clicked>) {
                    if (m_handlers.clicked)
                        m_handlers.clicked();
                } else if constexpr (std::is_same_v<E, soft_button::OpenAddress>) {
                    reportShellFailure(openWithShell(wideOf(e.address), {}));
                } else if constexpr (std::is_same_v<E, soft_button::OpenFile>) {
                    reportShellFailure(openWithShell(wideOf(e.file), wideOf(e.parameters)));
                } else if constexpr (std::is_same_v<E, soft_button::EnabledChanged>) {
                    if (m_window)
                        EnableWindow(m_window, e.enabled);
                } else if constexpr (std::is_same_v<E, soft_button::CaptionChanged>) {
                    showWindowText();
                } else if constexpr (std::is_same_v<E, soft_button::ResizeNeeded>) {
                    // The host places the button from its table; a size the
                    // model asks for before that is the host's to give.
                    if (m_window) {
                        const UINT dpi = GetDpiForWindow(m_window);
                        SetWindowPos(m_window, nullptr, 0, 0, MulDiv(e.width, int(dpi), 96),
                                     MulDiv(e.height, int(dpi), 96),
                                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
                    }
                }
                // A property change needs no store here, and the pointer is
                // chosen at each WM_SETCURSOR.
            },
            effect);
        if (!alive)
            return false;
    }
    m_aliveFlag = outer;
    return true;
}

void SoftButton::showWindowText()
{
    if (!m_window)
        return;
    // An accessible name wins over the caption, so later caption changes leave the window text
    // alone until the name is set to empty again.
    const std::wstring text =
        m_accessibleName.empty() ? wideOf(m_model.readableCaption()) : m_accessibleName;
    SetWindowTextW(m_window, text.c_str());
}

void SoftButton::setAccessibleName(const std::wstring& name)
{
    m_accessibleName = name;
    showWindowText();
}

void SoftButton::remakeFont()
{
    if (m_paintFont)
        DeleteObject(m_paintFont);
    m_paintFont = createCaptionFont(m_font);
    m_model.fontChanged();
    applyEffects();
}

void SoftButton::setFont(const LOGFONTW& font)
{
    m_font = font;
    remakeFont();
}

void SoftButton::setBold(bool bold)
{
    // Only two weights are used: a font set with weight 600 becomes 700 by setBold(true) and 400
    // by setBold(false). An equal weight returns early and saves remaking the font.
    const LONG weight = bold ? FW_BOLD : FW_NORMAL;
    if (m_font.lfWeight == weight)
        return;
    m_font.lfWeight = weight;
    remakeFont();
}

void SoftButton::setUnderline(bool underline)
{
    // lfUnderline is a byte in which any non-zero value means underlined, so it is reduced to bool
    // before the comparison.
    if (bool(m_font.lfUnderline) == underline)
        return;
    m_font.lfUnderline = underline;
    remakeFont();
}

bool SoftButton::takeAccessKey(char16_t key)
{
    // A caption without an access key gives 0, which is ruled out before the comparison so that a
    // key of 0 cannot match it. Both sides are put in upper case: "s" finds a button marked with
    // "S".
    if (!m_window || !IsWindowEnabled(m_window) || m_model.accessKey() == 0 ||
        letter_case::upper(key) != letter_case::upper(m_model.accessKey()))
        return false;
    m_model.accessKeyUsed(key);
    applyEffects();
    // A click handler may have destroyed the button by now, so the answer is a constant and reads
    // no member.
    return true;
}

// This setter and those below share one pattern: the model takes the value and collects its
// effects, and applyEffects carries them out before the setter returns. A repaint is therefore
// finished by then, and any handler an effect calls runs inside the setter.
void SoftButton::setFocusDraw(std::int32_t v)
{
    m_model.setFocusDraw(v);
    applyEffects();
}
void SoftButton::setFocusColour(std::uint32_t v)
{
    m_model.setFocusColour(v);
    applyEffects();
}
void SoftButton::setShellFile(std::u16string v)
{
    m_model.setShellFile(std::move(v));
    applyEffects();
}
void SoftButton::setShellMode(std::int32_t v)
{
    m_model.setShellMode(v);
    applyEffects();
}
void SoftButton::setEdgeOnHover(bool v)
{
    m_model.setEdgeOnHover(v);
    applyEffects();
}
void SoftButton::setEdgeBorder(std::int32_t v)
{
    m_model.setEdgeBorder(v);
    applyEffects();
}
// The window is enabled or disabled only through the model's EnabledChanged effect. takeAccessKey
// asks the window for this state, while isEnabled asks the model.
void SoftButton::setEnabled(bool v)
{
    m_model.setEnabled(v);
    applyEffects();
}
void SoftButton::setBackColour(std::uint32_t v)
{
    m_model.setBackColour(v);
    applyEffects();
}
void SoftButton::setForeColour(std::uint32_t v)
{
    m_model.setForeColour(v);
    applyEffects();
}
void SoftButton::setHoverColour(std::uint32_t v)
{
    m_model.setHoverColour(v);
    applyEffects();
}
void SoftButton::setDownColour(std::uint32_t v)
{
    m_model.setDownColour(v);
    applyEffects();
}
// The window text follows through the CaptionChanged effect, not from here.
void SoftButton::setCaption(std::u16string v)
{
    m_model.setCaption(std::move(v));
    applyEffects();
}
void SoftButton::setMousePointer(std::int32_t v)
{
    m_model.setMousePointer(v);
    applyEffects();
}
void SoftButton::setStyleForList(bool v)
{
    m_model.setStyleForList(v);
    applyEffects();
}

bool SoftButton::setStoredNumber(soft_button::Property property, std::int64_t v)
{
    const bool taken = m_model.setStoredNumber(property, v);
    applyEffects();
    return taken;
}

void SoftButton::setStoredText(soft_button::Property property, std::u16string v)
{
    m_model.setStoredText(property, std::move(v));
    applyEffects();
}
