// Entry records: local and central headers.
#include "TZipHeaderInfo.h"

#include "DosDateTime.h"
#include "EntryNames.h"
#include "LittleEndian.h"
#include "ZipRecords.h"

#include <algorithm>
#include <vector>

namespace brelune::zip {

namespace {

bool fitsIn32(int64_t v) { return v >= 0 && v < static_cast<int64_t>(kZip64Marker32); }

uint32_t low32OrMarker(int64_t v) {
  return fitsIn32(v) ? static_cast<uint32_t>(v) : kZip64Marker32;
}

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
  const int64_t start = stream.Position();
  if (stream.Read(header, headerSize) == headerSize && getLe32(header) == signature) {
    const uint16_t nameLength = getLe16(header + nameLengthAt);
    stored.assign(nameLength, '\0');
    if (stream.Read(stored.data(), nameLength) == nameLength) return true;
  }
  stream.SetPosition(start);
  return false;
}

}  // namespace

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
  CentralExtra.clear();
  KeptStoredName.clear();
  m_fileName.clear();
  m_directory.clear();
  m_fileComment.reset();
}

void TZipHeaderInfo::Assign(const TZipHeaderInfo& s) {
  if (&s == this) return;
  const bool oemNames = OEMNames;
  const std::optional<std::string> comment = m_fileComment;
  *this = s;
  OEMNames = oemNames;
  if (!s.m_fileComment) m_fileComment = comment;
}

void TZipHeaderInfo::SetFileName(const std::string& name) {
  if (name == m_fileName) return;
  m_fileName = name;
  FileNameLength = static_cast<uint16_t>(m_directory.size() + m_fileName.size());
}

void TZipHeaderInfo::SetDirectory(const std::string& directory) {
  std::string value = directory;
  if (!value.empty() && value.back() != '/') value += '/';
  if (value == m_directory) return;
  m_directory = value;
  FileNameLength = static_cast<uint16_t>(m_directory.size() + m_fileName.size());
}

void TZipHeaderInfo::SetFileComment(const std::optional<std::string>& comment) {
  m_fileComment = comment;
  FileCommentLength = comment ? static_cast<uint16_t>(std::min<size_t>(comment->size(), 0xFFFF)) : 0;
  if (FileCommentLength == 0) m_fileComment.reset();
}

bool TZipHeaderInfo::IsEncrypted() const { return (Flags & kFlagEncrypted) != 0; }
bool TZipHeaderInfo::HasDescriptor() const { return (Flags & kFlagDataDescriptor) != 0; }

void TZipHeaderInfo::setNameFromStored(const std::string& decoded) {
  const size_t slash = decoded.rfind('/');
  m_fileName = slash == std::string::npos ? decoded : decoded.substr(slash + 1);
  m_directory = slash == std::string::npos ? std::string() : decoded.substr(0, slash + 1);
  FileNameLength = static_cast<uint16_t>(std::min<size_t>(decoded.size(), 0xFFFF));
}

std::string TZipHeaderInfo::prepareStoredName() {
  if (!KeptStoredName.empty()) {
    FileNameLength = static_cast<uint16_t>(std::min<size_t>(KeptStoredName.size(), 0xFFFF));
    return KeptStoredName.substr(0, FileNameLength);
  }
  const std::string stored = FullName();
  if (NeedsUnixName(stored)) {
    Flags &= static_cast<uint16_t>(~kFlagUtf8Names);
    VersionMadeBy = kVersionMadeByUnix;
  } else if (NeedsUtf8Flag(stored)) {
    Flags |= kFlagUtf8Names;
    VersionMadeBy = kVersionMadeByUtf8;
  }
  FileNameLength = static_cast<uint16_t>(std::min<size_t>(stored.size(), 0xFFFF));
  return stored.substr(0, FileNameLength);
}

std::string TZipHeaderInfo::localZip64Extra() const {
  if (!Zip64Local && fitsIn32(CompressedSize) && fitsIn32(UncompressedSize)) return {};
  return zip64Field({static_cast<uint64_t>(UncompressedSize), static_cast<uint64_t>(CompressedSize)});
}

std::string TZipHeaderInfo::CentralZip64Extra() const {
  std::vector<uint64_t> values;
  if (!fitsIn32(UncompressedSize)) values.push_back(static_cast<uint64_t>(UncompressedSize));
  if (!fitsIn32(CompressedSize)) values.push_back(static_cast<uint64_t>(CompressedSize));
  if (!fitsIn32(LocalHeaderOffset)) values.push_back(static_cast<uint64_t>(LocalHeaderOffset));
  return values.empty() ? std::string() : zip64Field(values);
}

void TZipHeaderInfo::WriteLocalHeader(TStream& stream) {
  LocalHeaderOffset = stream.Position();
  const std::string name = prepareStoredName();
  const std::string zip64 = localZip64Extra();
  if (!zip64.empty()) VersionNeeded = std::max(VersionNeeded, kVersionNeededZip64);
  LocalExtraLength = static_cast<uint16_t>(zip64.size());
  unsigned char h[kLocalHeaderFixedSize];
  putLe32(h, kLocalFileHeaderSignature);
  putLe16(h + 4, VersionNeeded);
  putLe16(h + 6, Flags);
  putLe16(h + 8, CompressionMethod);
  putLe32(h + 10, DosDateTime);
  putLe32(h + 14, CRC32);
  putLe32(h + 18, zip64.empty() ? low32OrMarker(CompressedSize) : kZip64Marker32);
  putLe32(h + 22, zip64.empty() ? low32OrMarker(UncompressedSize) : kZip64Marker32);
  putLe16(h + 26, FileNameLength);
  putLe16(h + 28, LocalExtraLength);
  stream.WriteBuffer(h, sizeof h);
  stream.WriteBuffer(name.data(), name.size());
  stream.WriteBuffer(zip64.data(), zip64.size());
}

void TZipHeaderInfo::WriteCentralHeader(TStream& stream) {
  const std::string name = prepareStoredName();
  const std::string zip64 = CentralZip64Extra();
  if (!zip64.empty()) VersionNeeded = std::max(VersionNeeded, kVersionNeededZip64);
  CentralExtraLength = static_cast<uint16_t>(zip64.size() + CentralExtra.size());
  const bool hasComment = FileCommentLength != 0 && m_fileComment.has_value();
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
  putLe16(h + 34, static_cast<uint16_t>(std::min<uint32_t>(DiskNumberStart, 0xFFFF)));
  putLe16(h + 36, InternalAttributes);
  putLe32(h + 38, ExternalAttributes);
  putLe32(h + 42, low32OrMarker(LocalHeaderOffset));
  stream.WriteBuffer(h, sizeof h);
  stream.WriteBuffer(name.data(), name.size());
  stream.WriteBuffer(zip64.data(), zip64.size());
  stream.WriteBuffer(CentralExtra.data(), CentralExtra.size());
  if (hasComment) stream.WriteBuffer(m_fileComment->data(), FileCommentLength);
}

bool TZipHeaderInfo::ReadCentralHeader(TStream& stream) {
  const int64_t start = stream.Position();
  unsigned char h[kCentralHeaderFixedSize];
  std::string stored;
  if (!readHeaderAndName(stream, h, sizeof h, kCentralFileHeaderSignature, 28, stored)) return false;
  VersionMadeBy = getLe16(h + 4);
  VersionNeeded = getLe16(h + 6);
  Flags = getLe16(h + 8);
  CompressionMethod = getLe16(h + 10);
  DosDateTime = SanitizeDosDateTime(getLe32(h + 12));
  CRC32 = getLe32(h + 16);
  CompressedSize = getLe32(h + 20);
  UncompressedSize = getLe32(h + 24);
  CentralExtraLength = getLe16(h + 30);
  FileCommentLength = getLe16(h + 32);
  DiskNumberStart = getLe16(h + 34);
  InternalAttributes = getLe16(h + 36);
  ExternalAttributes = getLe32(h + 38);
  LocalHeaderOffset = getLe32(h + 42);
  CentralHeaderOffset = start;
  m_fileComment.reset();
  Selected = false;
  setNameFromStored(
      DecodeEntryName(stored, Flags, VersionMadeBy, NameOrigin::CentralHeader, OEMNames));
  return true;
}

bool TZipHeaderInfo::ReadLocalHeader(TStream& stream) {
  const int64_t start = stream.Position();
  unsigned char h[kLocalHeaderFixedSize];
  std::string stored;
  if (!readHeaderAndName(stream, h, sizeof h, kLocalFileHeaderSignature, 26, stored)) return false;
  VersionMadeBy = 0;
  VersionNeeded = getLe16(h + 4);
  Flags = getLe16(h + 6);
  CompressionMethod = getLe16(h + 8);
  DosDateTime = SanitizeDosDateTime(getLe32(h + 10));
  CRC32 = getLe32(h + 14);
  CompressedSize = getLe32(h + 18);
  UncompressedSize = getLe32(h + 22);
  LocalExtraLength = getLe16(h + 28);
  CentralExtraLength = 0;
  FileCommentLength = 0;
  DiskNumberStart = 0;
  InternalAttributes = 0;
  ExternalAttributes = 0;
  LocalHeaderOffset = start;
  m_fileComment.reset();
  Selected = false;
  setNameFromStored(
      DecodeEntryName(stored, Flags, VersionMadeBy, NameOrigin::LocalHeader, OEMNames));
  return true;
}

void TZipHeaderInfo::ApplyZip64Extra(const unsigned char* extra, size_t length) {
  size_t at = 0;
  while (at + 4 <= length) {
    const uint16_t id = getLe16(extra + at);
    const uint16_t size = getLe16(extra + at + 2);
    const size_t dataStart = at + 4;
    if (dataStart + size > length) return;
    if (id == kZip64ExtraFieldId) {
      const unsigned char* p = extra + dataStart;
      size_t left = size;
      auto take = [&](auto& field) {
        if (left < 8) return;
        const uint64_t v = getLe64(p);
        // A value past the signed range cannot be an offset or a size of a real file.
        if (v <= static_cast<uint64_t>(INT64_MAX)) field = static_cast<int64_t>(v);
        p += 8;
        left -= 8;
      };
      if (UncompressedSize == kZip64Marker32) take(UncompressedSize);
      if (CompressedSize == kZip64Marker32) take(CompressedSize);
      if (LocalHeaderOffset == kZip64Marker32) take(LocalHeaderOffset);
      if (DiskNumberStart == kZip64Marker16 && left >= 4) DiskNumberStart = getLe32(p);
      return;
    }
    at = dataStart + size;
  }
}

}  // namespace brelune::zip
