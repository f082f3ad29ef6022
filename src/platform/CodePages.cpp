// Code page tables for the upper half (0x80-0xFF); the lower half is ASCII in
// both. Encoding searches the 128-entry table: these conversions are for
// names and small files, not bulk data.
#include "platform/CodePages.h"

#include <QStringDecoder>

#include <array>

namespace brelune::platform {
namespace {

using UpperHalf = std::array<char16_t, 128>;

// Windows-1252: Latin-1 except 0x80-0x9F. The five bytes the code page leaves
// unassigned (81, 8D, 8F, 90, 9D) map to the C1 controls of the same value,
// as Windows itself does, so every byte round-trips.
constexpr UpperHalf kWindows1252 = [] {
  // Starts all zero and is filled in two passes: the 32 listed values for bytes 0x80-0x9F, then
  // identity for the rest, e.g. index 0x69 (byte 0xE9) gets 0x80 + 0x69 = U+00E9.
  UpperHalf table{};
  constexpr char16_t c1[32] = {
      0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
  // c1[i] is the character for byte 0x80 + i.
  for (int i = 0; i < 32; ++i) table[i] = c1[i];
  for (int i = 32; i < 128; ++i) table[i] = static_cast<char16_t>(0x80 + i);
  return table;
}();

// Indexed by the byte minus 0x80; all 128 entries are listed.
constexpr UpperHalf kCp437 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// One UTF-16 unit per byte, so the string is sized to the byte count up front and each slot is
// written exactly once.
QString decode(QByteArrayView bytes, const UpperHalf& table) {
  QString text(bytes.size(), Qt::Uninitialized);
  QChar* out = text.data();
  for (const char c : bytes) {
    // Without the cast a signed char would make bytes from 0x80 up negative and index outside the
    // table.
    const auto byte = static_cast<unsigned char>(c);
    *out++ = QChar(byte < 0x80 ? char16_t(byte) : table[byte - 0x80]);
  }
  return text;
}

// Builds into a local array and assigns out only at the end, so a failure leaves out unchanged.
// Neither table holds a surrogate half, so any character outside the Basic Multilingual Plane
// fails.
bool encode(const QString& text, const UpperHalf& table, QByteArray& out) {
  QByteArray bytes;
  bytes.reserve(text.size());
  for (const QChar ch : text) {
    const char16_t unit = ch.unicode();
    if (unit < 0x80) {
      bytes.append(static_cast<char>(unit));
      continue;
    }
    // Linear search over the 128 entries; the first matching index gives the byte.
    int found = -1;
    for (int i = 0; i < 128; ++i) {
      if (table[i] == unit) {
        found = i;
        break;
      }
    }
    // The first unencodable character ends the whole conversion.
    if (found < 0) return false;
    bytes.append(static_cast<char>(0x80 + found));
  }
  out = bytes;
  return true;
}

}  // namespace

QString fromWindows1252(QByteArrayView bytes) { return decode(bytes, kWindows1252); }
bool toWindows1252(const QString& text, QByteArray& out) { return encode(text, kWindows1252, out); }
QString fromCp437(QByteArrayView bytes) { return decode(bytes, kCp437); }
bool toCp437(const QString& text, QByteArray& out) { return encode(text, kCp437, out); }

// Any invalid sequence anywhere sends the entire buffer to Windows-1252; the two decodings are
// never mixed within one text.
QString decodeDataText(QByteArrayView bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return fromWindows1252(bytes);
  // Only a single leading BOM is dropped, and only on the UTF-8 path.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  return text;
}

}  // namespace brelune::platform
