// Signatures and fixed sizes of the records the component reads and writes.
#pragma once

#include <cstdint>

namespace brelune::zip {

inline constexpr uint32_t kLocalFileHeaderSignature = 0x04034B50;
inline constexpr uint32_t kCentralFileHeaderSignature = 0x02014B50;
inline constexpr uint32_t kEndOfCentralDirSignature = 0x06054B50;
inline constexpr uint32_t kZip64EndOfCentralDirSignature = 0x06064B50;
inline constexpr uint32_t kZip64EndLocatorSignature = 0x07064B50;
inline constexpr uint32_t kDataDescriptorSignature = 0x08074B50;

inline constexpr int kLocalHeaderFixedSize = 30;
inline constexpr int kCentralHeaderFixedSize = 46;
inline constexpr int kEndOfCentralDirFixedSize = 22;
inline constexpr int kZip64EndOfCentralDirFixedSize = 56;
inline constexpr int kZip64EndLocatorSize = 20;
// The longest archive comment plus the end record: how far from the end of
// the file the end record may start.
inline constexpr int kEndOfCentralDirSearchSize = 65535 + kEndOfCentralDirFixedSize;

// The ZIP64 extended information extra field and what marks a value kept there.
inline constexpr uint16_t kZip64ExtraFieldId = 0x0001;
inline constexpr uint32_t kZip64Marker32 = 0xFFFFFFFF;
inline constexpr uint16_t kZip64Marker16 = 0xFFFF;
inline constexpr uint16_t kVersionNeededDefault = 20;
inline constexpr uint16_t kVersionNeededZip64 = 45;

// General-purpose flag bits.
inline constexpr uint16_t kFlagEncrypted = 0x0001;
inline constexpr uint16_t kFlagDataDescriptor = 0x0008;

// Compression methods.
inline constexpr uint16_t kMethodStored = 0;
inline constexpr uint16_t kMethodDeflated = 8;

// DOS attribute bits kept in the low byte of the external attributes.
inline constexpr uint32_t kDosReadOnly = 0x01;
// File types of a Unix mode, as kept in the high 16 bits of the external
// attributes of an entry made on a Unix host.
inline constexpr uint32_t kUnixFileType = 0100000;
inline constexpr uint32_t kUnixFolderType = 0040000;
inline constexpr uint32_t kUnixTypeMask = 0170000;
inline constexpr uint32_t kDosHidden = 0x02;
inline constexpr uint32_t kDosSystem = 0x04;
inline constexpr uint32_t kDosDirectory = 0x10;
inline constexpr uint32_t kDosArchive = 0x20;

}  // namespace brelune::zip
