// File selection: the scanner's walk and the filtering of its entries.
#include "FileSelection.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace brelune::backup {
namespace {

using test::TempDir;

// Paths relative to root, in the order collected.
std::vector<std::string> relative(const NameList& paths, const std::string& root) {
  // Each path must start with root, which is checked and then cut off; the expected names carry no
  // leading slash, so the root given ends with "/": "<root>sub/b.txt" gives "sub/b.txt". A path
  // outside root fails the check but is still cut by root's length.
  std::vector<std::string> out;
  for (const std::string& path : paths) {
    EXPECT_EQ(path.compare(0, root.size(), root), 0) << path;
    out.push_back(path.substr(root.size()));
  }
  return out;
}

// Takes the list by value and sorts that copy, for checks where the scanner's order inside one
// folder is not being tested.
std::vector<std::string> sorted(std::vector<std::string> list) {
  std::sort(list.begin(), list.end());
  return list;
}

class FileSelectionTest : public ::testing::Test {
 protected:
  // Scans the temporary folder, expects success and returns the found paths relative to it. Tests
  // call this several times on one selection and expect each result to hold only that call's
  // files.
  std::vector<std::string> collect(const std::string& inclus, const std::string& exclus,
                                   bool subFolders = true) {
    EXPECT_TRUE(m_selection.collect(m_dir.path(), inclus, exclus, subFolders));
    return relative(m_selection.FoundFiles, m_dir.path());
  }

  TempDir m_dir;
  FileSelection m_selection;
};

TEST_F(FileSelectionTest, CollectsEveryFileWithOrWithoutExtension) {
  m_dir.write("README", "r");
  m_dir.write("Makefile", "m");
  m_dir.write("notes.txt", "n");
  m_dir.write("release.old/inside.bin", "i");
  m_dir.write("a;b.txt", "semicolon");
  m_dir.write(".hidden", "h");
  m_dir.write(".config/settings.ini", "s");
  const std::vector<std::string> expected = {".config/settings.ini", ".hidden", "Makefile",
                                             "README", "a;b.txt", "notes.txt",
                                             "release.old/inside.bin"};
  // An empty include and "*.*" both keep names without an extension, hidden names and names
  // holding ";". Without sub-folders, only the top-level files remain.
  EXPECT_EQ(sorted(collect("", "")), expected);
  EXPECT_EQ(sorted(collect("*.*", "")), expected);
  EXPECT_EQ(sorted(collect("", "", false)),
            (std::vector<std::string>{".hidden", "Makefile", "README", "a;b.txt", "notes.txt"}));
}

TEST_F(FileSelectionTest, WalksDepthFirstWithEachFolderFilesBeforeItsSubFolders) {
  m_dir.write("a.txt", "");
  m_dir.write("sub/b.txt", "");
  m_dir.write("sub/deeper/c.txt", "");
  m_dir.write("sub/d.txt", "");
  // The root's own file comes first, then the files of "sub", then those of "sub/deeper".
  const std::vector<std::string> found = collect("", "");
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0], "a.txt");
  // The order of the two files inside "sub" is not fixed, so they are compared sorted.
  EXPECT_EQ(sorted({found[1], found[2]}), (std::vector<std::string>{"sub/b.txt", "sub/d.txt"}));
  EXPECT_EQ(found[3], "sub/deeper/c.txt");
}

TEST_F(FileSelectionTest, IncludePiecesAreTakenAsTheyAreAndMayListAFileTwice) {
  m_dir.write("report.doc", "");
  m_dir.write("data.dat", "");
  m_dir.write("Photo.JPG", "");
  m_dir.write("README", "");
  // "report.doc" matches both "*.doc" and "*.d*" and is listed once per piece. "data.dat" matches
  // only the second piece.
  const std::vector<std::string> twice = collect("*.doc;*.d*", "");
  EXPECT_EQ(std::count(twice.begin(), twice.end(), "report.doc"), 2);
  EXPECT_EQ(std::count(twice.begin(), twice.end(), "data.dat"), 1);
  EXPECT_EQ(twice.front(), "report.doc");  // the first piece's entries come first
  // The space before "*.dat" is kept in the mask, so that piece matches nothing.
  EXPECT_EQ(collect("*.doc; *.dat", ""), (std::vector<std::string>{"report.doc"}));
  // Include masks ignore case: "*.jpg" finds "Photo.JPG".
  EXPECT_EQ(collect("*.jpg", ""), (std::vector<std::string>{"Photo.JPG"}));
  // "readme." matches a name with no extension, and the trailing empty pieces add nothing.
  EXPECT_EQ(collect("readme.;;", ""), (std::vector<std::string>{"README"}));
  EXPECT_EQ(collect("*.txt", "").size(), 0u);
}

TEST_F(FileSelectionTest, ExclusionMasksMatchTheWholePathAndWin) {
  m_dir.write("keep.doc", "");
  m_dir.write("old.tmp", "");
  m_dir.write("sub/deep/more.TMP", "");
  m_dir.write("temp/inside.doc", "");
  m_dir.write("sub/temp/inside.doc", "");
  m_dir.write("attemp/x.doc", "");
  EXPECT_EQ(sorted(collect("", "*.tmp;*/temp/*")),
            (std::vector<std::string>{"attemp/x.doc", "keep.doc"}));
  // An upper-case exclusion mask still removes the lower-case "old.tmp", and the trailing ";" adds
  // no piece.
  EXPECT_EQ(sorted(collect("*.doc", "*.TMP;*/temp/*;")),
            (std::vector<std::string>{"attemp/x.doc", "keep.doc"}));
  // A mask that does not start with "*" must match from the root on.
  EXPECT_EQ(collect("", "?p*.*").size(), 6u);
  // The option's own folder as a mask excludes everything.
  EXPECT_TRUE(collect("", m_dir.path() + "*").empty());
  // Empty pieces and malformed masks never match.
  EXPECT_EQ(collect("", ";;a<b").size(), 6u);
}

TEST_F(FileSelectionTest, FoldsOnlyAsciiLettersInExclusionMasks) {
  m_dir.write("été.txt", "");
  // "É" is not folded to "é", so this mask misses "été.txt" and the file stays. The next line's
  // ".TXT" does fold to ".txt", so that mask matches and the file is dropped.
  EXPECT_EQ(collect("", "*ÉTÉ.txt").size(), 1u);
  EXPECT_EQ(collect("", "*été.TXT").size(), 0u);
}

// The source is its own temporary folder, so "outside" is reached only through "folderlink". A
// link to a file, even a dangling one, is listed as a file. The folder link is neither entered nor
// listed.
TEST_F(FileSelectionTest, LinksToFilesAreFilesAndLinksToFoldersAreNotFollowed) {
  const std::string outside = m_dir.mkdir("outside");
  TempDir source;
  source.write("real.txt", "content");
  std::filesystem::create_symlink(source / "real.txt", source / "link.txt");
  std::filesystem::create_symlink(source / "missing.txt", source / "dangling.txt");
  std::filesystem::create_directory_symlink(outside, source / "folderlink");
  m_dir.write("outside/hidden-by-link.txt", "");
  ASSERT_TRUE(m_selection.collect(source.path(), "", "", true));
  EXPECT_EQ(sorted(relative(m_selection.FoundFiles, source.path())),
            (std::vector<std::string>{"dangling.txt", "link.txt", "real.txt"}));
}

TEST_F(FileSelectionTest, ListingModesKeepFoldersOrFiles) {
  m_dir.mkdir("Docs 00001");
  m_dir.mkdir("Docs");
  m_dir.write("Docs.zip", "");
  m_dir.write("Docs 00002.ZIP", "");
  m_dir.write("Other.zip", "");
  // ScanFolders keeps only folders matching the mask, ignoring case. The ScanArchives call below
  // keeps only files, and "Other.zip" fails the mask.
  ASSERT_TRUE(m_selection.list(m_dir.path(), "docs*", ScanFolders));
  EXPECT_EQ(sorted(relative(m_selection.FoundFiles, m_dir.path())),
            (std::vector<std::string>{"Docs", "Docs 00001"}));
  ASSERT_TRUE(m_selection.list(m_dir.path(), "docs*.zip", ScanArchives));
  EXPECT_EQ(sorted(relative(m_selection.FoundFiles, m_dir.path())),
            (std::vector<std::string>{"Docs 00002.ZIP", "Docs.zip"}));
}

TEST_F(FileSelectionTest, StopsWhenEscIsHeldOrWhenAskedFromOutside) {
  for (const char* name : {"f0.txt", "f1.txt", "f2.txt", "f3.txt", "f4.txt"}) m_dir.write(name, "");
  int asked = 0;
  // Counts each poll and reports Esc on the third one. The test expects two files kept by then, a
  // false result, and ScanRunning cleared.
  m_selection.EscHeld = [&] { return ++asked == 3; };
  EXPECT_FALSE(m_selection.collect(m_dir.path(), "", "", true));
  EXPECT_EQ(m_selection.FoundFiles.size(), 2u);
  EXPECT_FALSE(m_selection.ScanRunning);

  m_selection.EscHeld = nullptr;
  // Clearing ScanRunning from the message hook stops the scan before any file is kept.
  m_selection.ProcessMessages = [&] { m_selection.ScanRunning = false; };
  EXPECT_FALSE(m_selection.collect(m_dir.path(), "", "", true));
  EXPECT_TRUE(m_selection.FoundFiles.empty());
}

TEST_F(FileSelectionTest, AnUnreadableFolderYieldsNothing) {
  // A folder that does not exist is not a failure: collect returns true with an empty list.
  EXPECT_TRUE(m_selection.collect(m_dir / "missing/", "", "", true));
  EXPECT_TRUE(m_selection.FoundFiles.empty());
}

TEST(SplitMasksTest, DropsTrailingSeparatorsAndKeepsInnerEmptyPieces) {
  // Trailing separators are dropped, the inner empty piece is kept, and leading spaces stay part
  // of a mask. isBlank is true for spaces only.
  EXPECT_EQ(splitMasks("*.tmp;;*.bak;;"), (std::vector<std::string>{"*.tmp", "", "*.bak"}));
  EXPECT_EQ(splitMasks(" *.a; *.b"), (std::vector<std::string>{" *.a", " *.b"}));
  EXPECT_TRUE(splitMasks(";;").empty());
  EXPECT_TRUE(isBlank("   "));
  EXPECT_FALSE(isBlank(" x "));
}

}  // namespace
}  // namespace brelune::backup
