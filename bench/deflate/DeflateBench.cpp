// Raw deflate at levels 1, 6 and 9: ours against zlib and libdeflate on the
// same files in one run. Every file of the corpus folder is compressed on
// its own, as the zip writer does; the report gives, per level, each
// compressor's total output, speed (input bytes per second of processor
// time), and our ratios to the peers.
//
// Usage: bench_deflate CORPUS_FOLDER [LEVEL ...]
#include <libdeflate.h>
#include <zlib.h>

#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Deflater.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<Bytes> loadCorpus(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  std::vector<Bytes> files;
  for (const auto& path : paths) {
    std::ifstream in(path, std::ios::binary);
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return files;
}

struct Measure {
  uint64_t outputBytes = 0;
  double seconds = 0;
};

// Processor time of this thread: other work on a shared machine does not
// count against whichever contender happens to run while it goes on.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec + now.tv_nsec / 1e9;
}

// Adds one compression (returning the compressed size) to a measure.
void timed(Measure& measure, const std::function<size_t()>& compress) {
  const double start = threadSeconds();
  measure.outputBytes += compress();
  measure.seconds += threadSeconds() - start;
}

size_t zlibDeflate(const Bytes& input, int level, Bytes& scratch) {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  scratch.resize(deflateBound(&stream, input.size()));
  stream.next_in = const_cast<uint8_t*>(input.data());
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = scratch.data();
  stream.avail_out = static_cast<uInt>(scratch.size());
  ::deflate(&stream, Z_FINISH);
  const size_t size = stream.total_out;
  deflateEnd(&stream);
  return size;
}

bool inflatesBack(const Bytes& compressed, const Bytes& original) {
  Bytes out(original.size() + 1);
  z_stream stream{};
  inflateInit2(&stream, -15);
  stream.next_in = const_cast<uint8_t*>(compressed.data());
  stream.avail_in = static_cast<uInt>(compressed.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = ::inflate(&stream, Z_FINISH);
  const bool same = status == Z_STREAM_END && stream.total_out == original.size() &&
                    std::memcmp(out.data(), original.data(), original.size()) == 0;
  inflateEnd(&stream);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER [LEVEL ...]\n", argv[0]);
    return 2;
  }
  std::vector<int> levels;
  for (int i = 2; i < argc; ++i)
    levels.push_back(std::atoi(argv[i]));
  if (levels.empty())
    levels = {1, 6, 9};

  const std::vector<Bytes> files = loadCorpus(argv[1]);
  uint64_t inputBytes = 0;
  for (const Bytes& file : files)
    inputBytes += file.size();
  std::printf("corpus: %zu files, %.1f MB\n", files.size(), inputBytes / 1e6);

  brelune::zip::Deflater deflater;
  Bytes scratch;
  for (const int level : levels) {
    // The contenders take turns on each file, so slow and fast spells of a
    // shared machine fall on all three alike.
    brelune::zip::VectorSink sink;
    bool allValid = true;
    Measure ours, zlib, libdeflate;
    libdeflate_compressor* compressor = libdeflate_alloc_compressor(level);
    for (const Bytes& file : files) {
      timed(ours, [&] {
        sink.bytes().clear();
        brelune::zip::MemorySource source(file.data(), file.size());
        return deflater.deflate(level, source, sink).outputSize;
      });
      allValid = allValid && inflatesBack(sink.bytes(), file);
      timed(zlib, [&] { return zlibDeflate(file, level, scratch); });
      scratch.resize(libdeflate_deflate_compress_bound(compressor, file.size()));
      timed(libdeflate, [&] {
        return libdeflate_deflate_compress(compressor, file.data(), file.size(), scratch.data(), scratch.size());
      });
    }
    libdeflate_free_compressor(compressor);

    auto line = [&](const char* name, const Measure& m) {
      std::printf("  %-10s %12llu bytes (%.4f of input) %8.1f MB/s\n", name,
                  static_cast<unsigned long long>(m.outputBytes), double(m.outputBytes) / inputBytes,
                  inputBytes / m.seconds / 1e6);
    };
    std::printf("level %d%s\n", level, allValid ? "" : "  *** OUR OUTPUT DID NOT INFLATE BACK ***");
    line("ours", ours);
    line("zlib", zlib);
    line("libdeflate", libdeflate);
    std::printf("  ours/zlib: size %.4f, speed %.2f x   ours/libdeflate: size %.4f, speed %.2f x\n",
                double(ours.outputBytes) / zlib.outputBytes, zlib.seconds / ours.seconds,
                double(ours.outputBytes) / libdeflate.outputBytes, libdeflate.seconds / ours.seconds);
    if (!allValid)
      return 1;
  }
  return 0;
}
