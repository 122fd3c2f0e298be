// Placeholder: folder and destination editing.
#include "window/frmhlavni.h"

void frmhlavni::ChooseSourceFolder() {}
void frmhlavni::ChooseDestinationFolder() {}
void frmhlavni::AddDestination() {}
void frmhlavni::RemoveDestination() {}
void frmhlavni::ChooseBackupFolder() {}
bool frmhlavni::IsDirListed(const QString&, const QString&)
{
    return false;
}
