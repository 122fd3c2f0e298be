#include "shell/qt/desktop_identity.h"

#include <QGuiApplication>

void applyDesktopIdentity()
{
    // Wayland's app_id comes from it; on X11 the window's class instance is
    // the program's name, which the entry's StartupWMClass names as well.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopFileName));
}
