// Placeholder: the two lists between the settings store and the engine.
#include "window/frmhlavni.h"

void frmhlavni::LoadExtensions() {}
void frmhlavni::SaveExtensions() {}
void frmhlavni::LoadDirs() {}
void frmhlavni::SaveDirs() {}
