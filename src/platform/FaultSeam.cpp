/*
 * Keeps the process-wide hooks in a function-local static and turns a hook's true answer into a
 * failure with errno set to EIO; an empty hook never fails a call.
 */
#include "platform/FaultSeam.h"

#include <cerrno>

namespace brelune::platform {
namespace {

FaultHooks& hooks() {
  static FaultHooks installed;
  return installed;
}

}  // namespace

void setFaultHooks(FaultHooks newHooks) { hooks() = std::move(newHooks); }

bool faultBeforeRename(const std::string& from, const std::string& to) {
  if (!hooks().beforeRename || !hooks().beforeRename(from, to)) return false;
  errno = EIO;
  return true;
}

bool faultBeforeSync(SyncKind kind, const std::string& path) {
  if (!hooks().beforeSync || !hooks().beforeSync(kind, path)) return false;
  errno = EIO;
  return true;
}

}  // namespace brelune::platform
