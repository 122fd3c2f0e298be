// Placeholder: filling the two list boxes from the engine.
#include "window/frmhlavni.h"

void frmhlavni::FillExtensions() {}
void frmhlavni::FillDirs() {}
