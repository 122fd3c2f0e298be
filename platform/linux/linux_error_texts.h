#pragma once

#include "engine/system_error_texts.h"
#include "platform/linux/system_error.h"

// The messages of errno values, in the user's locale.
class LinuxErrorTexts : public SystemErrorTexts
{
public:
    std::string message(int code) const override { return platform::systemMessage(code); }
};
