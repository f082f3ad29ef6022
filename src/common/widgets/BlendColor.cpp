// Colour blending. It needs QColor (QtGui), so it lives with the window helpers.
#include "common/widgets/BlendColor.h"

namespace brelune {
namespace {

int blendChannel(int from, int to, int step, int steps) {
  return from + step * (to - from) / steps;  // integer division truncates toward zero
}

}  // namespace

QColor BlendColor(const QColor& FromColor, const QColor& ToColor, int Step, int Steps) {
  if (Steps == 0) return ToColor;
  if (Step == 0) return FromColor;
  return QColor(blendChannel(FromColor.red(), ToColor.red(), Step, Steps),
                blendChannel(FromColor.green(), ToColor.green(), Step, Steps),
                blendChannel(FromColor.blue(), ToColor.blue(), Step, Steps));
}

QColor ColorFromBgr(quint32 Bgr) {
  return QColor(int(Bgr & 0xFF), int((Bgr >> 8) & 0xFF), int((Bgr >> 16) & 0xFF));
}

}  // namespace brelune
