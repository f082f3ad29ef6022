// InitFolders: the values, the protected list, and the move of the writable
// parts when the program folder cannot be written.
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/PathTools.h"

#include "CommonFixture.h"
#include "PrivilegeDrop.h"
#include "Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace brelune::test {
namespace {

using Folders = CommonTest;

TEST_F(Folders, ValuesEndWithOneSlash) {
  const QString program = q(sandboxRoot()) + "program/";
  EXPECT_EQ(ProgramDir, program);
  EXPECT_EQ(WritableProgramDir, program);
  EXPECT_EQ(DatasDir, program + "Datas/");
  EXPECT_EQ(HelpDir, program + "Help/");
  EXPECT_EQ(ActiveHelpDir, program + "Help/");
  EXPECT_EQ(RtfDir, program + "Rtf/");
  EXPECT_EQ(ProgramDesktopDir, program + "Desktop/");
  EXPECT_EQ(SystemTempDir, q(sandboxRoot()) + "tmp/");
  EXPECT_EQ(TempWorkDir, SystemTempDir + "_TMP-" + QString::number(::getuid()) + "/");
  EXPECT_EQ(DesktopDir, qEnvironmentVariable("HOME") + "/Desktop/");
  EXPECT_EQ(CommonDesktopDir, "");
  EXPECT_EQ(IniFileName, program + "Kova.Ini");
  EXPECT_TRUE(DirExists(DatasDir));
  EXPECT_TRUE(DirExists(TempWorkDir));
  EXPECT_FALSE(ComputerName.isEmpty());
  EXPECT_TRUE(DefaultWorkDir.isEmpty());
  EXPECT_EQ(CopySuffix, " - Copie");
  EXPECT_EQ(CopySuffixNumbered, QStringLiteral(" - Copie (§0)"));
  for (const QString* folder : {&ProgramDir, &DatasDir, &TempWorkDir, &DesktopDir, &MyPicturesDir,
                                &MyMusicDir, &MyDocumentsDir})
    EXPECT_TRUE(folder->endsWith(u'/') && !folder->endsWith(QStringLiteral("//"))) << s(*folder);

  InitFolders(QStringLiteral("Brelune"));
  EXPECT_EQ(TempWorkDir, SystemTempDir + "Brelune_TMP-" + QString::number(::getuid()) + "/");
}

// The work folder is private: an existing one is closed to others, and a
// link placed at its name (which could lead anywhere) is never used nor
// followed: a new folder with a unique name is made instead.
TEST_F(Folders, WorkFolderIsPrivateAndNeverALink) {
  InitFolders(QStringLiteral("Priv"));
  const QString expected = SystemTempDir + "Priv_TMP-" + QString::number(::getuid()) + "/";
  ASSERT_TRUE(QDir().mkpath(expected));
  QFile::setPermissions(expected, QFileDevice::Permissions(0x7777));
  ASSERT_TRUE(CreateWorkFolders());
  EXPECT_EQ(TempWorkDir, expected);
  struct stat folderStat {};
  ASSERT_EQ(::stat(s(expected).c_str(), &folderStat), 0);
  EXPECT_EQ(folderStat.st_mode & 07777, 0700u);

  InitFolders(QStringLiteral("Lien"));
  const QString planted = SystemTempDir + "Lien_TMP-" + QString::number(::getuid());
  const QString elsewhere = SystemTempDir + "elsewhere/";
  ASSERT_TRUE(QDir().mkpath(elsewhere));
  ASSERT_TRUE(QFile::link(elsewhere, planted));
  ASSERT_TRUE(CreateWorkFolders());
  EXPECT_NE(TempWorkDir, planted + "/");
  EXPECT_TRUE(TempWorkDir.startsWith(planted + "-")) << s(TempWorkDir);
  EXPECT_TRUE(QFileInfo(TempWorkDir).isDir() && !QFileInfo(RemoveBackslash(TempWorkDir)).isSymLink());
  EXPECT_TRUE(QFileInfo(planted).isSymLink());
}

TEST_F(Folders, ProtectedListHoldsExactlyTheListedFolders) {
  const QStringList protectedDirs = ProtectedDirs.split(u',');
  const QString home = qEnvironmentVariable("HOME") + "/";
  for (const QString& folder :
       {ProgramDir, DatasDir, HelpDir, ProgramDir + "Skins/", ProgramDir + "Cadres/", RtfDir,
        ProgramDesktopDir, QString("/"), QString("/home/"), QString("/usr/"), QString("/etc/"),
        SystemTempDir, home, home + "Documents/", home + "Desktop/", MyPicturesDir,
        qEnvironmentVariable("XDG_DATA_HOME") + "/"})
    EXPECT_TRUE(protectedDirs.contains(folder)) << s(folder);
  EXPECT_FALSE(protectedDirs.contains(home + "Documents/Projets/"));
  EXPECT_FALSE(protectedDirs.contains("/data/"));
  EXPECT_FALSE(ProtectedDirs.endsWith(u','));
}

TEST_F(Folders, EnvironmentNamesTheProgramFolder) {
  const QString other = mkdir("portable");
  setenv("BRELUNE_PROGRAM_DIR", s(RemoveBackslash(other)).c_str(), 1);
  InitFolders(QString());
  EXPECT_EQ(ProgramDir, other);
  EXPECT_EQ(DatasDir, other + "Datas/");
  setenv("BRELUNE_PROGRAM_DIR", (sandboxRoot() + "program").c_str(), 1);
}

// An installed program (a folder the user cannot write) keeps its writable
// parts in $XDG_DATA_HOME/Brelune/, and both folders count as the program's.
TEST_F(Folders, ReadOnlyProgramFolderMovesWritableParts) {
  if (::geteuid() == 0) {
    if (!canRunAsNobody()) GTEST_SKIP() << "needs setpriv to drop privileges";
    EXPECT_EQ(rerunTestAsNobody("Folders.ReadOnlyProgramFolderMovesWritableParts"), 0);
    return;
  }
  setenv("BRELUNE_PROGRAM_DIR", "/usr/share", 1);
  InitFolders(QString());
  const QString data = qEnvironmentVariable("XDG_DATA_HOME") + "/Brelune/";
  EXPECT_EQ(ProgramDir, "/usr/share/");
  EXPECT_EQ(WritableProgramDir, data);
  EXPECT_EQ(DatasDir, data + "Datas/");
  EXPECT_EQ(ActiveHelpDir, data + "Help/");
  EXPECT_EQ(HelpDir, "/usr/share/Help/");
  EXPECT_EQ(IniFileName.left(data.size()), data);
  EXPECT_TRUE(CreateWorkFolders());
  EXPECT_TRUE(IsInProgramDir(DatasDir));
  EXPECT_TRUE(IsInProgramDir("/usr/share/doc/"));
  EXPECT_TRUE(ProtectedDirs.split(u',').contains(data));
  setenv("BRELUNE_PROGRAM_DIR", (sandboxRoot() + "program").c_str(), 1);
}

// An installed program is known by its place (share/brelune/ beside its bin/
// folder), not by a write test: root can write /usr/bin and must still leave
// it alone. The same folder without share/brelune/ is a portable copy.
TEST_F(Folders, InstalledLayoutWritesNothingBesideTheExecutable) {
  const QString bin = mkdir("usr/bin");
  setenv("BRELUNE_PROGRAM_DIR", s(bin).c_str(), 1);
  InitFolders(QString());
  EXPECT_EQ(InstalledDataDir(), "");
  EXPECT_EQ(WritableProgramDir, bin);

  const QString share = mkdir("usr/share/brelune");
  const QString data = qEnvironmentVariable("XDG_DATA_HOME") + "/Brelune/";
  ASSERT_TRUE(OpenProgramFolders());
  EXPECT_EQ(ProgramDir, bin);
  EXPECT_EQ(InstalledDataDir(), share);
  EXPECT_EQ(WritableProgramDir, data);
  EXPECT_EQ(DatasDir, data + "Datas/");
  EXPECT_EQ(ActiveHelpDir, data + "Help/");
  EXPECT_EQ(IniFileName, data + "Kova.Ini");
  EXPECT_TRUE(DirExists(DatasDir));
  EXPECT_TRUE(QDir(bin).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
  setenv("BRELUNE_PROGRAM_DIR", (sandboxRoot() + "program").c_str(), 1);
}

}  // namespace
}  // namespace brelune::test
