#pragma once

#include "softbutton/soft_button_model.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// The soft button on Win32: an owner-drawn child window of its own class
// that paints its model (softbutton/soft_button_model.h) with GDI, hands
// the model the window's mouse, key and focus messages and carries out
// the effects it collects: hover through TrackMouseEvent, the capture
// while pressed, the hand pointer, Space (and Enter) when focused, links
// opened through the shell. Its focus marks follow the window's keyboard
// cues, which the system keeps as the window's UI state. Colours are
// 0x00BBGGRR values (a COLORREF) or system colours 0x800000nn.
class SoftButton
{
public:
    struct Handlers {
        std::function<void()> clicked;
        std::function<void(bool inside)> hoverChanged;
        // The shell could not open the button's target; the system's code
        // for the reason, 0 when it gives none.
        std::function<void(unsigned long systemCode)> shellRequestFailed;
    };

    explicit SoftButton(std::u16string displayName);
    ~SoftButton();
    SoftButton(const SoftButton&) = delete;
    SoftButton& operator=(const SoftButton&) = delete;

    // Makes the button's window, a visible child of parent at rect (pixels).
    HWND create(HWND parent, int controlId, const RECT& rect);
    HWND window() const { return m_window; }
    const soft_button::Model& model() const { return m_model; }
    void setHandlers(Handlers handlers) { m_handlers = std::move(handlers); }

    // The model's properties, each carried out at once.
    void setFocusDraw(std::int32_t v);
    void setFocusColour(std::uint32_t v);
    void setShellFile(std::u16string v);
    void setShellMode(std::int32_t v);
    void setEdgeOnHover(bool v);
    void setEdgeBorder(std::int32_t v);
    void setEnabled(bool v);
    bool isEnabled() const { return m_model.enabled(); }
    void setBackColour(std::uint32_t v);
    void setForeColour(std::uint32_t v);
    void setHoverColour(std::uint32_t v);
    void setDownColour(std::uint32_t v);
    void setCaption(std::u16string v);
    std::u16string caption() const { return m_model.caption(); }
    void setMousePointer(std::int32_t v);
    void setStyleForList(bool v);
    // Writes a property by its row of the stored property table
    // (softbutton/stored_properties.h), as its own setter above does; false
    // when a number is refused as out of range.
    bool setStoredNumber(soft_button::Property property, std::int64_t v);
    void setStoredText(soft_button::Property property, std::u16string v);

    // The paint font: a face, a size in points and its looks; made for the
    // window's dots per inch.
    void setFont(const LOGFONTW& font);
    const LOGFONTW& font() const { return m_font; }
    // The font the caption is drawn in, made from font() (caption_font.h).
    HFONT captionFont() const { return m_paintFont; }
    void setBold(bool bold);
    void setUnderline(bool underline);
    // The window's text, which screen readers read; the caption when empty.
    void setAccessibleName(const std::wstring& name);

    // The platform saw the access key with Alt: true when it is this button's.
    bool takeAccessKey(char16_t key);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    // Carries out what the model asked for, in order. A handler may
    // destroy this button: false once it is gone.
    bool applyEffects();
    // A shell request that found nothing to open: the handler hears why.
    void reportShellFailure(const std::optional<unsigned long>& systemCode);
    void paint(HDC target, const RECT& client) const;
    void remakeFont();
    void showWindowText();
    // The window shows its focus marks: no UISF_HIDEFOCUS in its UI state.
    bool keyboardCuesShown() const;
    soft_button::Point pointOf(LPARAM lParam) const;
    void mouseMoved(LPARAM lParam);

    soft_button::Model m_model;
    Handlers m_handlers;
    HWND m_window = nullptr;
    LOGFONTW m_font{};
    HFONT m_paintFont = nullptr;
    std::wstring m_accessibleName;
    bool m_tracking = false;
    // Cleared by the destructor, so that an effect's handler that destroys
    // the button stops the loop over the effects.
    bool* m_aliveFlag = nullptr;
};
