// bench_codec MEGABYTES PATH...
//
// Raw deflate and inflate speed for the benchmark suite, in one run against
// the libraries' own: deflate at level 9 (ours, zlib, libdeflate) and
// libdeflate's level 12; inflate of zlib -9 streams (ours, zlib, libdeflate).
// Takes the regular files under the PATHs in name order until MEGABYTES are
// gathered, each compressed on its own as the zip writer does. The
// contenders take turns on each file and are timed in processor time of
// this thread, so other work on a shared machine falls on all alike.
//
// Prints one line per figure, "name value", for run_suite.sh:
//   deflate_MBps_{ours,zlib9,ld9,ld12}  deflate_bytes_{...}  input_bytes
//   inflate_MBps_{ours,zlib,ld}
// and exits 1 when a result does not come back to its input.
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "Deflater.h"
#include "InflateBuffers.h"
#include "TInflater.h"

namespace {

namespace fs = std::filesystem;
using brelune::bench::BufferSink;
using brelune::bench::BufferSource;
using Bytes = std::vector<uint8_t>;

// Paths that name a file are taken as they are, and folders are walked for regular files that are
// not links. All of them are sorted by path and read in that order until the budget is used up.
// The file that crosses the limit is cut to what remains: with a 10 MiB budget and files of 6 and
// 7 MiB, the second keeps 4 MiB and later files are not read. A budget of 0 loads nothing.
std::vector<Bytes> loadFiles(const std::vector<std::string>& roots, uint64_t budget) {
  std::vector<fs::path> paths;
  for (const std::string& root : roots) {
    if (fs::is_regular_file(root)) {
      paths.emplace_back(root);
      continue;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root))
      if (entry.is_regular_file() && !entry.is_symlink()) paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::vector<Bytes> files;
  uint64_t total = 0;
  for (const fs::path& path : paths) {
    if (total >= budget) break;
    std::ifstream in(path, std::ios::binary);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() > budget - total) bytes.resize(budget - total);
    total += bytes.size();
    files.push_back(std::move(bytes));
  }
  return files;
}

// Measures processor time of the calling thread only, so waiting and other processes do not count.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// Adds up, over many calls, the size that each piece of work returns and the thread processor time
// it took.
struct Measure {
  uint64_t bytes = 0;
  double seconds = 0;
  void add(const std::function<size_t()>& work) {
    const double start = threadSeconds();
    bytes += work();
    seconds += threadSeconds() - start;
  }
};

// A windowBits of -15 gives raw deflate with no zlib header or trailer. Because the output buffer
// is sized by deflateBound, a single Z_FINISH call finishes the stream, and out is then cut to the
// bytes actually written.
Bytes zlibDeflate(const Bytes& input, int level) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  Bytes out(deflateBound(&stream, input.size()));
  stream.next_in = const_cast<uint8_t*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  ::deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

bool inflatesBack(libdeflate_decompressor* decompressor, const uint8_t* data, size_t size,
                  const Bytes& original, Bytes& scratch) {
  // One byte more than the original: if the output is longer than the input, it shows up as a size
  // mismatch instead of an exact fit that would look correct.
  scratch.resize(original.size() + 1);
  size_t actual = 0;
  return libdeflate_deflate_decompress(decompressor, data, size, scratch.data(), scratch.size(),
                                       &actual) == LIBDEFLATE_SUCCESS &&
         actual == original.size() && std::memcmp(scratch.data(), original.data(), actual) == 0;
}

void print(const char* name, double value) { std::printf("%s %.6g\n", name, value); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: bench_codec MEGABYTES PATH...\n");
    return 2;
  }
  // MEGABYTES counts in units of 1024 × 1024 bytes, so "2.5" gives 2 621 440 bytes. Speeds further
  // down divide by 1e6, so they are in decimal MB/s.
  const uint64_t budget = static_cast<uint64_t>(std::atof(argv[1]) * 1024 * 1024);
  const std::vector<Bytes> files = loadFiles({argv + 2, argv + argc}, budget);
  uint64_t input = 0;
  // largest sizes the single output buffer that every inflate below writes into.
  size_t largest = 0;
  for (const Bytes& file : files) {
    input += file.size();
    largest = std::max(largest, file.size());
  }
  const double megabytes = input / 1e6;
  bool correct = true;

  brelune::zip::Deflater deflater;
  brelune::zip::VectorSink sink;
  libdeflate_compressor* ld9 = libdeflate_alloc_compressor(9);
  libdeflate_compressor* ld12 = libdeflate_alloc_compressor(12);
  libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
  Measure ours, zlib9, libdeflate9, libdeflate12;
  Bytes scratch, check;
  // One stream per file, in the same order as files; streams[i] is what the inflate rounds decode
  // back to files[i].
  std::vector<Bytes> streams;  // zlib -9 output, the inflate input
  for (const Bytes& file : files) {
    ours.add([&] {
      sink.bytes().clear();
      brelune::zip::MemorySource source(file.data(), file.size());
      return deflater.deflate(9, source, sink).outputSize;
    });
    // Our output is checked with libdeflate's decoder outside the timed part, so the check does
    // not count against our speed.
    correct &= inflatesBack(decompressor, sink.bytes().data(), sink.bytes().size(), file, check);
    zlib9.add([&] {
      // The stream is kept for the inflate phase, and storing it falls inside zlib's timed work.
      streams.push_back(zlibDeflate(file, 9));
      return streams.back().size();
    });
    for (auto [measure, compressor] : {std::pair{&libdeflate9, ld9}, std::pair{&libdeflate12, ld12}}) {
      // Resized before timing to the bound for this compressor and size;
      // libdeflate_deflate_compress returns 0 when the output does not fit, and that 0 would be
      // added to the byte total.
      scratch.resize(libdeflate_deflate_compress_bound(compressor, file.size()));
      measure->add([&] {
        return libdeflate_deflate_compress(compressor, file.data(), file.size(), scratch.data(),
                                           scratch.size());
      });
    }
  }
  libdeflate_free_compressor(ld9);
  libdeflate_free_compressor(ld12);
  print("input_bytes", double(input));
  print("deflate_MBps_ours", megabytes / ours.seconds);
  print("deflate_MBps_zlib9", megabytes / zlib9.seconds);
  print("deflate_MBps_ld9", megabytes / libdeflate9.seconds);
  print("deflate_MBps_ld12", megabytes / libdeflate12.seconds);
  print("deflate_bytes_ours", double(ours.bytes));
  print("deflate_bytes_zlib9", double(zlib9.bytes));
  print("deflate_bytes_ld9", double(libdeflate9.bytes));
  print("deflate_bytes_ld12", double(libdeflate12.bytes));

  // Inflate: three rounds, each contender keeping its best.
  Bytes out(largest + 64);
  brelune::zip::TInflater inflater;
  z_stream z{};
  inflateInit2(&z, -15);
  // Lowest round time per inflater, in the order ours, zlib, libdeflate.
  double best[3] = {1e30, 1e30, 1e30};
  for (int round = 0; round < 3; ++round) {
    double start = threadSeconds();
    for (size_t i = 0; i < files.size(); ++i) {
      BufferSource source(streams[i]);
      // Every file is decoded to the start of out; the size of largest + 64 leaves room for any
      // file's full output.
      BufferSink into(out.data());
      correct &= inflater.Inflate(source, into) == brelune::zip::InflateResult::Done &&
                 into.size() == files[i].size();
    }
    best[0] = std::min(best[0], threadSeconds() - start);
    start = threadSeconds();
    for (const Bytes& stream : streams) {
      // A single z_stream is reset and reused for each stream, and each must reach Z_STREAM_END
      // within the buffer.
      inflateReset(&z);
      z.next_in = const_cast<uint8_t*>(stream.data());
      z.avail_in = static_cast<uInt>(stream.size());
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      correct &= ::inflate(&z, Z_FINISH) == Z_STREAM_END;
    }
    best[1] = std::min(best[1], threadSeconds() - start);
    start = threadSeconds();
    for (const Bytes& stream : streams) {
      size_t actual = 0;
      // Passing &actual lets libdeflate accept output shorter than out, so only success is checked
      // here.
      correct &= libdeflate_deflate_decompress(decompressor, stream.data(), stream.size(), out.data(),
                                               out.size(), &actual) == LIBDEFLATE_SUCCESS;
    }
    best[2] = std::min(best[2], threadSeconds() - start);
  }
  // The last inflate of each file by ours must match it byte for byte.
  for (size_t i = 0; i < files.size(); ++i) {
    // This pass is not timed, and Inflate's result is not checked here. It is needed because zlib
    // and libdeflate have overwritten out after our timed decodes.
    BufferSource source(streams[i]);
    BufferSink into(out.data());
    inflater.Inflate(source, into);
    correct &= into.size() == files[i].size() &&
               std::memcmp(out.data(), files[i].data(), files[i].size()) == 0;
  }
  inflateEnd(&z);
  libdeflate_free_decompressor(decompressor);
  print("inflate_MBps_ours", megabytes / best[0]);
  print("inflate_MBps_zlib", megabytes / best[1]);
  print("inflate_MBps_ld", megabytes / best[2]);
  // Speeds are printed even when a check failed; only the exit code and this message show that a
  // result was wrong.
  if (!correct) std::fprintf(stderr, "bench_codec: a result did not come back to its input\n");
  return correct ? 0 : 1;
}
