// Placeholder: extension editing and the backup switch.
#include "window/frmhlavni.h"

void frmhlavni::AddExtension() {}
void frmhlavni::RemoveExtension() {}
void frmhlavni::ckH_Click() {}
bool frmhlavni::IsExtensionListed(const QString&)
{
    return false;
}
