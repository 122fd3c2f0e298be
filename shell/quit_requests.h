#pragma once

// The request to end the program's run without a question (a termination
// signal, or a hidden start that cannot go on).
class QuitRequests
{
public:
    virtual ~QuitRequests() = default;
    virtual bool isRequested() const = 0;
    virtual void request(int exitStatus) = 0;
};
