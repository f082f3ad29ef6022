// Entry name coding.
#include "EntryNames.h"

#include <array>

namespace brelune::zip {

namespace {

// Unicode code points of bytes 0x80..0xFF in code page 437.
constexpr std::array<uint16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8,
    0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2,
    0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1,
    0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD,
    0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562,
    0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534,
    0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560,
    0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393,
    0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6,
    0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0,
    0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// Unicode code points of bytes 0x80..0x9F in Windows-1252; the five unassigned
// bytes keep their own value, as Windows does.
constexpr std::array<uint16_t, 32> kWindows1252C1 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only table values (16 bits) or single bytes reach here, so one to three bytes always suffice;
// e.g. 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Takes the text by value so the caller can move its string in and get it back changed without a
// copy.
std::string replaceAll(std::string text, char from, char to) {
  for (char& c : text) {
    if (c == from) c = to;
  }
  return text;
}

}  // namespace

// Any byte with the top bit set counts, so an empty or all-ASCII name returns false.
bool NeedsUtf8Flag(std::string_view name) {
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  }
  return false;
}

bool NeedsUnixName(std::string_view name) {
  return name.find_first_of("\\:") != std::string_view::npos || !IsValidUtf8(name);
}

bool IsDosHost(uint16_t versionMadeBy) {
  // The host is the high byte of version made by; e.g. 0x0B14 >> 8 is 11, which counts as DOS
  // here.
  switch (versionMadeBy >> 8) {
    case 0: case 6: case 10: case 11: case 14: return true;
    default: return false;
  }
}

// Builds each multi-byte sequence's value in cp so its range can be checked; ASCII bytes are
// passed one at a time.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    uint32_t cp = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      length = 2;
      cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      length = 3;
      cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
      length = 4;
      cp = b & 0x07u;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text makes the whole text invalid.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    i += length;
  }
  return true;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // Each output character takes at most three bytes; doubling is only a first reserve.
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    appendUtf8(out, b < 0x80 ? b : kCp437High[b - 0x80]);
  }
  return out;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    // Only 0x80..0x9F need the table; every other byte is passed on as its own code point.
    appendUtf8(out, (b >= 0x80 && b < 0xA0) ? kWindows1252C1[b - 0x80] : b);
  }
  return out;
}

std::string DecodeEntryName(std::string_view stored, uint16_t flags, uint16_t versionMadeBy,
                            NameOrigin origin, bool oemNames) {
  // Host information is used only from a central header; from a local header dosHost and unixHost
  // stay false.
  const bool central = origin == NameOrigin::CentralHeader;
  const bool dosHost = central && IsDosHost(versionMadeBy);
  const bool unixHost = central && ((versionMadeBy >> 8) == 3 || (versionMadeBy >> 8) == 19);
  std::string text;
  // With the UTF-8 flag, bytes that do not decode are read as Windows-1252 rather than refused.
  if (flags & kFlagUtf8Names) {
    text = IsValidUtf8(stored) ? std::string(stored) : Windows1252ToUtf8(stored);
  } else if (!NeedsUtf8Flag(stored)) {
    text = std::string(stored);
  } else if (oemNames && central && (versionMadeBy >> 8) == 0) {
    text = Cp437ToUtf8(stored);
  } else if (unixHost || IsValidUtf8(stored)) {
    // A Unix name is bytes: kept exactly, valid UTF-8 or not. A local header does not tell the host; UTF-8 that decodes cleanly is far
    // more likely than a code-page-437 name that happens to look like it.
    text = std::string(stored);
  } else {
    // Only a local header can reach code page 437 in this branch; a central header from a host
    // that is neither Unix nor 0 gets Windows-1252.
    text = (oemNames && origin == NameOrigin::LocalHeader) ? Cp437ToUtf8(stored)
                                                            : Windows1252ToUtf8(stored);
  }
  // DOS and Windows hosts use "\" as their folder separator.
  if (dosHost || origin == NameOrigin::LocalHeader) text = replaceAll(std::move(text), '\\', '/');
  // Names from local headers get "\" turned into "/" as well, even from a Unix host, because a
  // local header does not tell the host.
  return text;
}

}  // namespace brelune::zip
