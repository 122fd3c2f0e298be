#pragma once

#include "shell/quit_requests.h"

class EventLoop;

// The request to end the program's run without a question (the session
// ends, the console's Ctrl+C, a hidden start that cannot go on): it ends
// the event loop, and the modal loop of any open box with it; the start-up
// then closes the window as a hidden run closes.
class LoopQuitRequest final : public QuitRequests
{
public:
    explicit LoopQuitRequest(EventLoop& loop) : m_loop(loop) {}

    void request(int exitStatus) override;
    bool isRequested() const override { return m_requested; }
    int exitStatus() const { return m_exitStatus; }

private:
    EventLoop& m_loop;
    bool m_requested = false;
    int m_exitStatus = 0;
};
