// The engine's two lists between the settings store and the copy engine,
// as the portable core keeps them (shell/list_persistence.h).
#include "shell/list_persistence.h"
#include "engine/copy_engine.h"
#include "shell/qt/ini_settings_store.h"
#include "window/qt/controlled_copy_engine.h"

void IniSettingsStore::saveExtensions(const CopyEngine& engine)
{
    // The lists are only read: the adapter's writing members stay unused.
    ::saveExtensions(*this, ControlledCopyEngine(const_cast<CopyEngine&>(engine)));
}

void IniSettingsStore::loadExtensions(CopyEngine& engine) const
{
    ControlledCopyEngine lists(engine);
    ::loadExtensions(*this, lists);
}

void IniSettingsStore::saveDestinations(const CopyEngine& engine)
{
    ::saveDestinations(*this, ControlledCopyEngine(const_cast<CopyEngine&>(engine)));
}

void IniSettingsStore::loadDestinations(CopyEngine& engine) const
{
    ControlledCopyEngine lists(engine);
    ::loadDestinations(*this, lists);
}
