#pragma once

#include <QPixmap>
#include <QPoint>
#include <QString>

// The hand pointer of the main window's buttons and links: a 32 x 32
// picture of a hand with the index finger up, pointing with its tip.
namespace hand_pointer
{

inline const QString kResourcePath = QStringLiteral(":/softbutton/hand_pointer.png");
inline constexpr QPoint kHotSpot{4, 0};

// Makes sure the picture's resource is registered (the program code lives
// in a static library) and loads it; null when it cannot be read.
QPixmap load();

} // namespace hand_pointer
