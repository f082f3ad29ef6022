// Held keys and event processing inside long work.
#include "common/InputTools.h"

#include "platform/KeyState.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>

namespace brelune {
namespace {

constexpr int kMaxSliceMs = 50;

void processEvents() {
  // Without an application object there is no event queue, so the pause then only sleeps.
  if (QCoreApplication::instance()) QCoreApplication::processEvents();
}

}  // namespace

bool IsKeyDown(int Key) { return platform::isKeyDown(Key); }

void PauseWithMessages(int Ms) {
  // Ms = 120 gives three slices of 50 ms; Ms <= 0 makes the loop run zero times.
  const int slice = std::min(Ms, kMaxSliceMs);
  for (int waited = 0; waited < Ms; waited += slice) {
    processEvents();
    QThread::msleep(static_cast<unsigned long>(slice));
  }
  processEvents();
}

}  // namespace brelune
