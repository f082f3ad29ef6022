// bench_zip CORPUS_FOLDER [LEVEL]
//
// Deflates every file of the folder once with zlib (raw, default level 6),
// then inflates the same streams with our inflater, zlib and libdeflate and
// reports output MB/s and the ratios; then CRC-32 of the same files with
// ours, zlib's crc32() and libdeflate's. The contenders alternate round by
// round and each keeps its best round; every result is checked.
#include "Crc32.h"
#include "InflateBuffers.h"
#include "TInflater.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using brelune::bench::BufferSink;
using brelune::bench::BufferSource;
using brelune::zip::TInflater;

// One corpus file: its bytes as read and the raw deflate stream zlib made of them; each contender
// decodes `compressed` and is checked against `original`.
struct Sample {
  std::string original;
  std::string compressed;
};

// Reads the whole file in binary mode, byte for byte, into a string.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Window bits of -15 make zlib write a raw deflate stream (no zlib header or checksum) with a 32
// KiB window, the form all three inflaters are given; memory level 8 is zlib's default.
std::string zlibRawDeflate(const std::string& data, int level) {
  z_stream z{};
  deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  // deflateBound plus 64 bytes of slack leaves room for the whole stream, so the single Z_FINISH
  // call below ends it; the string is then cut to total_out.
  std::string out(deflateBound(&z, data.size()) + 64, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  z.avail_in = static_cast<uInt>(data.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  return out;
}

// Runs the three contenders one after the other, round after round, and
// keeps each one's best wall time in seconds: on a shared machine the rounds
// that were not disturbed are the ones that compare.
std::vector<double> bestOfInterleaved(int rounds, const std::vector<std::function<void()>>& work) {
  // Each slot starts at 1e30 seconds, so the first round always replaces it; rounds of 0.12, 0.10
  // and 0.11 s leave 0.10.
  std::vector<double> best(work.size(), 1e30);
  for (int r = 0; r < rounds; ++r) {
    for (size_t i = 0; i < work.size(); ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      work[i]();
      const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      best[i] = std::min(best[i], t);
    }
  }
  return best;
}

void report(const char* what, double bytes, double ours, double zlib, double libdeflate) {
  // Speed is output megabytes (10^6 bytes) over the best seconds; the ratios divide times, so a
  // value above 1 means ours is faster. 500 MB in 0.5 s against 1.0 s prints 1000 and 500 MB/s and
  // 2.00.
  const double mb = bytes / 1e6;
  std::printf("%-8s ours %8.0f MB/s   zlib %8.0f MB/s   libdeflate %8.0f MB/s   "
              "ours/zlib %.2f   ours/libdeflate %.2f\n",
              what, mb / ours, mb / zlib, mb / libdeflate, zlib / ours, libdeflate / ours);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: bench_zip CORPUS_FOLDER [LEVEL]\n");
    return 2;
  }
  // Without a second argument the level is 6; atoi gives 0 for text that is not a number.
  const int level = argc > 2 ? std::atoi(argv[2]) : 6;
  std::vector<Sample> samples;
  size_t total = 0;
  size_t packed = 0;
  size_t largest = 0;
  for (const auto& e : fs::recursive_directory_iterator(argv[1])) {
    // is_regular_file follows links, so links to files are skipped explicitly and every file is
    // counted once.
    if (!e.is_regular_file() || e.is_symlink()) continue;
    Sample s{readAll(e.path()), {}};
    s.compressed = zlibRawDeflate(s.original, level);
    total += s.original.size();
    packed += s.compressed.size();
    // The largest file sets the size of the one output buffer all contenders share.
    largest = std::max(largest, s.original.size());
    samples.push_back(std::move(s));
  }
  // The ratio is guarded so an empty folder prints 0 rather than dividing by zero.
  std::printf("%zu files, %.1f MB, deflated by zlib level %d to %.1f MB (%.3f)\n", samples.size(),
              total / 1e6, level, packed / 1e6, total ? double(packed) / total : 0.0);
  std::printf("CRC-32 path: %s\n", brelune::zip::Crc32HasCarryless() ? "carry-less multiply" : "table");

  // Each decode writes from the start of this buffer; 64 bytes above the largest file leaves
  // libdeflate and zlib room past the end of any stream.
  std::vector<unsigned char> out(largest + 64);
  bool correct = true;

  // An untimed first pass with our inflater compares every byte with the original; the timed
  // rounds below only check sizes or return codes.
  TInflater inflater;
  for (const Sample& s : samples) {
    BufferSource source(s.compressed);
    BufferSink sink(out.data());
    inflater.Inflate(source, sink);
    correct &= sink.size() == s.original.size() &&
               std::memcmp(out.data(), s.original.data(), s.original.size()) == 0;
  }
  // One zlib stream and one libdeflate decompressor serve every round, so setup cost stays out of
  // the timings; inflateReset rearms the zlib stream for each sample.
  z_stream z{};
  inflateInit2(&z, -15);
  libdeflate_decompressor* d = libdeflate_alloc_decompressor();
  const std::vector<double> inflateTimes = bestOfInterleaved(7, {
      [&] {
        for (const Sample& s : samples) {
          BufferSource source(s.compressed);
          BufferSink sink(out.data());
          inflater.Inflate(source, sink);
          correct &= sink.size() == s.original.size();
        }
      },
      [&] {
        for (const Sample& s : samples) {
          inflateReset(&z);
          z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(s.compressed.data()));
          z.avail_in = static_cast<uInt>(s.compressed.size());
          z.next_out = out.data();
          z.avail_out = static_cast<uInt>(out.size());
          // With all input given and room for all output, a complete stream ends in this one call
          // with Z_STREAM_END.
          correct &= inflate(&z, Z_FINISH) == Z_STREAM_END;
        }
      },
      [&] {
        for (const Sample& s : samples) {
          size_t actual = 0;
          // The decoded size lands in `actual`; only the success code is checked here.
          correct &= libdeflate_deflate_decompress(d, s.compressed.data(), s.compressed.size(),
                                                   out.data(), out.size(), &actual) ==
                     LIBDEFLATE_SUCCESS;
        }
      }});
  inflateEnd(&z);
  libdeflate_free_decompressor(d);
  report("inflate", double(total), inflateTimes[0], inflateTimes[1], inflateTimes[2]);

  // Each contender XORs the CRCs of all files into its own value; after 11 rounds, an odd count,
  // each value equals one pass's XOR, so the three match only if every CRC agrees.
  uint32_t a = 0, b = 0, c = 0;
  const std::vector<double> crcTimes = bestOfInterleaved(11, {
      [&] {
        for (const Sample& s : samples) a ^= brelune::zip::Crc32Of(s.original.data(), s.original.size());
      },
      [&] {
        for (const Sample& s : samples) {
          // Both library calls start from 0, a fresh CRC, as Crc32Of is given no start value.
          b ^= static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(s.original.data()),
                                           static_cast<uInt>(s.original.size())));
        }
      },
      [&] {
        for (const Sample& s : samples) c ^= libdeflate_crc32(0, s.original.data(), s.original.size());
      }});
  correct &= a == b && b == c;
  report("crc32", double(total), crcTimes[0], crcTimes[1], crcTimes[2]);
  std::printf("results %s\n", correct ? "checked" : "WRONG");
  // Exit status 1 tells a script that some result did not match.
  return correct ? 0 : 1;
}
