#include "RunCloseGuard.h"

#include "MainVaze_Frm.h"

#include <QPointer>
#include <QTimer>

namespace brelune {

TRunCloseGuard::TRunCloseGuard(TFrm_MainVaze& window, std::function<bool()> askAbandon)
    : m_window(window), m_askAbandon(std::move(askAbandon)), m_outer(window.m_runCloseGuard) {
  m_window.m_runCloseGuard = this;
}

TRunCloseGuard::~TRunCloseGuard() {
  m_window.m_runCloseGuard = m_outer;
  if (!m_closing) return;
  QTimer::singleShot(0, &m_window, [window = QPointer<TFrm_MainVaze>(&m_window)] {
    if (window) window->close();
  });
}

void TRunCloseGuard::closeRequested() {
  // A request that comes while the question is up, or after the close was
  // confirmed, adds nothing.
  if (m_asking || m_closing) return;
  m_asking = true;
  m_closing = m_askAbandon();
  m_asking = false;
}

}  // namespace brelune
