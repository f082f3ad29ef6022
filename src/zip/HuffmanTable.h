// Decoding tables for the canonical Huffman codes of deflate.
//
// A table is indexed by the next bits of the stream (least significant bit
// first). The main part has 2^mainBits entries; a code longer than mainBits
// is found through a sub-table that the main entry points to. Entry layout:
//
//   bits 31..16  value: literal byte, length or distance base, code-length
//                symbol, or the start of a sub-table
//   bits 15..12  kind flags (below)
//   bits 11..8   extra bits to read after the code (length or distance), or
//                the index bits of the sub-table
//   bits  7..0   bits the code takes in this table (for a sub-table pointer:
//                mainBits)
//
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

constexpr uint32_t entry(uint32_t value, uint32_t flags, uint32_t extraBits) {
  return (value << 16) | flags | (extraBits << 8);
}
constexpr unsigned codeBits(uint32_t e) { return e & 0xFF; }
constexpr unsigned extraBits(uint32_t e) { return (e >> 8) & 0xF; }
constexpr uint32_t value(uint32_t e) { return e >> 16; }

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
