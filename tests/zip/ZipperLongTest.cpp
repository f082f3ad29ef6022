// Archives past the limits of the classic records, written with ZIP64
// records and read back by every checker: more than 65535 entries, and a
// (sparse) file of more than 4 GiB. Files are tested, not extracted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "TZipper.h"
#include "TempDir.h"
#include "ZipToolChecks.h"

namespace brelune::zip {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The project's own tester, when it has been built.
std::string brzipCheck(const std::string& archive) {
  // Returns an empty string, so the check passes, when BRELUNE_BUILD_DIR is unset or holds no
  // tools/brzip/brzip. Otherwise it runs "brzip t" on the archive and returns the printed output,
  // headed "brzip t:", only on a non-zero exit status.
  const char* build = std::getenv("BRELUNE_BUILD_DIR");
  const std::string brzip = std::string(build ? build : "") + "/tools/brzip/brzip";
  if (build == nullptr || !fs::exists(brzip))
    return {};
  std::string output;
  return test::runCommand(test::shellQuote(brzip) + " t " + test::shellQuote(archive), &output) == 0
             ? std::string()
             : "brzip t:\n" + output;
}

// True only with strictly more free bytes than asked for on the file system that holds folder.
bool enoughDisk(const std::string& folder, uintmax_t bytes) {
  return fs::space(folder).available > bytes;
}

TEST(ZipperLong, MoreThan65535Entries) {
  TempDir dir;
  if (!enoughDisk(dir.path(), 1024ull * 1024 * 1024))
    GTEST_SKIP() << "less than 1 GiB free in " << dir.path() << ": the 70000-file archive is not tested";
  // 70000 entries are more than the 65535 that the 16-bit entry count of the classic end record
  // can hold.
  constexpr int kFiles = 70000;
  TZipper zipper;
  const std::string root = dir.mkdir("many");
  for (int i = 0; i < kFiles; ++i) {
    // Files go 1000 to a folder, d0 to d69. Each folder is created at its first index, before any
    // file is written into it.
    const std::string folder = root + "d" + std::to_string(i / 1000) + "/";
    if (i % 1000 == 0)
      fs::create_directories(folder);
    const std::string file = folder + "f" + std::to_string(i) + ".txt";
    std::ofstream(file) << "file " << i << "\n";
    zipper.FilesList.push_back(file);
  }
  const std::string archive = dir / "many.zip";
  zipper.SetZipName(archive);
  zipper.SetRootDir(root);
  zipper.SetRelativePaths(true);
  zipper.SetPackLevel(1);
  EXPECT_EQ(zipper.Zip(), kFiles);

  TUnZipper reader;
  reader.SetZipName(archive);
  EXPECT_EQ(reader.Count(), kFiles);
  // The last index, 69999, falls in folder 69999 / 1000 = 69, and its name is stored relative to
  // root.
  EXPECT_EQ(reader.Entry(kFiles - 1).FullName(), "d69/f69999.txt");
  EXPECT_EQ(test::checkWithTools(archive) + brzipCheck(archive), "");
}

TEST(ZipperLong, SparseFileOver4GiB) {
  TempDir dir;
  // 4 GiB + 3 MiB + 17 = 4298113041 bytes, past the 4294967295 that a 32-bit size field can hold.
  constexpr uintmax_t kSize = 4ull * 1024 * 1024 * 1024 + 3 * 1024 * 1024 + 17;
  // Only two 1 MiB chunks are really written, so far less free space is needed than the file's
  // size.
  if (!enoughDisk(dir.path(), 512ull * 1024 * 1024))
    GTEST_SKIP() << "less than 512 MiB free in " << dir.path() << ": the 4 GiB file is not tested";
  const std::string big = dir / "big.bin";
  {
    std::ofstream out(big, std::ios::binary);
    std::mt19937 generator(1);
    std::string chunk(1024 * 1024, '\0');
    for (char& c : chunk)
      c = static_cast<char>(generator());
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    // Writing the chunk again at kSize minus its length ends the file at exactly kSize; the bytes
    // between the two chunks are never written.
    out.seekp(static_cast<std::streamoff>(kSize - chunk.size()));
    out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
  }
  ASSERT_EQ(fs::file_size(big), kSize);
  const std::string small = dir.write("after.txt", "a file after the big one\n");

  const std::string archive = dir / "big.zip";
  TZipper zipper;
  zipper.SetZipName(archive);
  zipper.SetPackLevel(1);
  zipper.FilesList = {big, small};
  EXPECT_EQ(zipper.Zip(), 2);

  TUnZipper reader;
  reader.SetZipName(archive);
  ASSERT_EQ(reader.Count(), 2);
  EXPECT_EQ(reader.Entry(0).UncompressedSize, static_cast<int64_t>(kSize));
  EXPECT_EQ(test::checkWithTools(archive) + brzipCheck(archive), "");
}

}  // namespace
}  // namespace brelune::zip
