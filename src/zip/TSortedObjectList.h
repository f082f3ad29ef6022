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
    int index = 0;
    if (Find(item, index)) {
      if (Duplicates == TDuplicates::dupIgnore) return -1;
      if (Duplicates == TDuplicates::dupError) throw EListError::duplicate();
    }
    this->Insert(index, item);
    return index;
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
