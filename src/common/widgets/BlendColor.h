// Colour blending for the panel tints drawn from the accent colour.
#pragma once

#include <QColor>

namespace brelune {

// ToColor when Steps is 0, FromColor when Step is 0; otherwise each of red,
// green and blue is the integer part of From + Step * (To - From) / Steps.
QColor BlendColor(const QColor& FromColor, const QColor& ToColor, int Step, int Steps);
// A colour written as the window framework stores it, $00BBGGRR (blue in the
// high byte): 0x006F0000 is dark blue.
QColor ColorFromBgr(quint32 Bgr);

}  // namespace brelune
