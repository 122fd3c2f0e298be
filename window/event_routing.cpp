// Placeholder: control events routed by index.
#include "window/frmhlavni.h"

void frmhlavni::tlH_Click(int Index)
{
    if (Index == 9)
        StartStop();
}
void frmhlavni::txtH_Change(int) {}
void frmhlavni::txtH_KeyDown(int, int, int) {}
void frmhlavni::lstH_Click(int) {}
void frmhlavni::lstH_KeyDown(int, int, int) {}
