// The entries of an archive in one of the sort orders.
#pragma once

#include "TSortedObjectList.h"
#include "TZipHeaderInfo.h"

namespace brelune::zip {

enum class TZipSortMode {
  ByName,              // Directory + FileName, ASCII letters without case
  ByFileName,          // FileName, the same way
  ByDirectoryName,     // Directory, the same way
  ByDate,              // newest first, never equal
  ByCompressedSize,    // largest first, never equal
  ByUnCompressedSize,  // largest first, never equal
  ByRate,              // highest compression percentage first
  ByNone,              // archive order: disk, then local header offset
};

class TSortedZip : public TSortedObjectList<TZipHeaderInfo> {
 public:
  TSortedZip(TZipSortMode sortMode, bool ownsObjects, TDuplicates duplicates)
      : TSortedObjectList(ownsObjects, duplicates), SortMode(sortMode) {}

  const TZipSortMode SortMode;

 protected:
  int Compare(const TZipHeaderInfo* listItem, const TZipHeaderInfo* newItem) const override;
};

}  // namespace brelune::zip
