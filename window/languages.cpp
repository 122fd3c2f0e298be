// Placeholder: languages and hints.
#include "window/frmhlavni.h"

void frmhlavni::ApplyLanguage() {}
void frmhlavni::optH_Click(int) {}
void frmhlavni::tlH_MouseMoveEnabled(int, bool) {}
