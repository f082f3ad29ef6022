// Our freedesktop.org trash, in the sandbox's XDG_DATA_HOME.
#include "platform/Trash.h"

#include "PrivilegeDrop.h"
#include "Sandbox.h"
#include "TempDir.h"

#include <QFile>
#include <QProcess>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace brelune::platform {
namespace {

using test::readFile;
using test::TempDir;
namespace fs = std::filesystem;

// Converts TempDir's std::string paths to QString.
QString q(const std::string& path) { return QString::fromStdString(path); }

std::string infoOf(const QString& trashed) {
  // The name after the last slash, e.g. "été rapport.txt" from .../files/été rapport.txt, picks
  // info/été rapport.txt.trashinfo in the home trash.
  const QString name = trashed.mid(trashed.lastIndexOf(u'/') + 1);
  return readFile((homeTrashFolder() + QStringLiteral("info/") + name + QStringLiteral(".trashinfo"))
                      .toStdString());
}

TEST(Trash, HomeTrashIsInTheSandbox) {
  EXPECT_TRUE(homeTrashFolder().startsWith(QString::fromStdString(test::sandboxRoot())));
  // The home trash is Trash/ under XDG_DATA_HOME, which lies in the sandbox.
  EXPECT_EQ(homeTrashFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/"));
}

TEST(Trash, FileGoesToFilesWithItsInfo) {
  TempDir dir;
  // An accented letter and a space: the name in files/ stays as it is, while the Path line in the
  // info file is percent-encoded.
  const std::string file = dir.write("été rapport.txt", "content");
  QString trashed;
  ASSERT_TRUE(moveToTrash(q(file), &trashed));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(trashed, homeTrashFolder() + QStringLiteral("files/été rapport.txt"));
  EXPECT_EQ(readFile(trashed.toStdString()), "content");
  const std::string info = infoOf(trashed);
  // rfind at position 0 only matches at the start, so the info file must open with its header
  // followed directly by the Path line.
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
  // Slashes are kept out of the encoding, so only the name's characters change, a space becoming
  // %20.
  const std::string encodedPath = QUrl::toPercentEncoding(q(file), "/").toStdString();
  EXPECT_NE(info.find("Path=" + encodedPath + "\n"), std::string::npos);
  EXPECT_NE(info.find("DeletionDate="), std::string::npos);
}

TEST(Trash, ClashingNamesAreNumberedAndFoldersMoveWhole) {
  TempDir dir;
  QString first, second, folder;
  ASSERT_TRUE(moveToTrash(q(dir.write("a/same.txt", "one")), &first));
  ASSERT_TRUE(moveToTrash(q(dir.write("b/same.txt", "two")), &second));
  EXPECT_NE(first, second);
  // Both files are named same.txt; one of them goes to same.2.txt, the number placed before the
  // extension.
  EXPECT_TRUE(second.endsWith(QStringLiteral("same.2.txt")) || first.endsWith(QStringLiteral("same.2.txt")));
  EXPECT_EQ(readFile(second.toStdString()), "two");

  dir.write("tree/sub/x.txt", "x");
  // The trailing slash still names the folder, which moves with everything below it.
  ASSERT_TRUE(moveToTrash(q(dir / "tree/"), &folder));
  EXPECT_FALSE(fs::exists(dir / "tree"));
  EXPECT_EQ(readFile(folder.toStdString() + "/sub/x.txt"), "x");
}

TEST(Trash, MissingItemOrRootIsRefused) {
  TempDir dir;
  EXPECT_FALSE(moveToTrash(q(dir / "missing.txt")));
  // The root itself is refused, as is a path that does not exist.
  EXPECT_FALSE(moveToTrash(QStringLiteral("/")));
}

// An item on another file system goes to that file system's own trash, with
// its path stored relative to the mount. The other file system is a tmpfs
// mounted in a private mount namespace, seen by this test's child only.
TEST(Trash, OtherFileSystemUsesItsTopdirTrash) {
  // The parent reruns this test in a private mount namespace and expects exit code 0; it returns
  // before mounting, so only the child mounts and runs the checks below.
  if (!test::isMountNamespaceChild()) {
    if (!test::canUseMountNamespace()) GTEST_SKIP() << "needs root and unshare to mount a file system";
    EXPECT_EQ(test::rerunTestInMountNamespace("Trash.OtherFileSystemUsesItsTopdirTrash"), 0);
    return;
  }
  TempDir dir;
  const std::string mount = dir.mkdir("usb");
  // A 4 MiB tmpfs mounted on usb is a second file system, seen only inside this namespace.
  ASSERT_EQ(QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=4m", "none", q(mount)}), 0);
  // Written after mounting, so the file lands on the tmpfs, not on the temp folder's file system.
  const std::string file = dir.write("usb/Photos/vacances.jpg", "jpeg");
  QString trashed;
  const bool moved = moveToTrash(q(file), &trashed);
  // The topdir trash is .Trash- followed by the user id at the mount's top, .Trash-0 when running
  // as root.
  const QString topdirTrash = q(mount) + ".Trash-" + QString::number(::getuid()) + "/";
  EXPECT_TRUE(moved);
  EXPECT_EQ(trashed, topdirTrash + "files/vacances.jpg");
  EXPECT_EQ(readFile(trashed.toStdString()), "jpeg");
  const std::string info = readFile((topdirTrash + "info/vacances.jpg.trashinfo").toStdString());
  // The Path holds the location relative to the mount, with no leading slash.
  EXPECT_NE(info.find("\nPath=Photos/vacances.jpg\n"), std::string::npos) << info;
  // The mount would vanish with the namespace anyway when the child ends.
  QProcess::execute("umount", {q(mount)});
}

}  // namespace
}  // namespace brelune::platform
