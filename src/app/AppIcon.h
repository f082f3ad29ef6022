// The program's icon, drawn rather than shipped as an image, in a few frames
// for the animation of the notification-area icon.
#pragma once

#include <QIcon>

namespace brelune {

inline constexpr int AppIconFrameCount = 2;

// Frame 0 is the still icon of the window.
QIcon AppIcon(int frame);

}  // namespace brelune
