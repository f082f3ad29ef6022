// A TObjectList kept in the order of its Compare operation, with a mode for
// equal items: ignore them, accept them (a new item goes before the equal
// ones) or refuse them with "Duplicate Object index".
#pragma once

#include "TObjectList.h"

namespace brelune::zip {

enum class TDuplicates { dupIgnore, dupAccept, dupError };

template <class T>
class TSortedObjectList : public TObjectList<T> {
 public:
  TSortedObjectList(bool ownsObjects, TDuplicates duplicates)
      : TObjectList<T>(ownsObjects), Duplicates(duplicates) {}

  TDuplicates Duplicates;

  // Inserts the item at its place and returns its index; -1 when an equal item
  // exists and duplicates are ignored (the item then stays the caller's).
  int Add(T* item) override {
    // Items often come in order (an archive's directory): append in O(1).
    if (this->Count() > 0 && Compare(this->m_items.back(), item) < 0) {
      this->Insert(this->Count(), item);
      return this->Count() - 1;
    }
    int index = 0;
    if (Find(item, index)) {
      if (Duplicates == TDuplicates::dupIgnore) return -1;
      if (Duplicates == TDuplicates::dupError) throw EListError::duplicate();
    }
    this->Insert(index, item);
    return index;
  }

  // Adds every item: the list ends as Add called for each in turn would
  // leave it, in O((n + m) log(n + m)). Returns the items not taken (equal
  // to one in the list, with duplicates ignored); they stay the caller's.
  // With dupError a duplicate throws before the list is changed.
  std::vector<T*> AddAll(const std::vector<T*>& items) {
    struct Ranked {
      T* item;
      long long addedOrder;   // earlier first: how non-zero equal items stay
      long long newestFirst;  // how Add orders items that compare equal (0)
    };
    const auto existing = static_cast<long long>(this->Count());
    const auto added = static_cast<long long>(items.size());
    std::vector<Ranked> all;
    all.reserve(this->m_items.size() + items.size());
    for (long long i = 0; i < existing; ++i) {
      all.push_back({this->m_items[static_cast<size_t>(i)], i - existing, added + i});
    }
    for (long long i = 0; i < added; ++i) {
      all.push_back({items[static_cast<size_t>(i)], i, added - 1 - i});
    }
    std::sort(all.begin(), all.end(), [this](const Ranked& a, const Ranked& b) {
      if (Compare(b.item, a.item) > 0) return true;
      if (Compare(a.item, b.item) > 0) return false;
      return Compare(a.item, b.item) == 0 ? a.newestFirst < b.newestFirst
                                          : a.addedOrder < b.addedOrder;
    });
    std::vector<T*> rejected;
    std::vector<T*> kept;
    kept.reserve(all.size());
    if (Duplicates != TDuplicates::dupAccept) {
      // Of equal items, the oldest stays (an existing one before any new one).
      std::vector<Ranked> unique;
      for (size_t i = 0; i < all.size();) {
        size_t end = i + 1;
        while (end < all.size() && Compare(all[i].item, all[end].item) == 0) ++end;
        auto oldest = std::min_element(all.begin() + static_cast<long>(i),
                                       all.begin() + static_cast<long>(end),
                                       [](const Ranked& a, const Ranked& b) {
                                         return a.addedOrder < b.addedOrder;
                                       });
        if (end - i > 1 && Duplicates == TDuplicates::dupError) throw EListError::duplicate();
        for (size_t k = i; k < end; ++k) {
          if (all.begin() + static_cast<long>(k) != oldest) rejected.push_back(all[k].item);
        }
        unique.push_back(*oldest);
        i = end;
      }
      all = std::move(unique);
    }
    for (const Ranked& r : all) kept.push_back(r.item);
    this->replaceItems(std::move(kept));
    return rejected;
  }

  // Binary search: true when an equal item exists; index is where the item goes.
  bool Find(const T* item, int& index) const {
    int low = 0;
    int high = this->Count() - 1;
    bool found = false;
    while (low <= high) {
      const int middle = (low + high) / 2;
      const int c = Compare(this->m_items[static_cast<size_t>(middle)], item);
      if (c < 0) {
        low = middle + 1;
      } else {
        high = middle - 1;
        if (c == 0) {
          found = true;
          if (Duplicates != TDuplicates::dupAccept) low = middle;
        }
      }
    }
    index = low;
    return found;
  }

  void Put(int, T*) override { throw EListError::sortedPut(); }

 protected:
  // Positive when listItem sorts after newItem.
  virtual int Compare(const T* listItem, const T* newItem) const = 0;
};

}  // namespace brelune::zip
