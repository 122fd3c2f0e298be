#pragma once

#include <string>

// The system's messages for its error codes.
class SystemErrorTexts
{
public:
    virtual ~SystemErrorTexts() = default;
    // The message for one of the system's codes, in the user's language,
    // without a line break; empty when the system has none.
    virtual std::string message(int code) const = 0;
};
