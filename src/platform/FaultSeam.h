// A seam for fault-injection tests: a hook consulted before each rename and
// each sync the platform layer makes for the program's own files. A test
// makes a rename fail as a locked or vanished file would, or stops the
// process at a chosen step to stand for a crash. Without a hook every call
// goes straight to the system.
#pragma once

#include <functional>
#include <string>

namespace brelune::platform {

enum class SyncKind { File, Folder, FileSystem };

struct FaultHooks {
  // Returns true to make the rename of from to to fail (errno EIO).
  std::function<bool(const std::string& from, const std::string& to)> beforeRename;
  // Returns true to make the sync fail (errno EIO).
  std::function<bool(SyncKind kind, const std::string& path)> beforeSync;
};

// Installs hooks for the whole process; an empty FaultHooks removes them.
void setFaultHooks(FaultHooks hooks);

// Used by the platform layer itself.
bool faultBeforeRename(const std::string& from, const std::string& to);
bool faultBeforeSync(SyncKind kind, const std::string& path);

}  // namespace brelune::platform
