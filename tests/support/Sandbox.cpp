// Creates the per-process test sandbox and points the environment at it.
#include "Sandbox.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace brelune::test {
namespace {

// Empty until enterSandbox has made the folder, then its root ending in "/"; an empty value means
// the sandbox was not entered.
std::string g_root;

// Runs from atexit, so every error goes into an error_code and none is thrown;
// BRELUNE_KEEP_SANDBOX set to any value, even an empty one, keeps the folder.
void removeSandbox() {
  if (g_root.empty() || std::getenv("BRELUNE_KEEP_SANDBOX")) return;
  std::error_code ignored;
  // Folders made unwritable by a test would stop the removal: open them first.
  for (auto it = std::filesystem::recursive_directory_iterator(
           g_root, std::filesystem::directory_options::skip_permission_denied, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    // permissions follows links, so symlinks are skipped to leave their targets as they are.
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, ignored);
  }
  std::filesystem::remove_all(g_root, ignored);
}

// The folder exists before the variable names it; setenv's last argument replaces any value
// inherited from the real environment.
void setFolderVariable(const char* name, const std::string& folder) {
  std::filesystem::create_directories(folder);
  setenv(name, folder.c_str(), 1);
}

}  // namespace

const std::string& enterSandbox() {
  if (!g_root.empty()) return g_root;
  std::string pattern = (std::filesystem::temp_directory_path() / "brelune-test-XXXXXX").string();
  // mkdtemp rewrites the trailing XXXXXX inside the buffer, so the string's own data is passed and
  // the result kept.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create the test sandbox");
  g_root = pattern + "/";

  setFolderVariable("HOME", g_root + "home");
  setFolderVariable("XDG_DATA_HOME", g_root + "home/.local/share");
  setFolderVariable("XDG_CONFIG_HOME", g_root + "home/.config");
  setFolderVariable("XDG_CACHE_HOME", g_root + "home/.cache");
  setFolderVariable("XDG_STATE_HOME", g_root + "home/.local/state");
  setFolderVariable("XDG_RUNTIME_DIR", g_root + "runtime");
  // Replaced rather than added, so the runtime folder ends up owner-only, the mode the XDG rules
  // ask for.
  std::filesystem::permissions(g_root + "runtime", std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::replace);
  setFolderVariable("BRELUNE_PROGRAM_DIR", g_root + "program");
  // XDG user folders (Desktop, Documents ...) default to names under HOME.
  unsetenv("XDG_DATA_DIRS");
  unsetenv("XDG_CONFIG_DIRS");
  // Registered at most once per process, since later calls return at the first check.
  std::atexit(removeSandbox);
  return g_root;
}

const std::string& sandboxRoot() {
  if (g_root.empty()) throw std::logic_error("enterSandbox() has not run");
  return g_root;
}

}  // namespace brelune::test
