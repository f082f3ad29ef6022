// The held keys, kept in a small set. Only the user-interface thread feeds and
// reads it, but a mutex keeps a stray reader from another thread safe.
#include "platform/KeyState.h"

#include <QMutex>
#include <QSet>

namespace brelune::platform {
namespace {

QMutex g_mutex;
QSet<int> g_held;

}  // namespace

void setKeyDown(int key, bool down) {
  QMutexLocker lock(&g_mutex);
  if (down)
    g_held.insert(key);
  else
    g_held.remove(key);
}

bool isKeyDown(int key) {
  QMutexLocker lock(&g_mutex);
  return g_held.contains(key);
}

void releaseAllKeys() {
  QMutexLocker lock(&g_mutex);
  g_held.clear();
}

}  // namespace brelune::platform
