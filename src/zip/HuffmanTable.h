// Decoding tables for the canonical Huffman codes of deflate.
//
// A table is indexed by the next bits of the stream (least significant bit
// first). The main part has 2^mainBits entries; a code longer than mainBits
// is found through a sub-table that the main entry points to. Entry layout:
//
//   bits 31..16  value: literal byte, length or distance base, code-length
//                symbol, or the start of a sub-table
//   bits 15..12  kind flags (below)
//   bits 11..8   bits the code takes in this table (for a sub-table
//                pointer: the index bits of the sub-table)
//   bits  7..0   bits to consume: the code's bits plus the extra bits that
//                follow it (for a sub-table pointer: mainBits)
//
// One shift by the low byte consumes a length or distance code with its
// extra bits; the extra value is then read from the bits saved before the
// shift, so the bit buffer goes through one shift per symbol, not two.
// Literals carry their own flag so the hot loop tells them apart with one
// test; end of block, sub-table and invalid entries share the "exceptional"
// test so lengths, the common case after literals, need no further check.
#pragma once

#include <cstddef>
#include <cstdint>

namespace brelune::zip::huffman {

inline constexpr uint32_t kLiteral = 0x1000;
inline constexpr uint32_t kEndOfBlock = 0x2000;
inline constexpr uint32_t kSubtable = 0x4000;
inline constexpr uint32_t kInvalid = 0x8000;
inline constexpr uint32_t kExceptional = kEndOfBlock | kSubtable | kInvalid;

inline constexpr unsigned kMaxCodeLength = 15;

// The entry of a symbol before its code is known: extra bits in the low byte.
constexpr uint32_t entry(uint32_t value, uint32_t flags, uint32_t extraBits) {
  return (value << 16) | flags | extraBits;
}
// The entry of a symbol whose code takes codeBits bits in its table.
constexpr uint32_t withCode(uint32_t symbolEntry, unsigned codeBits) {
  return symbolEntry + codeBits * 0x101u;
}
constexpr uint32_t subtablePointer(uint32_t start, unsigned indexBits, unsigned mainBits) {
  return (start << 16) | kSubtable | (indexBits << 8) | mainBits;
}
constexpr unsigned totalBits(uint32_t e) { return e & 0xFF; }
constexpr unsigned codeBits(uint32_t e) { return (e >> 8) & 0xF; }
constexpr unsigned extraBits(uint32_t e) { return totalBits(e) - codeBits(e); }
constexpr unsigned subtableBits(uint32_t e) { return (e >> 8) & 0xF; }
constexpr uint32_t value(uint32_t e) { return e >> 16; }

// Every total fits the low byte without reaching the code's field.
static_assert(kMaxCodeLength + 13 < 256, "code plus extra bits fit the low byte");
static_assert(kMaxCodeLength < 16, "a code's length fits bits 11..8");

// Whether an incomplete code is accepted: deflate allows one code of one bit
// (and no code at all) for literal/length and distance codes, never for the
// code-length code.
enum class Incomplete { Refuse, AllowSingle };

// Builds the table of a code given by its lengths. symbolEntries[s] is the
// entry of symbol s without its code bits. Returns false when the code is
// over-subscribed, incomplete where refused, or would not fit capacity.
bool buildTable(uint32_t* table, size_t capacity, unsigned mainBits, const uint8_t* lengths,
                unsigned symbolCount, const uint32_t* symbolEntries, Incomplete incomplete);

}  // namespace brelune::zip::huffman
