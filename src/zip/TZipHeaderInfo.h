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
#include <optional>
#include <string>

namespace brelune::zip {

class TZipHeaderInfo {
 public:
  TZipHeaderInfo() { Clear(); }

  void Clear();
  // Copies every field except OEMNames; the comment only when the source has one.
  void Assign(const TZipHeaderInfo& source);
  void AssignTo(TZipHeaderInfo& dest) const { dest.Assign(*this); }

  uint16_t VersionMadeBy;
  uint16_t VersionNeeded;
  uint16_t Flags;
  uint16_t CompressionMethod;
  uint32_t DosDateTime;
  uint32_t CRC32;
  int64_t CompressedSize;
  int64_t UncompressedSize;
  uint16_t FileNameLength;
  uint16_t CentralExtraLength;
  uint16_t LocalExtraLength;
  uint16_t FileCommentLength;
  uint32_t DiskNumberStart;
  uint16_t InternalAttributes;
  uint32_t ExternalAttributes;
  int64_t LocalHeaderOffset;
  int64_t CentralHeaderOffset;
  bool Selected;
  bool OEMNames = false;
  // Write the ZIP64 field into the local header even while the sizes still
  // fit, so that a header rewritten in place keeps its length.
  bool Zip64Local;
  // Extra-field bytes written after the name in the central header (the
  // field of an entry copied from another archive); never read into.
  std::string CentralExtra;
  // When not empty, the stored name bytes written as they are, with Flags
  // and VersionMadeBy unchanged: an entry copied from another archive whose
  // name, once decoded, would not fit the 16-bit length.
  std::string KeptStoredName;

  const std::string& FileName() const { return m_fileName; }
  const std::string& Directory() const { return m_directory; }
  const std::optional<std::string>& FileComment() const { return m_fileComment; }
  void SetFileName(const std::string& name);
  // Appends "/" to a non-empty value without one.
  void SetDirectory(const std::string& directory);
  void SetFileComment(const std::optional<std::string>& comment);
  // Directory + FileName.
  std::string FullName() const { return m_directory + m_fileName; }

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
  void setNameFromStored(const std::string& decoded);
  std::string prepareStoredName();
  std::string localZip64Extra() const;

  std::string m_fileName;
  std::string m_directory;
  std::optional<std::string> m_fileComment;
};

}  // namespace brelune::zip
