#pragma once

#include "engine/copy_engine.h"
#include "platform/linux/linux_copy_system.h"
#include "window/controlled_engine.h"
#include "window/qt/controlled_copy_engine.h"

#include <optional>

// The one copy engine of a run: made when the window loads, let go when it
// unloads.
class CopyEngineHost final : public EngineHost
{
public:
    ControlledEngine& makeEngine() override;
    void releaseEngine() override;

    // The engine while the window is loaded, nullptr otherwise.
    CopyEngine* engine() { return m_engine ? &*m_engine : nullptr; }
    // A copy run is under way.
    bool isRunning() const { return m_engine && m_engine->isRunning(); }

private:
    // What the engine reaches of the system; it outlives the engine.
    LinuxCopySystem m_copySystem;
    std::optional<CopyEngine> m_engine;
    std::optional<ControlledCopyEngine> m_controlled;
};
