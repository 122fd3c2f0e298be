#pragma once

#include "platform/linux/readable_notifier.h"

// Descriptors served by Qt's event loop (QSocketNotifier).
class QtReadableNotifiers final : public platform::ReadableNotifiers
{
public:
    std::unique_ptr<platform::ReadableNotifier> watch(int fd, std::function<void()> ready) override;
};
