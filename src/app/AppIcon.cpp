// Draws the icon: a folder-blue square holding a white "B"; the second frame
// swaps the shades so the tray icon blinks gently while the program runs.
#include "AppIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace brelune {

QIcon AppIcon(int frame) {
  constexpr int kSize = 64;
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor deep(0x1F, 0x4E, 0x9A);
  const QColor light(0x5B, 0x8F, 0xD9);
  painter.setBrush(frame % 2 == 0 ? deep : light);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(4, 4, kSize - 8, kSize - 8), 10, 10);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(42);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("B"));
  painter.end();
  return QIcon(pixmap);
}

}  // namespace brelune
