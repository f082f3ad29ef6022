// Fuzz target: the archive reader. Each input is written to a file and read
// as an archive (assumed damaged when it has no end record, so recovery runs
// too); every entry is decoded and checked, nothing is extracted.
#include "TUnZipper.h"
#include "ZipExceptions.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

const std::string& archivePath() {
  static const std::string path = [] {
    const char* tmp = std::getenv("TMPDIR");
    return std::string(tmp ? tmp : "/tmp") + "/fuzz_unzip_" + std::to_string(getpid()) + ".zip";
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string& path = archivePath();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  using namespace brelune::zip;
  TUnZipper unzipper;
  unzipper.SetZipName(path);
  unzipper.IncompleteZipMode = TIncompleteZipMode::izAssumeBad;
  unzipper.SetSortMode(TZipSortMode::ByName);
  try {
    const int count = unzipper.Count();
    for (int i = 0; i < count; ++i) (void)unzipper.Entry(i).FullName();
    (void)unzipper.ZipComment();
    unzipper.TestArchive();
  } catch (const EZipError&) {
  }
  // libFuzzer ends without running exit handlers: leave no scratch file behind.
  unzipper.SetZipName(std::string());
  std::remove(path.c_str());
  return 0;
}
