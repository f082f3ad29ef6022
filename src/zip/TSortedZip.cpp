// Sort orders of archive entries.
#include "TSortedZip.h"

#include "DosDateTime.h"
#include "Percent.h"

#include <string_view>

namespace brelune::zip {

namespace {

// Only ASCII A to Z are folded to lower case; every other byte is compared by its unsigned value.
// When one name is a prefix of the other, the shorter sorts first: "Readme" against "readme.txt"
// gives -1.
int compareNoCase(std::string_view a, std::string_view b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    auto fold = [](char c) {
      // Returning unsigned char makes bytes above 127 sort after ASCII instead of counting as
      // negative.
      return static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    };
    const int d = fold(a[i]) - fold(b[i]);
    if (d != 0) return d;
  }
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Orders largest first; equal values put the new item after the list's.
template <class V>
int largestFirst(V listValue, V newValue) {
  // This never returns 0, so Find never reports a match in these modes and dupIgnore or dupError
  // never act on equal values. A list value of 5 against a new 9 gives 1, so the new item goes
  // before it.
  return listValue < newValue ? 1 : -1;
}

}  // namespace

int TSortedZip::Compare(const TZipHeaderInfo* a, const TZipHeaderInfo* b) const {
  switch (SortMode) {
    case TZipSortMode::ByName:
      return compareNoCase(a->FullNameView(), b->FullNameView());
    case TZipSortMode::ByFileName:
      return compareNoCase(a->FileNameView(), b->FileNameView());
    case TZipSortMode::ByDirectoryName:
      return compareNoCase(a->DirectoryView(), b->DirectoryView());
    case TZipSortMode::ByDate:
      // Sanitised stamps order like the times they stand for.
      return largestFirst(SanitizeDosDateTime(a->DosDateTime), SanitizeDosDateTime(b->DosDateTime));
    case TZipSortMode::ByCompressedSize:
      return largestFirst(a->CompressedSize, b->CompressedSize);
    case TZipSortMode::ByUnCompressedSize:
      return largestFirst(a->UncompressedSize, b->UncompressedSize);
    case TZipSortMode::ByRate:
      // Positive when the new item's Percent is higher: a list item at 40 against a new one at 70
      // gives 30, so the new item goes first. Equal percentages give 0 and count as equal.
      return Percent(b->CompressedSize, b->UncompressedSize) -
             Percent(a->CompressedSize, a->UncompressedSize);
    case TZipSortMode::ByNone:
      // Gives 0 only when both disk and offset match, so a list in this mode with dupError refuses
      // a second entry at the same local header.
      if (a->DiskNumberStart != b->DiskNumberStart) {
        return a->DiskNumberStart < b->DiskNumberStart ? -1 : 1;
      }
      if (a->LocalHeaderOffset != b->LocalHeaderOffset) {
        return a->LocalHeaderOffset < b->LocalHeaderOffset ? -1 : 1;
      }
      return 0;
  }
  // Reached only for a SortMode outside the listed values.
  return 0;
}

}  // namespace brelune::zip
