#pragma once

#include "shell/quit_requests.h"

// The request to end the program's run without a question (a termination
// signal, or a hidden start that cannot go on). Once made, a close request
// behaves as in a hidden run.
class QuitRequest final : public QuitRequests
{
public:
    // Records the exit status and leaves every event loop, the modal ones
    // of open boxes included; the start-up then closes the window.
    void request(int exitStatus) override;
    bool isRequested() const override { return m_requested; }
    int exitStatus() const { return m_exitStatus; }

private:
    bool m_requested = false;
    int m_exitStatus = 0;
};
