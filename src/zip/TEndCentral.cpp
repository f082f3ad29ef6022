// End record.
#include "TEndCentral.h"

#include "LittleEndian.h"
#include "ZipRecords.h"

#include <algorithm>
#include <vector>

namespace brelune::zip {

void TEndCentral::Clear() {
  ThisDisk = 0;
  CentralStartDisk = 0;
  EntriesThisDisk = 0;
  TotalEntries = 0;
  CentralSize = 0;
  CentralOffset = 0;
  ZipCommentLength = 0;
  ZipComment.reset();
  ZipCommentPos = 0;
  CommentChanged = false;
  EndRecordOffset = 0;
  IsZip64 = false;
}

bool TEndCentral::Locate(TStream& archive) {
  // Clearing first means a failed search returns false with every field zeroed and IsZip64 false,
  // never with values left over from an earlier archive.
  Clear();
  const int64_t size = archive.Size();
  // A zero-length stream counts as an archive without entries: the result is true, all fields stay
  // zero and EndRecordOffset is 0.
  if (size == 0) return true;
  if (size < kEndOfCentralDirFixedSize) return false;
  // Only the tail is searched; a file shorter than kEndOfCentralDirSearchSize is read whole.
  const int64_t tailSize = std::min<int64_t>(size, kEndOfCentralDirSearchSize);
  std::vector<unsigned char> tail(static_cast<size_t>(tailSize));
  archive.SetPosition(size - tailSize);
  if (archive.Read(tail.data(), tail.size()) != tail.size()) return false;
  // The scan starts at the last position where a fixed-size record still fits and walks backward,
  // so the last signature in the tail wins. If tailSize equals kEndOfCentralDirFixedSize, only
  // position 0 is tried.
  for (int64_t at = tailSize - kEndOfCentralDirFixedSize; at >= 0; --at) {
    const unsigned char* p = tail.data() + at;
    // Testing the first byte before the 32-bit read skips most positions cheaply.
    if (p[0] != 0x50 || getLe32(p) != kEndOfCentralDirSignature) continue;
    ThisDisk = getLe16(p + 4);
    CentralStartDisk = getLe16(p + 6);
    EntriesThisDisk = getLe16(p + 8);
    TotalEntries = getLe16(p + 10);
    CentralSize = getLe32(p + 12);
    CentralOffset = getLe32(p + 16);
    ZipCommentLength = getLe16(p + 20);
    // The tail starts at file offset size - tailSize, so `at` is turned into a file offset from
    // there. For example, when a whole 1000-byte file was read, a record at index 978 starts at
    // file offset 978.
    EndRecordOffset = size - tailSize + at;
    // The comment follows the fixed part directly and is not read here.
    ZipCommentPos = EndRecordOffset + kEndOfCentralDirFixedSize;
    // readZip64 may replace the numbers, but Locate succeeds whatever it finds.
    readZip64(archive);
    return true;
  }
  return false;
}

void TEndCentral::readZip64(TStream& archive) {
  // The locator sits directly before the end record, so a record nearer the file start than one
  // locator cannot have one.
  if (EndRecordOffset < kZip64EndLocatorSize) return;
  unsigned char locator[kZip64EndLocatorSize];
  archive.SetPosition(EndRecordOffset - kZip64EndLocatorSize);
  if (archive.Read(locator, sizeof locator) != sizeof locator ||
      getLe32(locator) != kZip64EndLocatorSignature) {
    return;
  }
  const uint64_t recordOffset = getLe64(locator + 8);
  // A ZIP64 record said to start after the end record is ignored, and the 16/32-bit values are
  // kept.
  if (recordOffset > static_cast<uint64_t>(EndRecordOffset)) return;
  unsigned char record[kZip64EndOfCentralDirFixedSize];
  archive.SetPosition(static_cast<int64_t>(recordOffset));
  if (archive.Read(record, sizeof record) != sizeof record ||
      getLe32(record) != kZip64EndOfCentralDirSignature) {
    return;
  }
  // Every number is taken from the ZIP64 record, replacing the classic values even where they were
  // not markers.
  ThisDisk = getLe32(record + 16);
  CentralStartDisk = getLe32(record + 20);
  EntriesThisDisk = getLe64(record + 24);
  TotalEntries = getLe64(record + 32);
  CentralSize = getLe64(record + 40);
  const uint64_t offset = getLe64(record + 48);
  // An offset too large for int64_t is stored as -1 instead of wrapping to some other negative
  // value.
  CentralOffset = offset > static_cast<uint64_t>(INT64_MAX) ? -1 : static_cast<int64_t>(offset);
  IsZip64 = true;
}

const std::string& TEndCentral::ReadComment(TStream& archive) {
  // The comment is read only on the first call; later calls, and calls after SetZipComment, return
  // the stored text without touching the stream.
  if (!ZipComment) {
    std::string text(ZipCommentLength, '\0');
    archive.SetPosition(ZipCommentPos);
    // Shrinking to the bytes actually read trims a comment whose length field runs past the end of
    // the file.
    text.resize(archive.Read(text.data(), text.size()));
    ZipComment = std::move(text);
  }
  return *ZipComment;
}

void TEndCentral::SetZipComment(const std::optional<std::string>& comment) {
  ZipComment = comment;
  // Longer text is cut to 65535 bytes, the most the 16-bit length field holds; nullopt gives
  // length 0.
  if (ZipComment && ZipComment->size() > 0xFFFF) ZipComment->resize(0xFFFF);
  ZipCommentLength = ZipComment ? static_cast<uint16_t>(ZipComment->size()) : 0;
}

void TEndCentral::Write(TStream& stream) {
  // Each value is compared with its classic field's marker; a value at or above the marker cannot
  // be stored there.
  const bool needsZip64 = TotalEntries >= kZip64Marker16 || EntriesThisDisk >= kZip64Marker16 ||
                          CentralSize >= kZip64Marker32 ||
                          CentralOffset >= static_cast<int64_t>(kZip64Marker32);
  if (needsZip64) {
    // The position is taken before writing, so the locator can point back at the ZIP64 record.
    const int64_t recordOffset = stream.Position();
    unsigned char record[kZip64EndOfCentralDirFixedSize];
    putLe32(record, kZip64EndOfCentralDirSignature);
    // The size field counts the record minus its first 12 bytes, the signature and the size field
    // itself.
    putLe64(record + 4, kZip64EndOfCentralDirFixedSize - 12);
    putLe16(record + 12, kVersionNeededZip64);
    putLe16(record + 14, kVersionNeededZip64);
    putLe32(record + 16, ThisDisk);
    putLe32(record + 20, CentralStartDisk);
    putLe64(record + 24, EntriesThisDisk);
    putLe64(record + 32, TotalEntries);
    putLe64(record + 40, CentralSize);
    putLe64(record + 48, static_cast<uint64_t>(CentralOffset));
    stream.WriteBuffer(record, sizeof record);
    unsigned char locator[kZip64EndLocatorSize];
    putLe32(locator, kZip64EndLocatorSignature);
    putLe32(locator + 4, ThisDisk);
    putLe64(locator + 8, static_cast<uint64_t>(recordOffset));
    // Total number of disks, written as 1.
    putLe32(locator + 16, 1);
    stream.WriteBuffer(locator, sizeof locator);
  }
  // Values that do not fit are written as the marker, which sends readers to the ZIP64 record.
  auto clamp16 = [](uint64_t v) {
    return static_cast<uint16_t>(std::min<uint64_t>(v, kZip64Marker16));
  };
  auto clamp32 = [](uint64_t v) {
    return static_cast<uint32_t>(std::min<uint64_t>(v, kZip64Marker32));
  };
  unsigned char h[kEndOfCentralDirFixedSize];
  putLe32(h, kEndOfCentralDirSignature);
  putLe16(h + 4, clamp16(ThisDisk));
  putLe16(h + 6, clamp16(CentralStartDisk));
  putLe16(h + 8, clamp16(EntriesThisDisk));
  putLe16(h + 10, clamp16(TotalEntries));
  putLe32(h + 12, clamp32(CentralSize));
  putLe32(h + 16, clamp32(static_cast<uint64_t>(CentralOffset)));
  const std::string comment = ZipComment.value_or(std::string());
  // The length is recomputed from the text actually written, so it matches even if ZipComment was
  // assigned directly; no comment writes length 0.
  ZipCommentLength = static_cast<uint16_t>(std::min<size_t>(comment.size(), 0xFFFF));
  putLe16(h + 20, ZipCommentLength);
  // The offsets are updated to the written positions, so ReadComment can later find the comment in
  // this stream.
  EndRecordOffset = stream.Position();
  stream.WriteBuffer(h, sizeof h);
  ZipCommentPos = EndRecordOffset + kEndOfCentralDirFixedSize;
  stream.WriteBuffer(comment.data(), ZipCommentLength);
}

}  // namespace brelune::zip
