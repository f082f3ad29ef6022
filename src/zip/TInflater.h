// Inflate (deflate method 8 of zip, RFC 1951) from a source of compressed
// pieces to a sink of decoded pieces, keeping only the 32 KiB window and a
// fixed output area in memory, whatever the size of the stream.
//
// On bad data the decoder stops at once and returns DataError without
// handing over what it still holds; it never shows anything. Exceptions
// thrown by the source or the sink while a block's content is decoded are
// treated the same way, except EUserCanceled; those thrown while a block
// header is read, or during the final hand-over, reach the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace brelune::zip {

class InflateSource {
 public:
  virtual ~InflateSource() = default;
  // Fills up to capacity bytes; 0 means the compressed data is exhausted.
  virtual size_t readCompressed(unsigned char* buffer, size_t capacity) = 0;
};

class InflateSink {
 public:
  virtual ~InflateSink() = default;
  // Receives decoded bytes, in pieces of at most kInflatePieceSize.
  virtual void writeDecoded(const unsigned char* data, size_t size) = 0;
};

inline constexpr size_t kInflatePieceSize = 32768;

enum class InflateResult { Done, DataError };

class TInflater {
 public:
  // Allocates the buffers and the tables once; reuse one inflater for many streams.
  TInflater();
  ~TInflater();
  TInflater(const TInflater&) = delete;
  TInflater& operator=(const TInflater&) = delete;

  InflateResult Inflate(InflateSource& source, InflateSink& sink);

 private:
  class Decoder;
  std::unique_ptr<Decoder> m_decoder;
};

}  // namespace brelune::zip
