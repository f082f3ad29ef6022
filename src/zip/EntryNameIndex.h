// The entries of an archive being written, found by their name in memory
// (Directory + FileName), to refuse a second entry of the same name.
//
// An open-addressing table of entry pointers (8 bytes a slot, at most half
// full): for an archive of 200 000 entries a few megabytes, where a node
// per entry would take twice that. The names stay in the entries.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace brelune::zip {

class TZipHeaderInfo;

class EntryNameIndex {
 public:
  void clear();
  // The entry must outlive the index or the next clear().
  void add(const TZipHeaderInfo* entry);
  bool contains(std::string_view name) const;

 private:
  void grow();
  size_t slotOf(std::string_view name) const;

  std::vector<const TZipHeaderInfo*> m_slots;  // a power of two, or empty
  size_t m_count = 0;
};

}  // namespace brelune::zip
