/*
 * Walks a folder tree lazily. The constructor splits wildcard levels off the folder and reads the
 * start folder; enter reads one folder's entries, sorted, and pushes them as a level on a stack;
 * Next takes entries from the top level, pushing a sub-folder's level when it goes down and
 * popping a level once it is used up. The stack holds the unread rest of each folder on the
 * current path.
 */
#include "TDirSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "MaskMatch.h"

namespace brelune::zip {

namespace fs = std::filesystem;

TDirSearch::TDirSearch(const std::string& folder, bool recurse, const std::string& nameMask)
    : m_recurse(recurse), m_nameMask(nameMask) {
  std::string start = folder;
  const size_t wildcard = folder.find_first_of("*?<>|");
  if (wildcard != std::string::npos) {
    const size_t slash = folder.rfind('/', wildcard);
    start = folder.substr(0, slash + 1);
    std::string rest = folder.substr(slash + 1);
    size_t from = 0;
    while (from < rest.size()) {
      const size_t to = rest.find('/', from);
      const size_t end = to == std::string::npos ? rest.size() : to;
      // Empty pieces from a doubled or trailing slash make no mask level.
      if (end > from)
        m_levelMasks.push_back(rest.substr(from, end - from));
      from = end + 1;
    }
  }
  enter(start, 0);
}

void TDirSearch::enter(const std::string& folder, int depth) {
  TSearchData level;
  level.folder = folder;
  level.depth = depth;
  // An unreadable folder gives an empty level instead of an exception, and iteration stops at the
  // first error.
  std::error_code error;
  for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
       it.increment(error)) {
    std::error_code statusError;
    const fs::file_status own = it->symlink_status(statusError);
    bool isFolder = fs::is_directory(own);
    if (fs::is_symlink(own)) {
      if (fs::is_directory(it->status(statusError)))
        continue;  // never follow a link to a folder
      isFolder = false;
    }
    level.entries.emplace_back(it->path().filename().string(), isFolder);
  }
  // Pairs sort by name first, in the byte order of std::string comparison.
  std::sort(level.entries.begin(), level.entries.end());
  m_levels.push_back(std::move(level));
}

std::string TDirSearch::Next() {
  while (!m_levels.empty()) {
    TSearchData& level = m_levels.back();
    if (level.next == level.entries.size()) {
      m_levels.pop_back();
      continue;
    }
    // name refers into level.entries; path and depth are copied out first because enter may
    // reallocate m_levels.
    const auto& [name, isFolder] = level.entries[level.next++];
    const std::string path = level.folder + name;
    const int depth = level.depth;
    const bool inMaskLevels = depth < static_cast<int>(m_levelMasks.size());
    if (isFolder) {
      // At a mask level a folder is only entered when its name matches and is never handed out
      // itself.
      if (inMaskLevels) {
        if (match::MaskMatches(m_levelMasks[static_cast<size_t>(depth)], name))
          enter(path + "/", depth + 1);
        continue;
      }
      if (!m_recurse)
        continue;
      enter(path + "/", depth + 1);  // invalidates level
      return path + "/";
    }
    // Files at mask levels are skipped: only folders deeper than all masks hold results.
    if (inMaskLevels)
      continue;
    const std::string matched = name.find('.') == std::string::npos ? name + "." : name;
    if (match::MaskMatches(m_nameMask, matched))
      return path;
  }
  // The stack is empty once every level is used up.
  return {};
}

}  // namespace brelune::zip
