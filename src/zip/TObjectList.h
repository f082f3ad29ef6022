// A growable list of object pointers that may own its items (then Clear,
// Delete and destruction free them). Its capacity starts at 4 slots and
// doubles when it is full, so appending n items costs O(n) in all.
#pragma once

#include "ZipExceptions.h"

#include <algorithm>
#include <vector>

namespace brelune::zip {

template <class T>
class TObjectList {
 public:
  explicit TObjectList(bool ownsObjects = true) : OwnsObjects(ownsObjects) {}
  virtual ~TObjectList() { Clear(); }
  TObjectList(const TObjectList&) = delete;
  TObjectList& operator=(const TObjectList&) = delete;

  bool OwnsObjects;

  int Count() const { return static_cast<int>(m_items.size()); }
  int Capacity() const { return m_capacity; }

  // Appends the item (taken over when the list owns its items); returns its index.
  virtual int Add(T* item) {
    Insert(Count(), item);
    return Count() - 1;
  }
  void Insert(int index, T* item) {
    if (index < 0 || index > Count()) throw EListError::listIndex(index);
    if (Count() == m_capacity) {
      m_capacity = m_capacity < 4 ? 4 : m_capacity * 2;
      m_items.reserve(static_cast<size_t>(m_capacity));
    }
    m_items.insert(m_items.begin() + index, item);
  }
  // Removes the item at index, freeing it when the list owns its items.
  void Delete(int index) {
    T* item = Items(index);
    m_items.erase(m_items.begin() + index);
    if (OwnsObjects) delete item;
  }
  // Removes the item at index without freeing it and hands it to the caller.
  T* Extract(int index) {
    T* item = Items(index);
    m_items.erase(m_items.begin() + index);
    return item;
  }
  int IndexOf(const T* item) const {
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
  }
  T* First() const { return Items(0); }
  T* Last() const { return Items(Count() - 1); }
  T* Items(int index) const {
    if (index < 0 || index >= Count()) throw EListError::listIndex(index);
    return m_items[static_cast<size_t>(index)];
  }
  T* operator[](int index) const { return Items(index); }
  // Replaces the item at index (the old one is freed when owned).
  virtual void Put(int index, T* item) {
    T* old = Items(index);
    m_items[static_cast<size_t>(index)] = item;
    if (OwnsObjects && old != item) delete old;
  }
  void Clear() {
    if (OwnsObjects) {
      for (T* item : m_items) delete item;
    }
    m_items.clear();
    m_items.shrink_to_fit();
    m_capacity = 0;
  }

  typename std::vector<T*>::const_iterator begin() const { return m_items.begin(); }
  typename std::vector<T*>::const_iterator end() const { return m_items.end(); }

 protected:
  // Puts items in place of the current ones (which the caller has taken
  // over), the capacity grown as appending them one by one would have.
  void replaceItems(std::vector<T*> items) {
    while (static_cast<size_t>(m_capacity) < items.size()) {
      m_capacity = m_capacity < 4 ? 4 : m_capacity * 2;
    }
    m_items = std::move(items);
    m_items.reserve(static_cast<size_t>(m_capacity));
  }

  std::vector<T*> m_items;

 private:
  int m_capacity = 0;
};

}  // namespace brelune::zip
