/*
 * Makes and releases the engine together with the adapter that refers to it.
 */
#include "window/qt/copy_engine_host.h"

ControlledEngine& CopyEngineHost::makeEngine()
{
    // The adapter refers to the old engine, so it goes before emplace destroys that.
    m_controlled.reset();
    return m_controlled.emplace(m_engine.emplace(m_copySystem));
}

void CopyEngineHost::releaseEngine()
{
    m_controlled.reset();
    m_engine.reset();
}
