// Object lists: growth, index errors, duplicate modes and the sort orders.
#include "TSortedZip.h"

#include <gtest/gtest.h>

#include <memory>

namespace brelune::zip {
namespace {

// capacities[i] is the capacity after i + 1 adds: 4 up to 4 items, then 8, 16 and 32.
TEST(ObjectListTest, GrowsInStepsAndRefusesBadIndexes) {
  TObjectList<int> list;
  std::vector<int> capacities;
  for (int i = 0; i < 30; ++i) {
    list.Add(new int(i));
    capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities[0], 4);
  EXPECT_EQ(capacities[3], 4);
  EXPECT_EQ(capacities[4], 8);
  EXPECT_EQ(capacities[8], 16);
  EXPECT_EQ(capacities[16], 32);
  EXPECT_EQ(capacities[29], 32);
  EXPECT_EQ(*list.First(), 0);
  EXPECT_EQ(*list.Last(), 29);
  // With 30 items, index 30 is just past the end.
  EXPECT_THROW(list.Items(30), EListError);
  EXPECT_THROW(list.Items(-1), EListError);
  list.Delete(0);
  EXPECT_EQ(*list.First(), 1);
  for (int i = 30; i < 34; ++i) list.Add(new int(i));
  // After the delete 29 items remain, and 4 more make 33, over 32, so the capacity doubles to 64.
  EXPECT_EQ(list.Capacity(), 64);  // doubles: appending stays linear
}

// Builds a header with only the fields the sort modes compare: folder, name, offset, both sizes
// and DOS time.
std::unique_ptr<TZipHeaderInfo> entry(const std::string& dir, const std::string& name,
                                      int64_t offset, int64_t packed = 0, int64_t size = 0,
                                      uint32_t time = 0) {
  auto e = std::make_unique<TZipHeaderInfo>();
  e->SetDirectory(dir);
  e->SetFileName(name);
  e->LocalHeaderOffset = offset;
  e->CompressedSize = packed;
  e->UncompressedSize = size;
  e->DosDateTime = time;
  return e;
}

std::vector<std::string> names(const TSortedZip& list) {
  std::vector<std::string> out;
  for (const TZipHeaderInfo* e : list) out.push_back(e->FullName());
  return out;
}

// ByNone keeps the entries ordered by local header offset, whatever the order they are added in.
TEST(SortedZipTest, ArchiveOrderFollowsTheLocalHeaders) {
  TSortedZip list(TZipSortMode::ByNone, true, TDuplicates::dupError);
  list.Add(entry("", "c", 300).release());
  list.Add(entry("", "a", 100).release());
  list.Add(entry("", "b", 200).release());
  EXPECT_EQ(names(list), (std::vector<std::string>{"a", "b", "c"}));
  auto duplicate = entry("", "d", 200);
  try {
    // Offset 200 is taken by "b", so dupError refuses "d"; the unique_ptr still owns it.
    list.Add(duplicate.get());
    FAIL() << "a duplicate was accepted";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Duplicate Object index");
  }
  try {
    // Put would let a caller place an item out of order, so a sorted list refuses it.
    list.Put(0, duplicate.get());
    FAIL() << "a sorted list took a Put";
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Cannot <Put> an Object in a sorted list!");
  }
}

// The views are built with false and hold the same pointers as `all`.
TEST(SortedZipTest, EveryModeOrdersAsSpecified) {
  TSortedZip all(TZipSortMode::ByNone, true, TDuplicates::dupError);
  all.Add(entry("B/", "x.txt", 1, 50, 100, 0x50000000).release());
  all.Add(entry("a/", "Y.txt", 2, 10, 100, 0x58000000).release());
  all.Add(entry("", "z.txt", 3, 90, 300, 0x40000000).release());
  struct ModeCase {
    TZipSortMode mode;
    std::vector<std::string> order;
  };
  // ByDate puts 0x58000000 first, so newest first; sizes run largest first; packed/size is 0.5,
  // 0.3 and 0.1 in the ByRate order.
  const ModeCase cases[] = {
      {TZipSortMode::ByName, {"a/Y.txt", "B/x.txt", "z.txt"}},
      {TZipSortMode::ByFileName, {"B/x.txt", "a/Y.txt", "z.txt"}},
      {TZipSortMode::ByDirectoryName, {"z.txt", "a/Y.txt", "B/x.txt"}},
      {TZipSortMode::ByDate, {"a/Y.txt", "B/x.txt", "z.txt"}},
      {TZipSortMode::ByCompressedSize, {"z.txt", "B/x.txt", "a/Y.txt"}},
      {TZipSortMode::ByUnCompressedSize, {"z.txt", "B/x.txt", "a/Y.txt"}},
      {TZipSortMode::ByRate, {"B/x.txt", "z.txt", "a/Y.txt"}},
  };
  for (const ModeCase& c : cases) {
    TSortedZip view(c.mode, false, TDuplicates::dupAccept);
    for (TZipHeaderInfo* e : all) view.Add(e);
    EXPECT_EQ(names(view), c.order) << static_cast<int>(c.mode);
  }
}

// Names compare without case, so "same" and "SAME" are equal.
TEST(SortedZipTest, AcceptedDuplicatesGoBeforeTheirEquals) {
  TSortedZip view(TZipSortMode::ByName, true, TDuplicates::dupAccept);
  auto first = entry("", "same", 1);
  auto second = entry("", "SAME", 2);
  TZipHeaderInfo* firstPtr = first.get();
  view.Add(first.release());
  // Under dupAccept the new item goes before its equal, at 0, and the first moves to index 1.
  EXPECT_EQ(view.Add(second.release()), 0);
  EXPECT_EQ(view.Items(1), firstPtr);
  TSortedZip ignoring(TZipSortMode::ByName, true, TDuplicates::dupIgnore);
  ignoring.Add(entry("", "one", 1).release());
  auto again = entry("", "ONE", 2);
  // dupIgnore returns -1 and keeps nothing; again stays owned by its unique_ptr.
  EXPECT_EQ(ignoring.Add(again.get()), -1);
  EXPECT_EQ(ignoring.Count(), 1);
}

// Bulk loading gives exactly the list that adding one by one gives, in
// every mode and duplicate rule, equal items included.
TEST(SortedZipTest, AddAllMatchesAddingOneByOne) {
  std::vector<std::unique_ptr<TZipHeaderInfo>> pool;
  const char* const names[] = {"b", "A", "c", "a", "B", "d", "b", "e"};
  for (int i = 0; i < 8; ++i) {
    // Offsets cycle 100, 90, 80, 70, so pool[0] and pool[4] share offset 100, and the names repeat
    // with and without case, e.g. i = 4 gives "B" at 100, packed 10, size 40.
    pool.push_back(entry(i % 3 == 0 ? "x/" : "", names[i], 100 - 10 * (i % 4), 10 * (i % 3),
                         40 + 10 * (i % 2), 0x50000000u + static_cast<uint32_t>(i % 2)));
  }
  const TZipSortMode modes[] = {TZipSortMode::ByName, TZipSortMode::ByFileName,
                                TZipSortMode::ByDirectoryName, TZipSortMode::ByDate,
                                TZipSortMode::ByCompressedSize, TZipSortMode::ByUnCompressedSize,
                                TZipSortMode::ByRate, TZipSortMode::ByNone};
  for (TZipSortMode mode : modes) {
    for (TDuplicates duplicates : {TDuplicates::dupAccept, TDuplicates::dupIgnore}) {
      TSortedZip one(mode, false, duplicates);
      TSortedZip bulk(mode, false, duplicates);
      std::vector<TZipHeaderInfo*> firstHalf, secondHalf;
      for (size_t i = 0; i < pool.size(); ++i) {
        one.Add(pool[i].get());
        (i < 3 ? firstHalf : secondHalf).push_back(pool[i].get());
      }
      // Three then five items, so the second AddAll merges into a list that is not empty; each
      // call returns the items it did not take.
      std::vector<TZipHeaderInfo*> left = bulk.AddAll(firstHalf);
      const std::vector<TZipHeaderInfo*> more = bulk.AddAll(secondHalf);
      left.insert(left.end(), more.begin(), more.end());
      ASSERT_EQ(bulk.Count(), one.Count()) << static_cast<int>(mode);
      // Every item left out must come back from AddAll.
      EXPECT_EQ(left.size(), pool.size() - static_cast<size_t>(one.Count()));
      for (int i = 0; i < one.Count(); ++i) {
        EXPECT_EQ(bulk.Items(i), one.Items(i)) << "mode " << static_cast<int>(mode) << " at " << i;
      }
    }
  }
  TSortedZip refusing(TZipSortMode::ByNone, false, TDuplicates::dupError);
  refusing.Add(pool[0].get());
  // pool[4] repeats pool[0]'s offset, and the count of 1 shows pool[1] was not kept either.
  EXPECT_THROW(refusing.AddAll({pool[1].get(), pool[4].get()}), EListError);  // offset 100 twice
  EXPECT_EQ(refusing.Count(), 1);
}

}  // namespace
}  // namespace brelune::zip
