// Inflate. The hot loop keeps a 64-bit bit buffer topped up with one
// unaligned 8-byte load per refill, decodes up to three literals per refill,
// and copies matches in 8- or 16-byte chunks; it runs while at least
// kFastInputMargin input bytes remain, so it never checks the input end.
// Near the end of the compressed data a careful path decodes one symbol at a
// time, feeding zero bits past the end and failing if it ever uses them.
//
// Output goes to a buffer that keeps the last 32 KiB (the window) in front
// of a larger area; when the area is full it is handed to the sink and the
// window moved back to the front, so memory stays fixed.
#include "TInflater.h"

#include "HuffmanTable.h"
#include "ZipExceptions.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace brelune::zip {

namespace {

using namespace huffman;

constexpr size_t kWindowSize = 32768;
constexpr size_t kOutputArea = 256 * 1024;
constexpr size_t kMaxMatch = 258;
constexpr size_t kCopyChunk = 16;
// Room past the output limit: two literals and a 258-byte match written in
// 16-byte chunks (up to 15 bytes past its end) may pass the limit before
// the fast loop looks again.
constexpr size_t kOutputSlack = 512;
static_assert(kOutputSlack >= 2 + kMaxMatch + kCopyChunk - 1, "a pass of the fast loop fits the slack");
constexpr size_t kInputCapacity = 2 * kInflatePieceSize;
constexpr size_t kInputSlack = 16;
// A refill loads 8 bytes at `in` and moves `in` by at most 7; a pass of the
// fast loop refills at most twice, so this margin keeps every load inside
// the compressed data the source gave.
constexpr ptrdiff_t kFastInputMargin = 32;
static_assert(kFastInputMargin >= 2 * 7 + 8, "two refills per pass stay inside the input");

constexpr unsigned kLitlenMainBits = 11;
constexpr unsigned kDistMainBits = 8;
// Bits in the buffer after a refill (63 rounded down to whole bytes).
constexpr unsigned kRefillBits = 56;
static_assert(kRefillBits >= 3 * kLitlenMainBits, "three main-table literals per refill");
static_assert(kRefillBits >= (kMaxCodeLength + 5) + (kMaxCodeLength + 13),
              "a length and a distance, each with its extra bits, per refill");
static_assert(kRefillBits >= kMaxCodeLength + kMaxCodeLength,
              "a literal found through a sub-table, then the next main lookup");
constexpr unsigned kPrecodeBits = 7;
// Main parts plus the worst case of sub-tables for complete codes (a sub-table
// of 2^s entries holds at least s + 1 codes).
constexpr size_t kLitlenTableSize = (1u << kLitlenMainBits) + 1024;
constexpr size_t kDistTableSize = (1u << kDistMainBits) + 512;

constexpr uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                      31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                      2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr uint16_t kDistBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                    33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                    1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr uint8_t kDistExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr uint8_t kPrecodeOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};

constexpr std::array<uint32_t, 288> makeLitlenEntries() {
  std::array<uint32_t, 288> e{};
  for (uint32_t s = 0; s < 256; ++s) e[s] = entry(s, kLiteral, 0);
  e[256] = entry(0, kEndOfBlock, 0);
  for (uint32_t s = 257; s < 286; ++s) e[s] = entry(kLengthBase[s - 257], 0, kLengthExtra[s - 257]);
  e[286] = e[287] = entry(0, kInvalid, 0);
  return e;
}

constexpr std::array<uint32_t, 32> makeDistEntries() {
  std::array<uint32_t, 32> e{};
  for (uint32_t s = 0; s < 30; ++s) e[s] = entry(kDistBase[s], 0, kDistExtra[s]);
  e[30] = e[31] = entry(0, kInvalid, 0);
  return e;
}

constexpr std::array<uint32_t, 19> makePrecodeEntries() {
  std::array<uint32_t, 19> e{};
  for (uint32_t s = 0; s < 19; ++s) e[s] = entry(s, 0, 0);
  return e;
}

constexpr auto kLitlenEntries = makeLitlenEntries();
constexpr auto kDistEntries = makeDistEntries();
constexpr auto kPrecodeEntries = makePrecodeEntries();

inline uint64_t lowMask(unsigned n) { return (uint64_t{1} << n) - 1; }

inline uint64_t load64(const unsigned char* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}

enum class Status { Continue, BlockEnd, Error };

}  // namespace

class TInflater::Decoder {
 public:
  Decoder();
  InflateResult run(InflateSource& source, InflateSink& sink);

 private:
  Status decodeBlockContent(unsigned type);
  Status readDynamicTables();
  Status decodeHuffmanBlock(const uint32_t* litlen, const uint32_t* dist);
  Status decodeFast(const uint32_t* litlen, const uint32_t* dist);
  Status decodeOneSlow(const uint32_t* litlen, const uint32_t* dist);
  Status copyStoredBlock();

  void refillInput();
  void ensureBits(unsigned n);
  uint32_t takeBits(unsigned n) {
    const auto v = static_cast<uint32_t>(m_bits & lowMask(n));
    m_bits >>= n;
    m_bitCount -= n;
    return v;
  }
  // True when bits past the end of the compressed data were used.
  bool overran() const { return m_virtualBytes * 8 > m_bitCount; }
  void slideWindow();
  void handOver();

  std::unique_ptr<unsigned char[]> m_inBuffer;
  const unsigned char* m_in = nullptr;
  const unsigned char* m_inEnd = nullptr;
  bool m_sourceDone = false;
  // Bits above m_bitCount are either zero or copies of the bytes at m_in,
  // so the branch-free refill can OR a whole word over them.
  uint64_t m_bits = 0;
  unsigned m_bitCount = 0;
  unsigned m_virtualBytes = 0;

  std::unique_ptr<unsigned char[]> m_outBuffer;
  unsigned char* m_out = nullptr;
  unsigned char* m_outLimit = nullptr;
  unsigned char* m_handedOver = nullptr;

  InflateSource* m_source = nullptr;
  InflateSink* m_sink = nullptr;

  std::array<uint32_t, kLitlenTableSize> m_litlen{};
  std::array<uint32_t, kDistTableSize> m_dist{};
  std::array<uint32_t, 1u << kPrecodeBits> m_precode{};
  std::array<uint32_t, kLitlenTableSize> m_fixedLitlen{};
  std::array<uint32_t, kDistTableSize> m_fixedDist{};
};

TInflater::Decoder::Decoder()
    : m_inBuffer(new unsigned char[kInputCapacity + kInputSlack]()),
      m_outBuffer(new unsigned char[kWindowSize + kOutputArea + kOutputSlack]()) {
  m_outLimit = m_outBuffer.get() + kWindowSize + kOutputArea;
  uint8_t lengths[288];
  std::fill(lengths, lengths + 144, 8);
  std::fill(lengths + 144, lengths + 256, 9);
  std::fill(lengths + 256, lengths + 280, 7);
  std::fill(lengths + 280, lengths + 288, 8);
  buildTable(m_fixedLitlen.data(), m_fixedLitlen.size(), kLitlenMainBits, lengths, 288,
             kLitlenEntries.data(), Incomplete::Refuse);
  std::fill(lengths, lengths + 32, 5);
  buildTable(m_fixedDist.data(), m_fixedDist.size(), kDistMainBits, lengths, 32,
             kDistEntries.data(), Incomplete::Refuse);
}

void TInflater::Decoder::refillInput() {
  const size_t rest = static_cast<size_t>(m_inEnd - m_in);
  unsigned char* base = m_inBuffer.get();
  std::memmove(base, m_in, rest);
  m_in = base;
  m_inEnd = base + rest;
  const size_t room = std::min(kInflatePieceSize, kInputCapacity - rest);
  const size_t got = m_source->readCompressed(base + rest, room);
  if (got == 0) m_sourceDone = true;
  m_inEnd += std::min(got, room);
}

void TInflater::Decoder::ensureBits(unsigned n) {
  if (m_bitCount >= n) return;
  m_bits &= lowMask(m_bitCount);
  // Away from the end of the input, one word load tops the buffer up (the
  // code-length codes of every dynamic block are read through here).
  if (m_inEnd - m_in >= 8) {
    m_bits |= load64(m_in) << m_bitCount;
    m_in += (63 - m_bitCount) >> 3;
    m_bitCount |= kRefillBits;
    return;
  }
  while (m_bitCount < n) {
    if (m_in == m_inEnd) {
      if (!m_sourceDone) {
        refillInput();
        continue;
      }
      // Zero bits past the end let a short final code be looked up; using
      // them is caught by overran().
      ++m_virtualBytes;
    } else {
      m_bits |= static_cast<uint64_t>(*m_in++) << m_bitCount;
    }
    m_bitCount += 8;
  }
}

void TInflater::Decoder::handOver() {
  while (m_handedOver < m_out) {
    const size_t n = std::min(kInflatePieceSize, static_cast<size_t>(m_out - m_handedOver));
    m_sink->writeDecoded(m_handedOver, n);
    m_handedOver += n;
  }
}

void TInflater::Decoder::slideWindow() {
  handOver();
  unsigned char* base = m_outBuffer.get();
  std::memmove(base, m_out - kWindowSize, kWindowSize);
  m_out = base + kWindowSize;
  m_handedOver = m_out;
}

InflateResult TInflater::Decoder::run(InflateSource& source, InflateSink& sink) {
  m_source = &source;
  m_sink = &sink;
  m_in = m_inEnd = m_inBuffer.get();
  m_sourceDone = false;
  m_bits = 0;
  m_bitCount = 0;
  m_virtualBytes = 0;
  m_out = m_handedOver = m_outBuffer.get();

  bool last = false;
  while (!last) {
    // The block header: failures of the source here reach the caller.
    ensureBits(3);
    if (overran()) return InflateResult::DataError;
    last = takeBits(1) != 0;
    const unsigned type = takeBits(2);
    Status status;
    try {
      status = decodeBlockContent(type);
    } catch (const EUserCanceled&) {
      throw;
    } catch (...) {
      return InflateResult::DataError;
    }
    if (status == Status::Error) return InflateResult::DataError;
  }
  handOver();
  return InflateResult::Done;
}

Status TInflater::Decoder::decodeBlockContent(unsigned type) {
  switch (type) {
    case 0:
      return copyStoredBlock();
    case 1:
      return decodeHuffmanBlock(m_fixedLitlen.data(), m_fixedDist.data());
    case 2:
      if (readDynamicTables() == Status::Error) return Status::Error;
      return decodeHuffmanBlock(m_litlen.data(), m_dist.data());
    default:
      return Status::Error;
  }
}

Status TInflater::Decoder::copyStoredBlock() {
  takeBits(m_bitCount % 8);
  ensureBits(32);
  const uint32_t length = takeBits(16);
  const uint32_t complement = takeBits(16);
  if (overran() || length != (~complement & 0xFFFFu)) return Status::Error;
  uint32_t left = length;
  while (left != 0 && m_bitCount >= 8) {
    if (m_out >= m_outLimit) slideWindow();
    *m_out++ = static_cast<unsigned char>(takeBits(8));
    --left;
  }
  if (overran()) return Status::Error;
  if (m_bitCount == 0) m_bits = 0;
  while (left != 0) {
    if (m_in == m_inEnd) {
      if (m_sourceDone) return Status::Error;
      refillInput();
      continue;
    }
    if (m_out >= m_outLimit) slideWindow();
    const size_t n = std::min({static_cast<size_t>(left), static_cast<size_t>(m_inEnd - m_in),
                               static_cast<size_t>(m_outLimit - m_out)});
    std::memcpy(m_out, m_in, n);
    m_out += n;
    m_in += n;
    left -= static_cast<uint32_t>(n);
  }
  return Status::BlockEnd;
}

Status TInflater::Decoder::readDynamicTables() {
  ensureBits(14);
  const unsigned litlenCount = takeBits(5) + 257;
  const unsigned distCount = takeBits(5) + 1;
  const unsigned precodeCount = takeBits(4) + 4;
  if (litlenCount > 286 || distCount > 30) return Status::Error;

  uint8_t precodeLengths[19] = {};
  for (unsigned i = 0; i < precodeCount; ++i) {
    ensureBits(3);
    precodeLengths[kPrecodeOrder[i]] = static_cast<uint8_t>(takeBits(3));
  }
  if (overran() || !buildTable(m_precode.data(), m_precode.size(), kPrecodeBits, precodeLengths,
                               19, kPrecodeEntries.data(), Incomplete::Refuse)) {
    return Status::Error;
  }

  uint8_t lengths[286 + 30] = {};
  const unsigned total = litlenCount + distCount;
  unsigned i = 0;
  while (i < total) {
    ensureBits(kPrecodeBits + 7);
    const uint32_t e = m_precode[m_bits & lowMask(kPrecodeBits)];
    takeBits(codeBits(e));
    const unsigned symbol = value(e);
    if (symbol < 16) {
      lengths[i++] = static_cast<uint8_t>(symbol);
      continue;
    }
    uint8_t repeated = 0;
    unsigned times = 0;
    if (symbol == 16) {
      if (i == 0) return Status::Error;
      repeated = lengths[i - 1];
      times = 3 + takeBits(2);
    } else if (symbol == 17) {
      times = 3 + takeBits(3);
    } else {
      times = 11 + takeBits(7);
    }
    if (i + times > total) return Status::Error;
    std::fill(lengths + i, lengths + i + times, repeated);
    i += times;
  }
  if (overran() || lengths[256] == 0) return Status::Error;
  if (!buildTable(m_litlen.data(), m_litlen.size(), kLitlenMainBits, lengths, litlenCount,
                  kLitlenEntries.data(), Incomplete::AllowSingle) ||
      !buildTable(m_dist.data(), m_dist.size(), kDistMainBits, lengths + litlenCount, distCount,
                  kDistEntries.data(), Incomplete::AllowSingle)) {
    return Status::Error;
  }
  return Status::Continue;
}

Status TInflater::Decoder::decodeHuffmanBlock(const uint32_t* litlen, const uint32_t* dist) {
  for (;;) {
    if (m_out >= m_outLimit) slideWindow();
    Status status;
    if (m_inEnd - m_in > kFastInputMargin) {
      status = decodeFast(litlen, dist);
    } else if (!m_sourceDone) {
      refillInput();
      continue;
    } else {
      status = decodeOneSlow(litlen, dist);
    }
    if (status != Status::Continue) return status;
  }
}

namespace {

// The registers of the fast loop, handed to it and back.
struct FastState {
  const unsigned char* in;
  const unsigned char* inLimit;
  unsigned char* out;
  unsigned char* outLimit;
  const unsigned char* outBase;
  uint64_t bits;
  unsigned count;
};

// The hot loop. It is inlined into two callers, one built for BMI2 (whose
// shifts by a variable count take one instruction without the flags) and a
// generic one, chosen once at run time.
__attribute__((always_inline)) inline Status fastLoop(FastState& st, const uint32_t* litlen,
                                                      const uint32_t* dist) {
  const unsigned char* in = st.in;
  unsigned char* out = st.out;
  uint64_t bits = st.bits;
  unsigned count = st.count;
  Status status = Status::Continue;

  // After a refill at least kRefillBits bits are there (see the asserts above).
  // Only the low byte of count is the number of bits: consuming subtracts a
  // whole table entry, whose low byte is the bits to take, which spares
  // extracting it. The low byte never borrows (a pass takes no more bits
  // than a refill left) and the shifts use its low 6 bits.
  auto refill = [&] {
    bits |= load64(in) << (count & 63);
    in += 7 - ((count >> 3) & 7);
    count |= kRefillBits;
  };
  auto consume = [&](uint32_t entryOrBits) {
    bits >>= (entryOrBits & 63);
    count -= entryOrBits;
  };

  // The next entry is looked up as early as its bits are there, so the
  // table load overlaps the work on the current symbol.
  refill();
  uint32_t e = litlen[bits & lowMask(kLitlenMainBits)];
  while (in < st.inLimit && out < st.outLimit) {
    if (e & kLiteral) {
      // A main-table literal takes at most kLitlenMainBits: three fit in one refill.
      consume(e);
      *out++ = static_cast<unsigned char>(value(e));
      e = litlen[bits & lowMask(kLitlenMainBits)];
      if (e & kLiteral) {
        consume(e);
        *out++ = static_cast<unsigned char>(value(e));
        e = litlen[bits & lowMask(kLitlenMainBits)];
        if (e & kLiteral) {
          consume(e);
          *out++ = static_cast<unsigned char>(value(e));
          refill();
          e = litlen[bits & lowMask(kLitlenMainBits)];
          continue;
        }
      }
      refill();
    }
    if (e & kExceptional) {
      if (e & kSubtable) {
        consume(kLitlenMainBits);
        e = litlen[value(e) + (bits & lowMask(subtableBits(e)))];
        if (e & kLiteral) {
          consume(e);
          *out++ = static_cast<unsigned char>(value(e));
          refill();
          e = litlen[bits & lowMask(kLitlenMainBits)];
          continue;
        }
      }
      if (e & kEndOfBlock) {
        consume(e);
        status = Status::BlockEnd;
        break;
      }
      if (e & kInvalid) {
        status = Status::Error;
        break;
      }
    }
    // One shift takes the code and its extra bits; the extra value comes
    // from the bits saved before it.
    uint64_t saved = bits;
    consume(e);
    const unsigned length =
        value(e) + static_cast<unsigned>((saved & lowMask(totalBits(e))) >> codeBits(e));

    uint32_t d = dist[bits & lowMask(kDistMainBits)];
    if (d & kExceptional) {
      if (d & kSubtable) {
        consume(kDistMainBits);
        d = dist[value(d) + (bits & lowMask(subtableBits(d)))];
      }
      if (d & kInvalid) {
        status = Status::Error;
        break;
      }
    }
    saved = bits;
    consume(d);
    const size_t distance = value(d) + static_cast<size_t>((saved & lowMask(totalBits(d))) >> codeBits(d));
    if (distance > static_cast<size_t>(out - st.outBase)) {
      status = Status::Error;
      break;
    }
    refill();
    e = litlen[bits & lowMask(kLitlenMainBits)];

    // Chunked copies may write up to kCopyChunk - 1 bytes past the match;
    // the output slack takes them and later output overwrites them.
    const unsigned char* src = out - distance;
    unsigned char* dst = out;
    unsigned char* const end = out + length;
    if (distance >= kCopyChunk) {
      do {
        std::memcpy(dst, src, kCopyChunk);
        dst += kCopyChunk;
        src += kCopyChunk;
      } while (dst < end);
    } else if (distance >= 8) {
      do {
        std::memcpy(dst, src, 8);
        dst += 8;
        src += 8;
      } while (dst < end);
    } else if (distance == 1) {
      const uint64_t run = 0x0101010101010101ull * *src;
      do {
        std::memcpy(dst, &run, 8);
        dst += 8;
      } while (dst < end);
    } else {
      do {
        *dst++ = *src++;
      } while (dst < end);
    }
    out = end;
  }

  st.in = in;
  st.out = out;
  st.bits = bits;
  st.count = count & 0xFF;
  return status;
}

Status fastLoopGeneric(FastState& st, const uint32_t* litlen, const uint32_t* dist) {
  return fastLoop(st, litlen, dist);
}

__attribute__((target("bmi2"))) Status fastLoopBmi2(FastState& st, const uint32_t* litlen,
                                                   const uint32_t* dist) {
  return fastLoop(st, litlen, dist);
}

using FastLoopFunction = Status (*)(FastState&, const uint32_t*, const uint32_t*);

FastLoopFunction chooseFastLoop() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("bmi2")) return fastLoopBmi2;
#endif
  return fastLoopGeneric;
}

const FastLoopFunction kFastLoop = chooseFastLoop();

}  // namespace

Status TInflater::Decoder::decodeFast(const uint32_t* litlen, const uint32_t* dist) {
  FastState st{m_in,          m_inEnd - kFastInputMargin, m_out,     m_outLimit,
               m_outBuffer.get(), m_bits,                m_bitCount};
  const Status status = kFastLoop(st, litlen, dist);
  m_in = st.in;
  m_out = st.out;
  m_bits = st.bits;
  m_bitCount = st.count;
  return status;
}

Status TInflater::Decoder::decodeOneSlow(const uint32_t* litlen, const uint32_t* dist) {
  ensureBits(48);
  uint32_t e = litlen[m_bits & lowMask(kLitlenMainBits)];
  if (e & kSubtable) {
    takeBits(kLitlenMainBits);
    e = litlen[value(e) + (m_bits & lowMask(subtableBits(e)))];
  }
  if (e & kInvalid) return Status::Error;
  takeBits(codeBits(e));
  if (overran()) return Status::Error;
  if (e & kLiteral) {
    *m_out++ = static_cast<unsigned char>(value(e));
    return Status::Continue;
  }
  if (e & kEndOfBlock) return Status::BlockEnd;
  const unsigned length = value(e) + takeBits(extraBits(e));
  uint32_t d = dist[m_bits & lowMask(kDistMainBits)];
  if (d & kSubtable) {
    takeBits(kDistMainBits);
    d = dist[value(d) + (m_bits & lowMask(subtableBits(d)))];
  }
  if (d & kInvalid) return Status::Error;
  takeBits(codeBits(d));
  const size_t distance = value(d) + takeBits(extraBits(d));
  if (overran() || distance > static_cast<size_t>(m_out - m_outBuffer.get())) return Status::Error;
  const unsigned char* src = m_out - distance;
  for (unsigned k = 0; k < length; ++k) m_out[k] = src[k];
  m_out += length;
  return Status::Continue;
}

TInflater::TInflater() : m_decoder(std::make_unique<Decoder>()) {}
TInflater::~TInflater() = default;

InflateResult TInflater::Inflate(InflateSource& source, InflateSink& sink) {
  return m_decoder->run(source, sink);
}

}  // namespace brelune::zip
