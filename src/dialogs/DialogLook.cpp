/*
 * Gives the small dialogs their tinted bottom band and returns the focus to the owner's window
 * once they close.
 */
#include "DialogLook.h"

#include "Dlg.h"
#include "common/widgets/BlendColor.h"

#include <QColor>
#include <QFrame>
#include <QWidget>

namespace brelune {

QFrame* makeBottomBand(QWidget* parent, int height) {
  auto* band = new QFrame(parent);
  band->setObjectName(QStringLiteral("Pan_BB"));
  band->setFixedHeight(height);
  // Step 4 of 8 is halfway: a white channel of 255 and an accent channel of 0 give 255 + 4 * -255
  // / 8 = 128.
  const QColor tint = BlendColor(QColor(Qt::white), ThemeColor, 4, 8);
  band->setStyleSheet(QStringLiteral("#Pan_BB { background-color: %1; border: none;"
                                     " border-top: 1px solid palette(mid); }")
                          .arg(tint.name()));
  return band;
}

void bringOwnerToFront(QWidget* owner) {
  if (owner == nullptr) return;
  QWidget* window = owner->window();
  window->raise();
  window->activateWindow();
}

}  // namespace brelune
