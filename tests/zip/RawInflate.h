// zlib's raw inflate, an independent decoder for checking the compressor's
// output in tests.
#pragma once

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace brelune::zip::test {

// Inflates a raw deflate stream; fails the test unless it ends exactly at
// the end of the data.
inline std::vector<uint8_t> inflateRaw(const std::vector<uint8_t>& compressed, size_t expectedSize) {
  std::vector<uint8_t> out(expectedSize + 16);
  z_stream stream{};
  EXPECT_EQ(inflateInit2(&stream, -15), Z_OK);
  stream.next_in = const_cast<uint8_t*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(inflate(&stream, Z_FINISH), Z_STREAM_END);
  EXPECT_EQ(stream.avail_in, 0u) << "bytes left after the last block";
  out.resize(stream.total_out);
  inflateEnd(&stream);
  return out;
}

}  // namespace brelune::zip::test
