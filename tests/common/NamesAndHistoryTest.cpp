// Typed-name helpers, the folder history, file dates and the installer merge.
#include "common/FolderHistory.h"
#include "common/Folders.h"
#include "common/InstallMerge.h"
#include "common/NameCheck.h"
#include "common/PathTools.h"

#include "CommonFixture.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace brelune::test {
namespace {

using NamesAndHistory = CommonTest;

// Each of the 16 characters in ForbiddenNameChars filters to a null QChar, while "?<>|", accents
// and spaces pass. A second argument replaces the refused set, so ':' passes against "xyz" while
// 'x' is refused. A blank second argument does not let ':' through.
TEST_F(NamesAndHistory, FilterNameChar) {
  for (const QChar refused : ForbiddenNameChars) EXPECT_TRUE(FilterNameChar(refused).isNull());
  EXPECT_EQ(ForbiddenNameChars.size(), 16);
  for (const QChar kept : QStringLiteral("a?<>|é ")) EXPECT_EQ(FilterNameChar(kept), kept);
  EXPECT_TRUE(FilterNameChar(u'x', "xyz").isNull());
  EXPECT_EQ(FilterNameChar(u':', "xyz"), u':');
  EXPECT_TRUE(FilterNameChar(u':', "   ").isNull());
}

// The last folder is replaced by the new name with its forbidden characters removed, so "Im:ages"
// becomes "Images", and the result ends with "/". A name left empty after filtering keeps the old
// path, and an empty path gives "".
TEST_F(NamesAndHistory, RenameLastFolder) {
  EXPECT_EQ(RenameLastFolder("/data/Photos/", "Images"), "/data/Images/");
  EXPECT_EQ(RenameLastFolder("/data/Photos", "Im:ages"), "/data/Images/");
  EXPECT_EQ(RenameLastFolder("/data/Photos/", "::"), "/data/Photos/");
  EXPECT_EQ(RenameLastFolder("", "Images"), "");
}

// A missing history file empties the list. The file in DatasDir is read line by line, blank lines
// and missing folders are skipped, and reading stops at 31 entries. With h0 to h39 and "gone/"
// after h3, list[4] is still h4 and the last entry is h30.
TEST_F(NamesAndHistory, FolderHistoryKeepsExistingFoldersUpTo31) {
  QStringList list{"stale"};
  LoadFolderHistory("WorkDir", list);
  EXPECT_TRUE(list.isEmpty());

  QString text;
  for (int i = 0; i < 40; ++i) {
    text += mkdir(QStringLiteral("h%1").arg(i).toStdString()) + "\r\n";
    if (i == 3) text += path("gone/") + "\r\n\r\n";
  }
  QFile file(DatasDir + "WorkDir.Txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
  file.close();
  LoadFolderHistory("WorkDir", list);
  ASSERT_EQ(list.size(), 31);
  EXPECT_EQ(list.first(), path("h0/"));
  EXPECT_EQ(list[4], path("h4/"));
  EXPECT_EQ(list.last(), path("h30/"));
}

// The modification time is rounded down to an even second, so 1700000003.9 gives 1700000002.
// UTIME_OMIT leaves the access time as it is. A mask is matched ignoring case ("dat*.TXT" finds
// dated.txt), and no match gives an invalid QDateTime.
TEST_F(NamesAndHistory, FileDateInTwoSecondSteps) {
  const QString file = write("dated.txt", "x");
  const struct timespec times[2] = {{0, UTIME_OMIT}, {1700000003, 900000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, s(file).c_str(), times, 0), 0);
  const QDateTime expected = QDateTime::fromSecsSinceEpoch(1700000002);
  EXPECT_EQ(GetFileDate(file), expected);
  EXPECT_EQ(GetFileDate(path("dat*.TXT")), expected);
  EXPECT_FALSE(GetFileDate(path("missing.txt")).isValid());
  EXPECT_FALSE(GetFileDate(path("*.none")).isValid());
}

// With no Install folder, MergeInstallFolder returns false. Otherwise .lng and .dll files go to
// ProgramDir, .chm files to HelpDir and .Rtf files to RtfDir, replacing older copies. The Install
// folder is then deleted outright rather than sent to the trash.
TEST_F(NamesAndHistory, InstallFolderIsMergedAndRemoved) {
  EXPECT_FALSE(MergeInstallFolder());
  const QString install = ProgramDir + "Install/";
  ASSERT_TRUE(CreateFolder(install + "sub"));
  for (const char* name : {"Brelune.Eng.lng", "Kova.chm", "Lisez-moi.Rtf", "extra.dll", "other.txt"}) {
    QFile file(install + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("new");
  }
  QFile old(ProgramDir + "Brelune.Eng.lng");
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("old");
  old.close();

  EXPECT_TRUE(MergeInstallFolder());
  EXPECT_EQ(contentOf(ProgramDir + "Brelune.Eng.lng"), "new");
  EXPECT_EQ(contentOf(ProgramDir + "extra.dll"), "new");
  EXPECT_EQ(contentOf(HelpDir + "Kova.chm"), "new");
  EXPECT_EQ(contentOf(RtfDir + "Lisez-moi.Rtf"), "new");
  EXPECT_FALSE(exists(install));
  EXPECT_FALSE(trashedNames().contains("Install"));

  QFile hint(ProgramDir + "SaveDir.Txt");
  ASSERT_TRUE(hint.open(QIODevice::WriteOnly));
  hint.write("ENG\n");
  hint.close();
  // RemoveInstallHint deletes SaveDir.Txt from the program folder.
  RemoveInstallHint();
  EXPECT_FALSE(exists(ProgramDir + "SaveDir.Txt"));
}

}  // namespace
}  // namespace brelune::test
