// A folder of its own for one test, inside the process sandbox, removed at
// the end of the test; with helpers to write and read small files in it.
#pragma once

#include <string>
#include <string_view>

namespace brelune::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // The folder, ending in "/".
  const std::string& path() const { return m_path; }
  // path() + relative.
  std::string operator/(std::string_view relative) const;

  // Writes a file (making its folders) and returns its full path.
  std::string write(std::string_view relative, std::string_view content) const;
  // Makes a folder (and its parents) and returns its full path ending in "/".
  std::string mkdir(std::string_view relative) const;

 private:
  std::string m_path;
};

// Reads a whole file; throws std::runtime_error when it cannot.
std::string readFile(const std::string& path);

}  // namespace brelune::test
