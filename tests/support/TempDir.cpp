// Per-test folders inside the sandbox.
#include "TempDir.h"

#include "Sandbox.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace brelune::test {

namespace fs = std::filesystem;

// The counter is shared by every TempDir in the process, so folders are t1/, t2/ and so on under
// the root; calling enterSandbox here also makes the sandbox when no test main did, and remove_all
// empties anything already at that name.
TempDir::TempDir() {
  static std::atomic<int> counter{0};
  m_path = enterSandbox() + "t" + std::to_string(++counter) + "/";
  fs::remove_all(m_path);
  fs::create_directories(m_path);
}

// Mirrors the sandbox removal: subfolders a test made unwritable are opened first, and errors are
// swallowed because a destructor must not throw.
TempDir::~TempDir() {
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(
           m_path, fs::directory_options::skip_permission_denied, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(m_path, ignored);
}

// No separator is added; path() already ends in "/", so dir / "out" gives the folder followed by
// "out".
std::string TempDir::operator/(std::string_view relative) const {
  return m_path + std::string(relative);
}

std::string TempDir::write(std::string_view relative, std::string_view content) const {
  const fs::path file = fs::path(m_path) / fs::path(std::string(relative));
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // A failed open also leaves the stream failed, so this one check covers both opening and
  // writing.
  if (!out) throw std::runtime_error("cannot write " + file.string());
  return file.string();
}

std::string TempDir::mkdir(std::string_view relative) const {
  std::string folder = m_path + std::string(relative);
  if (folder.back() != '/') folder += '/';
  fs::create_directories(folder);
  return folder;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

}  // namespace brelune::test
