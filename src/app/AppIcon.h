// The program's icon, drawn rather than shipped as an image, in a few frames
// for the animation of the notification-area icon. The icon files a package
// installs for the desktop's menus are drawn by the same code at build time.
#pragma once

#include <QIcon>
#include <QImage>

namespace brelune {

inline constexpr int AppIconFrameCount = 2;

// Frame 0 is the still icon of the window.
QIcon AppIcon(int frame);

// The icon drawn on a transparent square of size x size pixels (needs a
// QGuiApplication for the font).
QImage AppIconImage(int size, int frame);

}  // namespace brelune
