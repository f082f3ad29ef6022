// Draws the icon: a folder-blue square holding a white "B"; the second frame
// swaps the shades so the tray icon blinks gently while the program runs.
#include "AppIcon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace brelune {

QImage AppIconImage(int size, int frame) {
  // Drawn on a 64-pixel grid, scaled to the size asked for.
  const qreal unit = size / 64.0;
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QColor deep(0x1F, 0x4E, 0x9A);
  const QColor light(0x5B, 0x8F, 0xD9);
  painter.setBrush(frame % 2 == 0 ? deep : light);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(4 * unit, 4 * unit, 56 * unit, 56 * unit), 10 * unit, 10 * unit);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(qMax(1, qRound(42 * unit)));
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("B"));
  painter.end();
  return image;
}

QIcon AppIcon(int frame) { return QIcon(QPixmap::fromImage(AppIconImage(64, frame))); }

}  // namespace brelune
