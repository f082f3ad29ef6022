// Entry records: local and central headers.
#include "TZipHeaderInfo.h"

#include "DosDateTime.h"
#include "EntryNames.h"
#include "LittleEndian.h"
#include "ZipRecords.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace brelune::zip {

namespace {

// Only values from 0 up to one below the 32-bit marker fit. A negative value, or one at or past
// the marker, has to go in the ZIP64 field.
bool fitsIn32(int64_t v) { return v >= 0 && v < static_cast<int64_t>(kZip64Marker32); }

// The value for a 32-bit header field: the value itself when it fits, otherwise the marker that
// sends readers to the ZIP64 field.
uint32_t low32OrMarker(int64_t v) {
  return fitsIn32(v) ? static_cast<uint32_t>(v) : kZip64Marker32;
}

// Builds one extra-field record: a 16-bit id, a 16-bit data length, then each value as 8
// little-endian bytes. For example, two values give a 20-byte record whose length field says 16.
std::string zip64Field(const std::vector<uint64_t>& values) {
  std::string field(4 + 8 * values.size(), '\0');
  auto* p = reinterpret_cast<unsigned char*>(field.data());
  putLe16(p, kZip64ExtraFieldId);
  putLe16(p + 2, static_cast<uint16_t>(8 * values.size()));
  for (size_t i = 0; i < values.size(); ++i) putLe64(p + 4 + 8 * i, values[i]);
  return field;
}

// Reads a fixed-size header that starts with the given signature, then the
// stored name whose 16-bit length sits at nameLengthAt in that header. A short
// read or another signature puts the stream back where it was.
bool readHeaderAndName(TStream& stream, unsigned char* header, size_t headerSize,
                       uint32_t signature, size_t nameLengthAt, std::string& stored) {
  // Saved before any read, so every failure below can rewind to it.
  const int64_t start = stream.Position();
  // The signature is checked only after the whole fixed part has been read. The name length is
  // then taken from that part, and the name is read right after it.
  if (stream.Read(header, headerSize) == headerSize && getLe32(header) == signature) {
    const uint16_t nameLength = getLe16(header + nameLengthAt);
    stored.assign(nameLength, '\0');
    if (stream.Read(stored.data(), nameLength) == nameLength) return true;
  }
  // A short fixed part, another signature or a cut name all come here, so a failed read consumes
  // nothing.
  stream.SetPosition(start);
  return false;
}

}  // namespace

// OEMNames is not reset here. Freeing m_name and m_rare leaves an empty name and no extra field,
// kept name or comment text.
void TZipHeaderInfo::Clear() {
  VersionMadeBy = kVersionMadeByDos;
  VersionNeeded = kVersionNeededDefault;
  Flags = 0;
  CompressionMethod = kMethodDeflated;
  DosDateTime = 0;
  CRC32 = 0xFFFFFFFF;
  CompressedSize = 0;
  UncompressedSize = 0;
  FileNameLength = 0;
  CentralExtraLength = 0;
  LocalExtraLength = 0;
  FileCommentLength = 0;
  DiskNumberStart = 0;
  InternalAttributes = 1;
  ExternalAttributes = kDosArchive;
  LocalHeaderOffset = 0;
  CentralHeaderOffset = 0;
  Selected = false;
  Zip64Local = false;
  m_name.reset();
  m_rare.reset();
}

// The fields are copied one by one because m_name and m_rare are unique_ptrs. The name is rebuilt
// in a new allocation and the rare block is copied deeply, so the copy shares no memory with the
// source.
TZipHeaderInfo& TZipHeaderInfo::operator=(const TZipHeaderInfo& s) {
  if (&s == this) return *this;
  CompressedSize = s.CompressedSize;
  UncompressedSize = s.UncompressedSize;
  LocalHeaderOffset = s.LocalHeaderOffset;
  CentralHeaderOffset = s.CentralHeaderOffset;
  DosDateTime = s.DosDateTime;
  CRC32 = s.CRC32;
  DiskNumberStart = s.DiskNumberStart;
  ExternalAttributes = s.ExternalAttributes;
  VersionMadeBy = s.VersionMadeBy;
  VersionNeeded = s.VersionNeeded;
  Flags = s.Flags;
  CompressionMethod = s.CompressionMethod;
  FileNameLength = s.FileNameLength;
  CentralExtraLength = s.CentralExtraLength;
  LocalExtraLength = s.LocalExtraLength;
  FileCommentLength = s.FileCommentLength;
  InternalAttributes = s.InternalAttributes;
  Selected = s.Selected;
  OEMNames = s.OEMNames;
  Zip64Local = s.Zip64Local;
  // setName copies both views into a new buffer before m_name is replaced.
  setName(s.DirectoryView(), s.FileNameView());
  m_rare = s.m_rare ? std::make_unique<Rare>(*s.m_rare) : nullptr;
  return *this;
}

void TZipHeaderInfo::Assign(const TZipHeaderInfo& s) {
  if (&s == this) return;
  const bool oemNames = OEMNames;
  // The comment is copied out first, because *this = s replaces m_rare and would lose it.
  const std::optional<std::string> comment = FileComment();
  *this = s;
  OEMNames = oemNames;
  // A source without comment text leaves this entry's own text in place. A source with text
  // replaces it.
  if (!s.FileComment() && comment) rare().comment = comment;
}

const std::string& TZipHeaderInfo::CentralExtra() const {
  // A static empty string is returned when there is no rare block, so callers always get a valid
  // reference.
  static const std::string none;
  return m_rare ? m_rare->centralExtra : none;
}

void TZipHeaderInfo::SetCentralExtra(std::string extra) {
  // rare() allocates the block if needed, and dropEmptyRare frees it again when the extra, the
  // kept name and the comment are all empty. Setting an empty value on an entry without a block
  // therefore leaves it without one.
  rare().centralExtra = std::move(extra);
  dropEmptyRare();
}

const std::string& TZipHeaderInfo::KeptStoredName() const {
  static const std::string none;
  return m_rare ? m_rare->keptStoredName : none;
}

void TZipHeaderInfo::SetKeptStoredName(std::string stored) {
  rare().keptStoredName = std::move(stored);
  dropEmptyRare();
}

const std::optional<std::string>& TZipHeaderInfo::FileComment() const {
  static const std::optional<std::string> none;
  return m_rare ? m_rare->comment : none;
}

// Allocated on first use only, so most entries never carry the block.
TZipHeaderInfo::Rare& TZipHeaderInfo::rare() {
  if (!m_rare) m_rare = std::make_unique<Rare>();
  return *m_rare;
}

// Only the text goes; FileCommentLength stays as it was.
void TZipHeaderInfo::dropComment() {
  if (!m_rare) return;
  m_rare->comment.reset();
  dropEmptyRare();
}

void TZipHeaderInfo::dropEmptyRare() {
  if (m_rare && m_rare->centralExtra.empty() && m_rare->keptStoredName.empty() && !m_rare->comment)
    m_rare.reset();
}

// Large archives hold one entry object per file: keep it within 88 bytes, a
// 96-byte block of the allocator.
static_assert(sizeof(void*) != 8 || sizeof(TZipHeaderInfo) <= 88);

namespace {

// The two lengths (the whole name, then its directory part) stored in front of the name bytes in
// m_name.
constexpr size_t kNameHeader = 2 * sizeof(uint32_t);

}  // namespace

// memcpy reads the length because the char buffer gives no alignment for a uint32_t.
std::string_view TZipHeaderInfo::FullNameView() const {
  if (!m_name) return {};
  uint32_t size;
  std::memcpy(&size, m_name.get(), sizeof size);
  return {m_name.get() + kNameHeader, size};
}

// The second uint32_t is the length of the directory part. FileNameView and DirectoryView split
// the full name at it.
size_t TZipHeaderInfo::directorySize() const {
  if (!m_name) return 0;
  uint32_t size;
  std::memcpy(&size, m_name.get() + sizeof(uint32_t), sizeof size);
  return size;
}

// Both parts may lie in the current buffer: the new one is filled first.
void TZipHeaderInfo::setName(std::string_view directory, std::string_view fileName) {
  // For example, directory "docs/" with file "a.txt" gives size 10 and directorySize 5, in a
  // buffer of 8 + 10 bytes.
  const auto size = static_cast<uint32_t>(directory.size() + fileName.size());
  const auto directorySize = static_cast<uint32_t>(directory.size());
  std::unique_ptr<char[]> name;
  // An empty name leaves m_name null, and FullNameView then returns an empty view.
  if (size != 0) {
    name = std::make_unique_for_overwrite<char[]>(kNameHeader + size);
    std::memcpy(name.get(), &size, sizeof size);
    std::memcpy(name.get() + sizeof size, &directorySize, sizeof directorySize);
    if (!directory.empty()) std::memcpy(name.get() + kNameHeader, directory.data(), directory.size());
    if (!fileName.empty())
      std::memcpy(name.get() + kNameHeader + directory.size(), fileName.data(), fileName.size());
  }
  // The old buffer is freed only here, after both parts have been copied, because the views passed
  // in may point into it.
  m_name = std::move(name);
  // The cast keeps only the low 16 bits. prepareStoredName sets FileNameLength again, capped,
  // before any header is written.
  FileNameLength = static_cast<uint16_t>(size);
}

void TZipHeaderInfo::SetFileName(std::string_view name) {
  // An unchanged name skips the new allocation.
  if (name == FileNameView()) return;
  setName(DirectoryView(), name);
}

void TZipHeaderInfo::SetDirectory(std::string_view directory) {
  std::string value(directory);
  // "docs" becomes "docs/". An empty value stays empty, meaning no folder.
  if (!value.empty() && value.back() != '/') value += '/';
  if (value == DirectoryView()) return;
  setName(value, FileNameView());
}

void TZipHeaderInfo::SetFileComment(const std::optional<std::string>& comment) {
  // A comment longer than 65535 bytes gets length 65535, and WriteCentralHeader writes only that
  // many bytes. An absent or empty comment drops the text and sets the length to 0.
  FileCommentLength = comment ? static_cast<uint16_t>(std::min<size_t>(comment->size(), 0xFFFF)) : 0;
  if (FileCommentLength != 0) {
    rare().comment = comment;
  } else {
    dropComment();
  }
}

bool TZipHeaderInfo::IsEncrypted() const { return (Flags & kFlagEncrypted) != 0; }
bool TZipHeaderInfo::HasDescriptor() const { return (Flags & kFlagDataDescriptor) != 0; }

void TZipHeaderInfo::setNameFromStored(const std::string& decoded) {
  // The name is split after the last slash. For example, "a/b/c.txt" gives directory "a/b/" (size
  // 4) and file "c.txt"; a name ending in "/" gets an empty file name.
  const size_t slash = decoded.rfind('/');
  const std::string_view name(decoded);
  const size_t directorySize = slash == std::string::npos ? 0 : slash + 1;
  setName(name.substr(0, directorySize), name.substr(directorySize));
  // Capped at 0xFFFF here, where setName's cast would wrap the length.
  FileNameLength = static_cast<uint16_t>(std::min<size_t>(decoded.size(), 0xFFFF));
}

std::string_view TZipHeaderInfo::prepareStoredName() {
  // A kept stored name goes out byte for byte, and Flags and VersionMadeBy are left untouched.
  const std::string& kept = KeptStoredName();
  if (!kept.empty()) {
    FileNameLength = static_cast<uint16_t>(std::min<size_t>(kept.size(), 0xFFFF));
    return std::string_view(kept).substr(0, FileNameLength);
  }
  const std::string_view stored = FullNameView();
  // When NeedsUnixName holds, the UTF-8 flag is cleared and made-by becomes Unix. Otherwise, when
  // NeedsUtf8Flag holds, the flag is set with its made-by value. When neither holds, both fields
  // stay as they are.
  if (NeedsUnixName(stored)) {
    Flags &= static_cast<uint16_t>(~kFlagUtf8Names);
    VersionMadeBy = kVersionMadeByUnix;
  } else if (NeedsUtf8Flag(stored)) {
    Flags |= kFlagUtf8Names;
    VersionMadeBy = kVersionMadeByUtf8;
  }
  // A name longer than 65535 bytes is cut to its first 65535 bytes.
  FileNameLength = static_cast<uint16_t>(std::min<size_t>(stored.size(), 0xFFFF));
  return stored.substr(0, FileNameLength);
}

std::string TZipHeaderInfo::localZip64Extra() const {
  // The local field always holds both sizes, uncompressed first, when either size passes 32 bits
  // or Zip64Local asks for it. Its length is then fixed at 20 bytes, whatever the sizes are.
  if (!Zip64Local && fitsIn32(CompressedSize) && fitsIn32(UncompressedSize)) return {};
  return zip64Field({static_cast<uint64_t>(UncompressedSize), static_cast<uint64_t>(CompressedSize)});
}

std::string TZipHeaderInfo::CentralZip64Extra() const {
  std::vector<uint64_t> values;
  // Only the values that do not fit go in, in this order. This is the order ApplyZip64Extra reads
  // them back in.
  if (!fitsIn32(UncompressedSize)) values.push_back(static_cast<uint64_t>(UncompressedSize));
  if (!fitsIn32(CompressedSize)) values.push_back(static_cast<uint64_t>(CompressedSize));
  if (!fitsIn32(LocalHeaderOffset)) values.push_back(static_cast<uint64_t>(LocalHeaderOffset));
  return values.empty() ? std::string() : zip64Field(values);
}

void TZipHeaderInfo::WriteLocalHeader(TStream& stream) {
  // Recorded before anything is written, so the central header points here. The rewrite after
  // packing sets the position back to this value before calling again.
  LocalHeaderOffset = stream.Position();
  const std::string_view name = prepareStoredName();
  const std::string zip64 = localZip64Extra();
  // VersionNeeded is only ever raised here, never lowered.
  if (!zip64.empty()) VersionNeeded = std::max(VersionNeeded, kVersionNeededZip64);
  LocalExtraLength = static_cast<uint16_t>(zip64.size());
  unsigned char h[kLocalHeaderFixedSize];
  putLe32(h, kLocalFileHeaderSignature);
  putLe16(h + 4, VersionNeeded);
  putLe16(h + 6, Flags);
  putLe16(h + 8, CompressionMethod);
  putLe32(h + 10, DosDateTime);
  putLe32(h + 14, CRC32);
  // With a ZIP64 field present, both 32-bit size fields hold the marker even when a size fits, so
  // readers take both sizes from the field.
  putLe32(h + 18, zip64.empty() ? low32OrMarker(CompressedSize) : kZip64Marker32);
  putLe32(h + 22, zip64.empty() ? low32OrMarker(UncompressedSize) : kZip64Marker32);
  putLe16(h + 26, FileNameLength);
  putLe16(h + 28, LocalExtraLength);
  stream.WriteBuffer(h, sizeof h);
  stream.WriteBuffer(name.data(), name.size());
  stream.WriteBuffer(zip64.data(), zip64.size());
}

void TZipHeaderInfo::WriteCentralHeader(TStream& stream) {
  const std::string_view name = prepareStoredName();
  const std::string zip64 = CentralZip64Extra();
  if (!zip64.empty()) VersionNeeded = std::max(VersionNeeded, kVersionNeededZip64);
  const std::string& centralExtra = CentralExtra();
  // The length counts the ZIP64 field and then the copied extra, in the order they are written
  // below.
  CentralExtraLength = static_cast<uint16_t>(zip64.size() + centralExtra.size());
  const std::optional<std::string>& comment = FileComment();
  // A comment is written only when both a length and the text exist; otherwise the header's
  // comment length is 0.
  const bool hasComment = FileCommentLength != 0 && comment.has_value();
  unsigned char h[kCentralHeaderFixedSize];
  putLe32(h, kCentralFileHeaderSignature);
  putLe16(h + 4, VersionMadeBy);
  putLe16(h + 6, VersionNeeded);
  putLe16(h + 8, Flags);
  putLe16(h + 10, CompressionMethod);
  putLe32(h + 12, DosDateTime);
  putLe32(h + 16, CRC32);
  putLe32(h + 20, low32OrMarker(CompressedSize));
  putLe32(h + 24, low32OrMarker(UncompressedSize));
  putLe16(h + 28, FileNameLength);
  putLe16(h + 30, CentralExtraLength);
  putLe16(h + 32, hasComment ? FileCommentLength : 0);
  // Disk numbers above 65535 are capped at 65535.
  putLe16(h + 34, static_cast<uint16_t>(std::min<uint32_t>(DiskNumberStart, 0xFFFF)));
  putLe16(h + 36, InternalAttributes);
  putLe32(h + 38, ExternalAttributes);
  putLe32(h + 42, low32OrMarker(LocalHeaderOffset));
  stream.WriteBuffer(h, sizeof h);
  stream.WriteBuffer(name.data(), name.size());
  stream.WriteBuffer(zip64.data(), zip64.size());
  stream.WriteBuffer(centralExtra.data(), centralExtra.size());
  if (hasComment) stream.WriteBuffer(comment->data(), FileCommentLength);
}

bool TZipHeaderInfo::ReadCentralHeader(TStream& stream) {
  const int64_t start = stream.Position();
  unsigned char h[kCentralHeaderFixedSize];
  std::string stored;
  // 28 is where the name length sits: the signature, two versions, flags and method (12 bytes),
  // then time, CRC and both sizes (16 bytes).
  if (!readHeaderAndName(stream, h, sizeof h, kCentralFileHeaderSignature, 28, stored)) return false;
  VersionMadeBy = getLe16(h + 4);
  VersionNeeded = getLe16(h + 6);
  Flags = getLe16(h + 8);
  CompressionMethod = getLe16(h + 10);
  DosDateTime = SanitizeDosDateTime(getLe32(h + 12));
  CRC32 = getLe32(h + 16);
  // Sizes and the offset come from their 32-bit fields. A marker stays in place until
  // ApplyZip64Extra replaces it.
  CompressedSize = getLe32(h + 20);
  UncompressedSize = getLe32(h + 24);
  CentralExtraLength = getLe16(h + 30);
  FileCommentLength = getLe16(h + 32);
  DiskNumberStart = getLe16(h + 34);
  InternalAttributes = getLe16(h + 36);
  ExternalAttributes = getLe32(h + 38);
  LocalHeaderOffset = getLe32(h + 42);
  // The entry remembers where its own central header began.
  CentralHeaderOffset = start;
  // The comment bytes are still in the stream. Only the stale text is dropped; FileCommentLength
  // keeps the length just read, so the caller can step over the comment or read it.
  dropComment();
  Selected = false;
  setNameFromStored(
      DecodeEntryName(stored, Flags, VersionMadeBy, NameOrigin::CentralHeader, OEMNames));
  return true;
}

bool TZipHeaderInfo::ReadLocalHeader(TStream& stream) {
  const int64_t start = stream.Position();
  unsigned char h[kLocalHeaderFixedSize];
  std::string stored;
  // 26 is where the name length sits in the local header, which has no made-by field: 4 + 2 + 2 +
  // 2 + 4 + 4 + 4 + 4.
  if (!readHeaderAndName(stream, h, sizeof h, kLocalFileHeaderSignature, 26, stored)) return false;
  // The local header has no made-by field, so 0 goes to the name decoder.
  VersionMadeBy = 0;
  VersionNeeded = getLe16(h + 4);
  Flags = getLe16(h + 6);
  CompressionMethod = getLe16(h + 8);
  DosDateTime = SanitizeDosDateTime(getLe32(h + 10));
  CRC32 = getLe32(h + 14);
  CompressedSize = getLe32(h + 18);
  UncompressedSize = getLe32(h + 22);
  LocalExtraLength = getLe16(h + 28);
  // Fields that only the central header holds are zeroed, so nothing stays behind from an earlier
  // read into this entry.
  CentralExtraLength = 0;
  FileCommentLength = 0;
  DiskNumberStart = 0;
  InternalAttributes = 0;
  ExternalAttributes = 0;
  LocalHeaderOffset = start;
  dropComment();
  Selected = false;
  setNameFromStored(
      DecodeEntryName(stored, Flags, VersionMadeBy, NameOrigin::LocalHeader, OEMNames));
  return true;
}

void TZipHeaderInfo::ApplyZip64Extra(const unsigned char* extra, size_t length) {
  size_t at = 0;
  // Walks the id/size records. A record whose data would run past length ends the walk with no
  // change.
  while (at + 4 <= length) {
    const uint16_t id = getLe16(extra + at);
    const uint16_t size = getLe16(extra + at + 2);
    const size_t dataStart = at + 4;
    if (dataStart + size > length) return;
    if (id == kZip64ExtraFieldId) {
      const unsigned char* p = extra + dataStart;
      size_t left = size;
      // take reads only when 8 bytes are left. A value past INT64_MAX is skipped but still uses
      // its 8 bytes, so the fields after it stay lined up.
      auto take = [&](auto& field) {
        if (left < 8) return;
        const uint64_t v = getLe64(p);
        // A value past the signed range cannot be an offset or a size of a real file.
        if (v <= static_cast<uint64_t>(INT64_MAX)) field = static_cast<int64_t>(v);
        p += 8;
        left -= 8;
      };
      // Only fields holding the marker are in the record, always in this order. For example, when
      // only the compressed size and the offset hold the marker, the first 8 bytes go to
      // CompressedSize and the next 8 to LocalHeaderOffset.
      if (UncompressedSize == kZip64Marker32) take(UncompressedSize);
      if (CompressedSize == kZip64Marker32) take(CompressedSize);
      if (LocalHeaderOffset == kZip64Marker32) take(LocalHeaderOffset);
      // The disk number takes 4 bytes and comes last, so p does not need to move on.
      if (DiskNumberStart == kZip64Marker16 && left >= 4) DiskNumberStart = getLe32(p);
      // Only the first ZIP64 record is used; any later one is ignored.
      return;
    }
    at = dataStart + size;
  }
}

}  // namespace brelune::zip
