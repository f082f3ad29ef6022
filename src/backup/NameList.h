// A list of file paths held compactly: each folder once, and the names in
// blocks of 64 KiB with 16 bytes a path to find them. A scan of 200 000
// files in a few hundred folders keeps about 8 MB where a vector of
// strings keeps 30 (a string object, a separate allocation of the whole
// path and the vector's spare room for each).
//
// A path is split at its last "/" (the scanner reports a folder's entries
// one after the other, so the folder is usually the previous path's).
// Paths are read back as strings; nothing is removed one at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace brelune::backup {

class NameList {
 public:
  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string;

    const_iterator() = default;
    std::string operator*() const { return (*m_list)[m_index]; }
    const_iterator& operator++() {
      ++m_index;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++m_index;
      return before;
    }
    bool operator==(const const_iterator& other) const { return m_index == other.m_index; }

   private:
    friend class NameList;
    const_iterator(const NameList* list, size_t index) : m_list(list), m_index(index) {}
    const NameList* m_list = nullptr;
    size_t m_index = 0;
  };

  // Throws std::length_error for a name (after the last "/") of 16 MiB or more.
  void push_back(std::string_view path);
  void clear();
  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  std::string operator[](size_t index) const;
  // Puts the path at index into out, reusing its room.
  void read(size_t index, std::string& out) const;
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, m_items.size()}; }

  // For each path, whether an equal one comes earlier in the list (a file
  // matched by two include masks): 4 bytes a path while it runs.
  std::vector<bool> laterRepeats() const;

 private:
  static constexpr size_t kBlockSize = 64 * 1024;

  struct Item {
    uint32_t folder;  // index in m_folders
    uint32_t block;
    uint32_t offset;  // in the block
    uint32_t length;
  };
  // The parts of a path: its folder (up to its last "/" included) and name.
  std::string_view folderOf(const Item& item) const { return m_folders[item.folder]; }
  std::string_view nameOf(const Item& item) const;
  int compare(size_t a, size_t b) const;

  std::vector<Item> m_items;
  std::vector<std::string> m_folders;
  std::vector<std::unique_ptr<char[]>> m_blocks;
  size_t m_usedInLast = kBlockSize;  // no block yet: the next name opens one
};

}  // namespace brelune::backup
