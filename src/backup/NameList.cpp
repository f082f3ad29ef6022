/*
 * Stores each path as an Item that points to its folder string and to its name's bytes in a shared
 * 64 KiB block. push_back splits the path, reuses the previous folder when it repeats and packs
 * the name; read and operator[] join both parts back. laterRepeats sorts indexes with compare to
 * mark paths that appear again.
 */
#include "NameList.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <stdexcept>

namespace brelune::backup {

namespace {

// 2^24 - 1 = 16 777 215 bytes: a name of 16 MiB or more throws before anything is stored.
constexpr size_t kMaxLength = (size_t(1) << 24) - 1;

}  // namespace

void NameList::push_back(std::string_view path) {
  // "/a/b.txt" splits into folder "/a/" and name "b.txt"; a path without "/" has an empty folder.
  const size_t slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
  const std::string_view name = path.substr(folder.size());
  if (name.size() > kMaxLength) throw std::length_error("name too long for the file list");
  if (m_folders.empty() || m_folders.back() != folder) m_folders.emplace_back(folder);
  Item item{uint32_t(m_folders.size() - 1), 0, 0, uint32_t(name.size())};
  // The folder is added again whenever it differs from the previous path's, so a folder that comes
  // back after another one is stored twice; only consecutive paths share an entry.
  if (name.size() > kBlockSize) {
    // A block of its own; the next name opens a new block.
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(name.size()));
    m_usedInLast = kBlockSize;
  } else if (kBlockSize - m_usedInLast < name.size()) {
    m_blocks.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
    m_usedInLast = 0;
  }
  // An empty name (a path ending in "/") takes no room; its length 0 keeps nameOf from reading a
  // block.
  if (!name.empty()) {
    item.block = uint32_t(m_blocks.size() - 1);
    item.offset = uint32_t(m_usedInLast == kBlockSize ? 0 : m_usedInLast);
    std::memcpy(m_blocks.back().get() + item.offset, name.data(), name.size());
    if (m_usedInLast != kBlockSize) m_usedInLast += name.size();
  }
  m_items.push_back(item);
}

std::string_view NameList::nameOf(const Item& item) const {
  if (item.length == 0) return {};
  return {m_blocks[item.block].get() + item.offset, item.length};
}

std::string NameList::operator[](size_t index) const {
  std::string path;
  read(index, path);
  return path;
}

void NameList::read(size_t index, std::string& out) const {
  const Item& item = m_items[index];
  out.assign(folderOf(item)).append(nameOf(item));
}

// Swapping with empty vectors frees the memory, which clear() on each vector would keep.
void NameList::clear() {
  std::vector<Item>().swap(m_items);
  std::vector<std::string>().swap(m_folders);
  std::vector<std::unique_ptr<char[]>>().swap(m_blocks);
  m_usedInLast = kBlockSize;
}

// Orders paths by folder, then name: equal paths end up side by side.
int NameList::compare(size_t a, size_t b) const {
  const Item& x = m_items[a];
  const Item& y = m_items[b];
  // Paths of the same folder index skip the string comparison.
  if (x.folder != y.folder) {
    if (const int byFolder = folderOf(x).compare(folderOf(y))) return byFolder;
  }
  return nameOf(x).compare(nameOf(y));
}

std::vector<bool> NameList::laterRepeats() const {
  std::vector<uint32_t> order(size());
  std::iota(order.begin(), order.end(), 0u);
  // The sort is stable, so among equal paths the first in list order comes first and stays
  // unmarked: for [B, A, B] the order is 1, 0, 2 and only index 2 is marked.
  std::stable_sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
  std::vector<bool> repeated(size(), false);
  for (size_t i = 1; i < order.size(); ++i) {
    if (compare(order[i], order[i - 1]) == 0) repeated[order[i]] = true;
  }
  return repeated;
}

}  // namespace brelune::backup
