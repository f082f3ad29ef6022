/*
 * Snapshots folders for backup comparisons: treeOf maps the root-relative path of each regular
 * file to its content, and listing joins the sorted names of a folder's direct entries with "|".
 */
#include "TreeSnapshot.h"

#include "TempDir.h"

#include <filesystem>
#include <set>

namespace brelune::backup::test {

std::map<std::string, std::string> treeOf(const std::string& root) {
  namespace fs = std::filesystem;
  std::map<std::string, std::string> tree;
  std::error_code error;
  if (!fs::is_directory(root, error)) return tree;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (entry.is_regular_file())
      tree[fs::relative(entry.path(), root).generic_string()] =
          brelune::test::readFile(entry.path().string());
  }
  return tree;
}

std::string listing(const std::string& folder) {
  std::set<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    names.insert(entry.path().filename().string());
  std::string text;
  // "|" goes only between names, so {"a","b"} gives "a|b"; a missing folder gives "", since the
  // error overload of the iterator yields no entries.
  for (const std::string& name : names) text += (text.empty() ? "" : "|") + name;
  return text;
}

}  // namespace brelune::backup::test
