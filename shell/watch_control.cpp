// Placeholder: watch control and copy trigger.
#include "window/frmhlavni.h"

void frmhlavni::mDW_Notify() {}
void frmhlavni::tmrH_Timer(int) {}
void frmhlavni::RunCopy() {}
bool frmhlavni::CheckSetup()
{
    return false;
}
void frmhlavni::ShowRunState(bool) {}
void frmhlavni::StartStop() {}
