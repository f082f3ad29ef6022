/*
 * Keeps entry pointers in a linear-probing hash table keyed by each entry's full name. add() grows
 * the table before it would pass half full, then probes from the name's hash slot to the next
 * empty one. contains() probes the same way and stops at the first empty slot, which the half-full
 * rule guarantees exists.
 */
#include "EntryNameIndex.h"

#include "TZipHeaderInfo.h"

#include <functional>

namespace brelune::zip {

void EntryNameIndex::clear() {
  // Swapping with an empty vector frees the slots' memory; clear() alone would keep it.
  std::vector<const TZipHeaderInfo*>().swap(m_slots);
  m_count = 0;
}

size_t EntryNameIndex::slotOf(std::string_view name) const {
  // The mask stands in for a modulo only because the size is a power of two.
  return std::hash<std::string_view>{}(name) & (m_slots.size() - 1);
}

void EntryNameIndex::add(const TZipHeaderInfo* entry) {
  if (2 * (m_count + 1) > m_slots.size()) grow();
  size_t slot = slotOf(entry->FullNameView());
  while (m_slots[slot]) slot = (slot + 1) & (m_slots.size() - 1);
  m_slots[slot] = entry;
  ++m_count;
}

bool EntryNameIndex::contains(std::string_view name) const {
  if (m_slots.empty()) return false;
  for (size_t slot = slotOf(name); m_slots[slot]; slot = (slot + 1) & (m_slots.size() - 1)) {
    if (m_slots[slot]->FullNameView() == name) return true;
  }
  return false;
}

void EntryNameIndex::grow() {
  // The doubled, empty table is built first and swapped in, so old holds the entries to reinsert;
  // from empty, the table starts at 64 slots.
  std::vector<const TZipHeaderInfo*> old(m_slots.empty() ? 0 : m_slots.size() * 2, nullptr);
  old.swap(m_slots);
  if (m_slots.empty()) m_slots.assign(64, nullptr);
  for (const TZipHeaderInfo* entry : old) {
    if (!entry) continue;
    size_t slot = slotOf(entry->FullNameView());
    while (m_slots[slot]) slot = (slot + 1) & (m_slots.size() - 1);
    m_slots[slot] = entry;
  }
}

}  // namespace brelune::zip
