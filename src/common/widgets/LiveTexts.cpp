// Texts re-applied on a change of language.
#include "common/widgets/LiveTexts.h"

#include <QEvent>
#include <QWidget>

namespace brelune {

// It is parented to Window, so it is deleted with the window, and the filter watches only that
// window's events.
TLiveTexts::TLiveTexts(QWidget* Window) : QObject(Window), m_window(Window) {
  Window->installEventFilter(this);
}

// Apply runs at once and is then kept, and later reruns follow the order of adding.
void TLiveTexts::add(std::function<void()> Apply) {
  Apply();
  m_setters.push_back(std::move(Apply));
}

void TLiveTexts::retranslate() {
  for (const auto& apply : m_setters) apply();
}

bool TLiveTexts::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_window && event->type() == QEvent::LanguageChange) retranslate();
  return QObject::eventFilter(watched, event);
}

}  // namespace brelune
