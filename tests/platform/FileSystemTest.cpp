// Moves, tree copies, removals and the same-file test.
#include "platform/FileSystem.h"

#include "PrivilegeDrop.h"
#include "TempDir.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace brelune::platform {
namespace {

using test::readFile;
using test::TempDir;
namespace fs = std::filesystem;

QString q(const std::string& path) { return QString::fromStdString(path); }

// Two names are the same file when they lead to one inode: a hard link or a path with "./" counts.
// A name differing only in case is another file here. Two missing paths are not the same file.
TEST(FileSystem, SameFileByInode) {
  TempDir dir;
  const std::string a = dir.write("a.txt", "x");
  const std::string b = dir.write("b.txt", "x");
  ASSERT_EQ(::link(a.c_str(), (dir / "hard.txt").c_str()), 0);
  EXPECT_TRUE(sameFile(q(a), q(a)));
  EXPECT_TRUE(sameFile(q(a), q(dir / "hard.txt")));
  EXPECT_TRUE(sameFile(q(a), q(dir / "./a.txt")));
  EXPECT_FALSE(sameFile(q(a), q(b)));
  EXPECT_FALSE(sameFile(q(a), q(dir / "A.txt")));  // another name on Linux
  EXPECT_FALSE(sameFile(q(dir / "missing1"), q(dir / "missing2")));
}

TEST(FileSystem, MoveEntryRefusesToReplace) {
  TempDir dir;
  const std::string a = dir.write("a.txt", "a");
  const std::string b = dir.write("b.txt", "b");
  // By default the move refuses an existing destination and leaves b.txt unchanged.
  EXPECT_FALSE(moveEntry(q(a), q(b)));
  EXPECT_EQ(readFile(b), "b");
  EXPECT_TRUE(moveEntry(q(a), q(dir / "c.txt")));
  EXPECT_FALSE(fs::exists(a));
  EXPECT_EQ(readFile(dir / "c.txt"), "a");
  EXPECT_FALSE(moveEntry(q(dir / "missing"), q(dir / "d")));

  // ReplaceFile overwrites an existing file.
  EXPECT_TRUE(moveEntry(q(dir / "c.txt"), q(b), ExistingDest::ReplaceFile));
  EXPECT_EQ(readFile(b), "a");
  dir.mkdir("folder");
  // ReplaceFile does not replace a folder, and the source stays where it was.
  EXPECT_FALSE(moveEntry(q(b), q(dir / "folder"), ExistingDest::ReplaceFile));
  EXPECT_TRUE(fs::exists(b));
}

TEST(FileSystem, CopyTreeKeepsLinksModesAndTimes) {
  TempDir dir;
  dir.write("src/sub/deep.txt", "deep");
  const std::string top = dir.write("src/top.sh", "#!/bin/sh\n");
  ::chmod(top.c_str(), 0750);
  fs::create_symlink("top.sh", dir / "src/link");
  // UTIME_OMIT leaves the access time alone. The modification time is set after deep.txt exists,
  // because adding an entry updates a folder's mtime; the copy must likewise keep it once dst/sub
  // is filled.
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1500000000, 0}};
  ::utimensat(AT_FDCWD, (dir / "src/sub").c_str(), times, 0);

  // The link must be copied as a link with the same relative target, the script must keep mode
  // 0750, and sub must keep its time.
  ASSERT_TRUE(copyTree(q(dir / "src"), q(dir / "dst")));
  EXPECT_EQ(readFile(dir / "dst/sub/deep.txt"), "deep");
  EXPECT_TRUE(fs::is_symlink(dir / "dst/link"));
  EXPECT_EQ(fs::read_symlink(dir / "dst/link"), "top.sh");
  struct stat st {};
  ::stat((dir / "dst/top.sh").c_str(), &st);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  ::stat((dir / "dst/sub").c_str(), &st);
  EXPECT_EQ(st.st_mtim.tv_sec, 1500000000);
}

TEST(FileSystem, RemoveEntryTakesWholeTreesButNotLinkTargets) {
  TempDir dir;
  const std::string kept = dir.write("kept/file.txt", "kept");
  dir.write("tree/a/b/c.txt", "c");
  fs::create_directory_symlink(dir / "kept", dir / "tree/link-to-kept");
  ::chmod((dir / "tree/a/b").c_str(), 0500);
  // The folder link inside the tree is removed as a link; kept/file.txt behind it survives.
  EXPECT_TRUE(removeEntry(q(dir / "tree")));
  EXPECT_FALSE(fs::exists(dir / "tree"));
  EXPECT_EQ(readFile(kept), "kept");
  // Removing a path that does not exist counts as success.
  EXPECT_TRUE(removeEntry(q(dir / "never-existed")));
}

// A file system mounted below a folder being removed is left whole: the
// removal stops at the mount and reports the failure.
TEST(FileSystem, RemoveEntryNeverCrossesAMount) {
  // Mounting needs root and a private mount namespace, so the test reruns itself under unshare and
  // reports the child's result. In the child, the environment flag is set and the body runs.
  if (!test::isMountNamespaceChild()) {
    if (!test::canUseMountNamespace()) GTEST_SKIP() << "needs root and unshare to mount a file system";
    EXPECT_EQ(test::rerunTestInMountNamespace("FileSystem.RemoveEntryNeverCrossesAMount"), 0);
    return;
  }
  TempDir dir;
  dir.write("tree/own.txt", "own");
  const std::string mount = dir.mkdir("tree/usb");
  // Mounts a 1 MiB tmpfs on tree/usb.
  ASSERT_EQ(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=1m", "none", q(mount)}), 0);
  const std::string other = dir.write("tree/usb/other.txt", "other");
  // The removal fails, yet the tree's own file is gone while the file on the mounted tmpfs
  // survives.
  EXPECT_FALSE(removeEntry(q(dir / "tree")));
  EXPECT_FALSE(fs::exists(dir / "tree/own.txt"));
  EXPECT_EQ(readFile(other), "other");
  // Unmounts the tmpfs at the end.
  QProcess::execute("umount", {q(mount)});
}

TEST(FileSystem, ModificationTime) {
  TempDir dir;
  const std::string a = dir.write("a.txt", "a");
  // A missing path gives an invalid QDateTime.
  EXPECT_TRUE(modificationTime(q(a)).isValid());
  EXPECT_FALSE(modificationTime(q(dir / "missing")).isValid());
}

}  // namespace
}  // namespace brelune::platform
