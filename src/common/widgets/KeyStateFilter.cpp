// Feeds the platform's held-key state from the application's key events.
#include "common/widgets/KeyStateFilter.h"

#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace brelune {

KeyStateFilter::KeyStateFilter(QObject* parent) : QObject(parent) {}

void KeyStateFilter::install() {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app || app->findChild<KeyStateFilter*>(QString(), Qt::FindDirectChildrenOnly)) return;
  app->installEventFilter(new KeyStateFilter(app));
}

bool KeyStateFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // Auto-repeat sends release/press pairs while the key stays down.
      if (!key->isAutoRepeat()) platform::setKeyDown(key->key(), event->type() == QEvent::KeyPress);
      break;
    }
    case QEvent::ApplicationDeactivate:
      // Releases while another application has the focus are never seen.
      platform::releaseAllKeys();
      break;
    default: break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace brelune
