// Placeholder: the program's message boxes.
#include "shell/message_box.h"

bool ShowBox(BoxKind, const QString&, QWidget*)
{
    return true;
}
