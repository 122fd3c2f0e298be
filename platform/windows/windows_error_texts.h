#pragma once

#include "engine/system_error_texts.h"
#include "platform/windows/windows_error.h"

// The system's messages for its error codes, in the user's language.
class WindowsErrorTexts : public SystemErrorTexts
{
public:
    std::string message(int code) const override { return platform::windowsMessage(DWORD(code)); }
};
