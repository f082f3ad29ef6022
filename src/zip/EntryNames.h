// Entry names between the archive's bytes and the UTF-8 text kept in memory.
//
// Writing: a name of plain ASCII is stored as it is (host MS-DOS, version
// made by 20); any other name is stored in UTF-8 with general-purpose bit 11
// set and version made by 0x0B14 (host 11 keeps the DOS meaning of the
// external attributes), which Info-ZIP, 7z and Python all decode right. A
// name that is not valid UTF-8, or holds "\" or ":" (a separator and a drive
// to DOS-host readers), is stored as its bytes with host Unix (0x0314) and no
// bit 11, so it comes back as it was and no tool sees a climbing path.
// Reading: bit 11 set means UTF-8; a DOS or Windows host without bit 11
// means code page 437, with "\" between folders; a Unix host gives its bytes
// as they are; any other host gives its bytes as UTF-8, read as
// Windows-1252 when they are not valid UTF-8. "/" is the folder separator in
// memory; a name from another host may hold "\" and ":" as plain characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brelune::zip {

inline constexpr uint16_t kFlagUtf8Names = 0x0800;
inline constexpr uint16_t kVersionMadeByDos = 20;
inline constexpr uint16_t kVersionMadeByUtf8 = 0x0B14;
inline constexpr uint16_t kVersionMadeByUnix = 0x0314;

// Where a name was read, which decides what is known about its host.
enum class NameOrigin { CentralHeader, LocalHeader };

// True when the name holds a byte outside ASCII and so is stored in UTF-8
// with bit 11 set.
bool NeedsUtf8Flag(std::string_view name);

// True when the name is kept as its bytes under host Unix: it is not valid
// UTF-8, or it holds "\" or ":".
bool NeedsUnixName(std::string_view name);

// True for the hosts whose names use "\" between folders and may start with
// a drive: MS-DOS, OS/2, Windows NTFS (10 and Info-ZIP's 11) and VFAT.
bool IsDosHost(uint16_t versionMadeBy);

// The in-memory text of stored name bytes. oemNames is the component's
// OEMConvert setting: without it no code-page-437 reading is done.
std::string DecodeEntryName(std::string_view stored, uint16_t flags, uint16_t versionMadeBy,
                            NameOrigin origin, bool oemNames);

bool IsValidUtf8(std::string_view text);
std::string Cp437ToUtf8(std::string_view bytes);
std::string Windows1252ToUtf8(std::string_view bytes);

}  // namespace brelune::zip
