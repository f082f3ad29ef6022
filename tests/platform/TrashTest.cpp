// Our freedesktop.org trash, in the sandbox's XDG_DATA_HOME.
#include "platform/Trash.h"

#include "Sandbox.h"
#include "TempDir.h"

#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>

namespace brelune::platform {
namespace {

using test::readFile;
using test::TempDir;
namespace fs = std::filesystem;

QString q(const std::string& path) { return QString::fromStdString(path); }

std::string infoOf(const QString& trashed) {
  const QString name = trashed.mid(trashed.lastIndexOf(u'/') + 1);
  return readFile((homeTrashFolder() + QStringLiteral("info/") + name + QStringLiteral(".trashinfo"))
                      .toStdString());
}

TEST(Trash, HomeTrashIsInTheSandbox) {
  EXPECT_TRUE(homeTrashFolder().startsWith(QString::fromStdString(test::sandboxRoot())));
  EXPECT_EQ(homeTrashFolder(), qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/Trash/"));
}

TEST(Trash, FileGoesToFilesWithItsInfo) {
  TempDir dir;
  const std::string file = dir.write("été rapport.txt", "content");
  QString trashed;
  ASSERT_TRUE(moveToTrash(q(file), &trashed));
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(trashed, homeTrashFolder() + QStringLiteral("files/été rapport.txt"));
  EXPECT_EQ(readFile(trashed.toStdString()), "content");
  const std::string info = infoOf(trashed);
  EXPECT_EQ(info.rfind("[Trash Info]\nPath=", 0), 0u);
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
  EXPECT_TRUE(second.endsWith(QStringLiteral("same.2.txt")) || first.endsWith(QStringLiteral("same.2.txt")));
  EXPECT_EQ(readFile(second.toStdString()), "two");

  dir.write("tree/sub/x.txt", "x");
  ASSERT_TRUE(moveToTrash(q(dir / "tree/"), &folder));
  EXPECT_FALSE(fs::exists(dir / "tree"));
  EXPECT_EQ(readFile(folder.toStdString() + "/sub/x.txt"), "x");
}

TEST(Trash, MissingItemOrRootIsRefused) {
  TempDir dir;
  EXPECT_FALSE(moveToTrash(q(dir / "missing.txt")));
  EXPECT_FALSE(moveToTrash(QStringLiteral("/")));
}

}  // namespace
}  // namespace brelune::platform
