// One archive entry: the fields of its local and central headers, its name
// split into folder and file name, and the readers and writers of both
// headers. Names are UTF-8 in memory with "/" between folders.
//
// Sizes and offsets are 64-bit: the ZIP64 extended information field is read
// from both headers and written when a value passes 32 bits (or, for the local
// header, when Zip64Local asks for it in advance).
#pragma once

#include "TStream.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brelune::zip {

class TZipHeaderInfo {
 public:
  TZipHeaderInfo() { Clear(); }
  TZipHeaderInfo(const TZipHeaderInfo& source) { *this = source; }
  TZipHeaderInfo& operator=(const TZipHeaderInfo& source);
  TZipHeaderInfo(TZipHeaderInfo&&) noexcept = default;
  TZipHeaderInfo& operator=(TZipHeaderInfo&&) noexcept = default;

  void Clear();
  // Copies every field except OEMNames; the comment only when the source has one.
  void Assign(const TZipHeaderInfo& source);
  void AssignTo(TZipHeaderInfo& dest) const { dest.Assign(*this); }

  // An archive of a few hundred thousand entries keeps one of these per
  // entry (88 bytes): the fields go widest first (no padding), the name is
  // one exact allocation that also holds its lengths, and what few entries
  // have (a copied extra field, a kept stored name, a comment) lives in a
  // block that only they allocate.
  int64_t CompressedSize;
  int64_t UncompressedSize;
  int64_t LocalHeaderOffset;
  int64_t CentralHeaderOffset;
  uint32_t DosDateTime;
  uint32_t CRC32;
  uint32_t DiskNumberStart;
  uint32_t ExternalAttributes;
  uint16_t VersionMadeBy;
  uint16_t VersionNeeded;
  uint16_t Flags;
  uint16_t CompressionMethod;
  uint16_t FileNameLength;
  uint16_t CentralExtraLength;
  uint16_t LocalExtraLength;
  uint16_t FileCommentLength;
  uint16_t InternalAttributes;
  bool Selected;
  bool OEMNames = false;
  // Write the ZIP64 field into the local header even while the sizes still
  // fit, so that a header rewritten in place keeps its length.
  bool Zip64Local;

  // Extra-field bytes written after the name in the central header (the
  // field of an entry copied from another archive); never read into.
  const std::string& CentralExtra() const;
  void SetCentralExtra(std::string extra);
  // When not empty, the stored name bytes written as they are, with Flags
  // and VersionMadeBy unchanged: an entry copied from another archive whose
  // name, once decoded, would not fit the 16-bit length.
  const std::string& KeptStoredName() const;
  void SetKeptStoredName(std::string stored);

  std::string FileName() const { return std::string(FileNameView()); }
  std::string Directory() const { return std::string(DirectoryView()); }
  // Directory + FileName.
  std::string FullName() const { return std::string(FullNameView()); }
  std::string_view FileNameView() const { return FullNameView().substr(directorySize()); }
  std::string_view DirectoryView() const { return FullNameView().substr(0, directorySize()); }
  std::string_view FullNameView() const;
  const std::optional<std::string>& FileComment() const;
  void SetFileName(std::string_view name);
  // Appends "/" to a non-empty value without one.
  void SetDirectory(std::string_view directory);
  void SetFileComment(const std::optional<std::string>& comment);

  int64_t LocalHeaderSize() const { return 30 + FileNameLength + LocalExtraLength; }
  int64_t CentralHeaderSize() const {
    return 46 + FileNameLength + CentralExtraLength + FileCommentLength;
  }
  bool IsEncrypted() const;
  bool HasDescriptor() const;

  // Sets LocalHeaderOffset to the stream position, then writes the header and
  // the stored name (and the ZIP64 field when needed). Throws EStreamError
  // when the stream does not take it all.
  void WriteLocalHeader(TStream& stream);
  // Writes the central header, the stored name, the ZIP64 field when needed
  // and the comment.
  void WriteCentralHeader(TStream& stream);
  // Read a header at the stream position. On failure (no signature, a cut
  // name) the stream goes back where it was and false is returned. The
  // central reader leaves the extra field and the comment in the stream.
  bool ReadCentralHeader(TStream& stream);
  bool ReadLocalHeader(TStream& stream);
  // Takes the sizes and the offset kept in a ZIP64 field of an extra block.
  void ApplyZip64Extra(const unsigned char* extra, size_t length);

  // The ZIP64 field this entry's central header needs (empty when none).
  std::string CentralZip64Extra() const;

 private:
  struct Rare {
    std::string centralExtra;
    std::string keptStoredName;
    std::optional<std::string> comment;
  };

  void setName(std::string_view directory, std::string_view fileName);
  void setNameFromStored(const std::string& decoded);
  std::string_view prepareStoredName();
  std::string localZip64Extra() const;
  Rare& rare();
  // Forgets the comment text; FileCommentLength stays (a header read
  // leaves the comment in the stream).
  void dropComment();
  // Drops the block once none of its fields holds anything.
  void dropEmptyRare();

  size_t directorySize() const;

  // The name's length and its directory's (two uint32_t), then its bytes;
  // null for an empty name.
  std::unique_ptr<char[]> m_name;
  std::unique_ptr<Rare> m_rare;
};

}  // namespace brelune::zip
