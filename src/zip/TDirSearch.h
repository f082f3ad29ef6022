// Walks a folder for the zip writer's wildcard items, handing out one path
// per call: files whose name matches a mask and, when recursing, each
// sub-folder (as its path with a trailing "/") just before its content,
// depth first. Entries of a folder come in byte order of their names.
//
// A name without an extension is matched with a "." appended, so a mask
// ending in "." selects names without extension. When the folder itself
// holds wildcards, the part before the first wildcard is where the walk
// starts and every later level of the given folder is a mask that the
// folder names at that depth must match. Links to folders are never
// followed; a link to a file counts as the file.
#pragma once

#include <string>
#include <vector>

namespace brelune::zip {

class TDirSearch {
 public:
  // folder ends with "/".
  TDirSearch(const std::string& folder, bool recurse, const std::string& nameMask);

  // The next result, or an empty string once the walk is over.
  std::string Next();

 private:
  struct TSearchData {
    std::string folder;  // ends with "/"
    int depth = 0;       // 0 for the start folder
    std::vector<std::pair<std::string, bool>> entries;  // name, is a folder
    size_t next = 0;
  };

  void enter(const std::string& folder, int depth);

  bool m_recurse;
  std::string m_nameMask;
  std::vector<std::string> m_levelMasks;
  std::vector<TSearchData> m_levels;
};

}  // namespace brelune::zip
