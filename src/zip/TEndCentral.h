// The end record of an archive (with its ZIP64 counterpart when present):
// where the central directory is, how many entries it has, the comment.
#pragma once

#include "TStream.h"

#include <cstdint>
#include <optional>
#include <string>

namespace brelune::zip {

class TEndCentral {
 public:
  TEndCentral() { Clear(); }

  // Zeroes the numbers, drops the comment, clears ZipCommentPos and CommentChanged.
  void Clear();
  void Assign(const TEndCentral& source) { *this = source; }
  void AssignTo(TEndCentral& dest) const { dest = *this; }

  uint32_t ThisDisk;
  uint32_t CentralStartDisk;
  uint64_t EntriesThisDisk;
  uint64_t TotalEntries;
  uint64_t CentralSize;
  int64_t CentralOffset;
  uint16_t ZipCommentLength;
  std::optional<std::string> ZipComment;
  int64_t ZipCommentPos;
  bool CommentChanged;
  // Where the end record starts, and whether a ZIP64 end record gave the numbers.
  int64_t EndRecordOffset;
  bool IsZip64;

  // Finds the last end record in the final 65557 bytes and fills the fields
  // (the comment stays unread). A 0-byte stream is an archive without
  // entries; false when there is no end record.
  bool Locate(TStream& archive);
  // Reads the comment at ZipCommentPos (cut short at the end of the file).
  const std::string& ReadComment(TStream& archive);
  // Sets the comment text (CommentChanged is the caller's business).
  void SetZipComment(const std::optional<std::string>& comment);

  // Writes the end record and the comment at the stream position; before
  // them, a ZIP64 end record and locator when a number passes its field.
  void Write(TStream& stream);

 private:
  void readZip64(TStream& archive);
};

}  // namespace brelune::zip
