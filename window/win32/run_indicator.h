#pragma once

#include <windows.h>

#include <cstdint>

// The run indicator: a filled circle, red while stopped, green while
// watching, in a child window of its own.
class RunIndicator
{
public:
    RunIndicator() = default;
    ~RunIndicator();
    RunIndicator(const RunIndicator&) = delete;
    RunIndicator& operator=(const RunIndicator&) = delete;

    HWND create(HWND parent, const RECT& rect);
    HWND window() const { return m_window; }
    std::uint32_t fill() const { return m_fill; }
    void setFill(std::uint32_t colour);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam);
    void paint(HDC dc) const;

    HWND m_window = nullptr;
    std::uint32_t m_fill = 0;
};
