#include "softbutton/qt/hand_pointer.h"

#include <QtGlobal>

// Outside any namespace: the resource's registration function is global.
static void registerHandPointerImages()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(softbutton_images);
        return true;
    }();
    Q_UNUSED(registered);
}

namespace hand_pointer
{

QPixmap load()
{
    registerHandPointerImages();
    return QPixmap(kResourcePath);
}

} // namespace hand_pointer
