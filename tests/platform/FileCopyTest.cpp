// The fast file copy: content, mode bits, modification time, replacement and
// the failures that must leave the source untouched.
#include "platform/FileCopy.h"

#include "PrivilegeDrop.h"
#include "TempDir.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace brelune::platform {
namespace {

using test::readFile;
using test::TempDir;

QString q(const std::string& path) { return QString::fromStdString(path); }

// The fixed seed 42 makes the content the same on every run.
std::string randomBytes(size_t count) {
  std::string bytes(count, '\0');
  QRandomGenerator generator(42);
  for (char& byte : bytes) byte = static_cast<char>(generator.bounded(256));
  return bytes;
}

// The struct is zeroed first, so a failed stat yields zeros and the test's checks then fail
// instead of reading garbage.
struct stat statOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

TEST(FileCopy, CopiesContentModeAndTime) {
  TempDir dir;
  // Sizes are empty, one byte, and 5 MiB + 3 (5 242 883 bytes), which is not a round size.
  for (const size_t size : {size_t(0), size_t(1), size_t(5 << 20) + 3}) {
    const std::string content = randomBytes(size);
    const std::string source = dir.write("src.bin", content);
    ::chmod(source.c_str(), 0640);
    // The first time is access and the second is modification. The 500 000 000 ns part checks that
    // the copy keeps the nanoseconds, not just the seconds.
    const struct timespec times[2] = {{1000000000, 0}, {1234567890, 500000000}};
    ::utimensat(AT_FDCWD, source.c_str(), times, 0);

    const std::string dest = dir / "dest.bin";
    QString error;
    ASSERT_TRUE(copyFile(q(source), q(dest), &error)) << error.toStdString();
    EXPECT_EQ(readFile(dest), content);
    const struct stat copied = statOf(dest);
    EXPECT_EQ(copied.st_mode & 07777, 0640u);
    EXPECT_EQ(copied.st_mtim.tv_sec, 1234567890);
    EXPECT_EQ(copied.st_mtim.tv_nsec, 500000000);
  }
}

// A new file gets its mode whatever the mask takes away at creation.
TEST(FileCopy, NewFilesGetTheExactMode) {
  TempDir dir;
  // With umask 022, a file created at 0666 or 01777 would lose its group and other write bits. The
  // copy must still end with the source's exact mode, setgid and sticky bits included. The old
  // mask is restored at the end.
  const mode_t previous = ::umask(022);
  for (const mode_t mode : {0644u, 0666u, 0444u, 0700u, 02755u, 01777u}) {
    const std::string source = dir.write("src.txt", "x");
    ::chmod(source.c_str(), mode);
    const std::string dest = dir / "dest.txt";
    // copyFileBytes returns a CopyFailure value; None means success.
    ASSERT_EQ(copyFileBytes(source, dest), CopyFailure::None);
    EXPECT_EQ(statOf(dest).st_mode & 07777, mode) << std::oct << mode;
    ::chmod(dest.c_str(), 0644);
    std::filesystem::remove(dest);
    ::chmod(source.c_str(), 0644);
    std::filesystem::remove(source);
  }
  ::umask(previous);
}

TEST(FileCopy, ReplacesAnExistingFileEvenReadOnly) {
  TempDir dir;
  const std::string source = dir.write("a.txt", "new content");
  const std::string dest = dir.write("b.txt", "a much longer old content that must disappear");
  ::chmod(dest.c_str(), 0444);
  ASSERT_TRUE(copyFile(q(source), q(dest)));
  EXPECT_EQ(readFile(dest), "new content");
}

// The old file stays whole until the new content is complete.
TEST(FileCopy, FailedReplacementKeepsTheOldFile) {
  // Root can read a mode-0000 file, so under root the test reruns itself as an unprivileged user
  // and takes that child's exit code. Without setpriv it is skipped.
  if (::geteuid() == 0) {  // root reads every file: an ordinary user is needed
    if (!test::canRunAsNobody()) GTEST_SKIP() << "needs setpriv to drop privileges";
    EXPECT_EQ(test::rerunTestAsNobody("FileCopy.FailedReplacementKeepsTheOldFile"), 0);
    return;
  }
  TempDir dir;
  const std::string unreadable = dir.write("secret.txt", "new");
  ::chmod(unreadable.c_str(), 0000);
  const std::string dest = dir.write("dest.txt", "old");
  EXPECT_FALSE(copyFile(q(unreadable), q(dest)));
  EXPECT_EQ(readFile(dest), "old");
}

TEST(FileCopy, ReplacementLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string source = dir.write("a.txt", "new");
  const std::string dest = dir.write("b.txt", "old");
  const std::string link = dir / "link.txt";
  // link.txt points to b.txt. Copying onto the link replaces the link with a regular file and
  // leaves b.txt as it was.
  ASSERT_EQ(::symlink("b.txt", link.c_str()), 0);
  ASSERT_TRUE(copyFile(q(source), q(link)));
  EXPECT_EQ(readFile(link), "new");
  EXPECT_EQ(readFile(dest), "old") << "a link is replaced, not written through";
  ASSERT_TRUE(copyFile(q(source), q(dest)));
  EXPECT_EQ(readFile(dest), "new");
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++count;
  // Only a.txt, b.txt and the former link remain, so neither copy left a temporary file.
  EXPECT_EQ(count, 3u);
}

// What already stands where the copy goes: a folder is left alone, a
// dangling link is replaced by the file, not followed.
TEST(FileCopy, WhatStandsAtTheDestination) {
  TempDir dir;
  const std::string source = dir.write("a.txt", "source");
  const std::string folder = dir / "folder";
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  std::string why;
  // A folder at the destination gives OtherType with a reason filled in, and nothing is written
  // into the folder.
  EXPECT_EQ(copyFileBytes(source, folder, &why), CopyFailure::OtherType);
  EXPECT_FALSE(why.empty());
  EXPECT_TRUE(std::filesystem::is_empty(folder));

  const std::string dangling = dir / "dangling.txt";
  ASSERT_EQ(::symlink("nowhere.txt", dangling.c_str()), 0);
  // The dangling link becomes a regular file holding the source, and its target nowhere.txt is
  // never created.
  EXPECT_EQ(copyFileBytes(source, dangling), CopyFailure::None);
  EXPECT_FALSE(std::filesystem::is_symlink(dangling));
  EXPECT_EQ(readFile(dangling), "source");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere.txt"));
}

TEST(FileCopy, FailuresReportAndKeepTheSource) {
  TempDir dir;
  const std::string source = dir.write("a.txt", "source");
  QString error;
  // A missing source fails with an error message.
  EXPECT_FALSE(copyFile(q(dir / "missing.txt"), q(dir / "x.txt"), &error));
  EXPECT_FALSE(error.isEmpty());
  // A missing destination folder and a folder as source both fail.
  EXPECT_FALSE(copyFile(q(source), q(dir / "no/such/folder/x.txt")));
  EXPECT_FALSE(copyFile(q(dir.path()), q(dir / "folder-copy")));

  // Onto itself, also through a second name: refused, source intact.
  EXPECT_FALSE(copyFile(q(source), q(source)));
  const std::string link = dir / "hard.txt";
  ASSERT_EQ(::link(source.c_str(), link.c_str()), 0);
  // hard.txt shares source's inode, so copying it onto source is the same file under a second
  // name. It is refused and source keeps its content.
  EXPECT_FALSE(copyFile(q(link), q(source)));
  EXPECT_EQ(readFile(source), "source");
}

}  // namespace
}  // namespace brelune::platform
