// Placeholder: start-up and shutdown of the main window.
#include "window/frmhlavni.h"

#include <QCloseEvent>

void frmhlavni::Form_Load() {}
void frmhlavni::ShowMain(bool) {}
void frmhlavni::Form_QueryUnload(bool&, int) {}
void frmhlavni::Form_Unload(bool&) {}
void frmhlavni::tlKonec_Click()
{
    close();
}
void frmhlavni::closeEvent(QCloseEvent* event)
{
    event->accept();
}
