// GetDirState and CheckFileName: the write tests and the folder rules.
#include "common/DirState.h"
#include "common/Folders.h"
#include "common/NameCheck.h"
#include "common/PathTools.h"
#include "platform/DriveTypes.h"
#include "platform/WriteProbe.h"

#include "CommonFixture.h"

#include <QDir>
#include <QFile>

namespace brelune::test {
namespace {

using DirState = CommonTest;

// Hidden entries count too, so a leftover probe file of any name would show.
QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// Checks the three flags of a state in one call, in the order Writable, Usable, Checked.
void expectState(const TDirState& state, bool writable, bool usable, bool checked) {
  EXPECT_EQ(state.Writable, writable);
  EXPECT_EQ(state.Usable, usable);
  EXPECT_EQ(state.Checked, checked);
}

TEST_F(DirState, OrdinaryFolderIsUsableAndLeavesNothingBehind) {
  const QString folder = mkdir("Sauvegardes");
  expectState(GetDirState(folder), true, true, true);
  // A path to a file not yet made gives the same state as its folder.
  expectState(GetDirState(RemoveBackslash(folder) + "/file-to-be.txt"), true, true, true);
  EXPECT_TRUE(entriesOf(folder).isEmpty());
  // A missing folder and an empty path are not checked at all, so every flag is false.
  expectState(GetDirState(path("missing/")), false, false, false);
  expectState(GetDirState(""), false, false, false);
}

TEST_F(DirState, RootIsWritableButNotUsable) {
  QString probed;
  // The fake probe records the name it was given and reports success.
  platform::setWriteProbe([&](const QString& file, const QByteArray&) {
    probed = file;  // nothing is written at the machine's root
    return true;
  });
  // The root can be written but is not offered for use, and the probe name starts with
  // /GetDirState-.
  expectState(GetDirState("/"), true, false, true);
  EXPECT_TRUE(probed.startsWith("/GetDirState-"));
  platform::setWriteProbe(nullptr);

  const QString mounted = mkdir("usb");
  // Any folder under usb now reports usb as its mount point, so usb itself is treated as a root
  // while its subfolder is usable.
  platform::setDriveInfoSource([mounted](const QString& folder) {
    return platform::DriveInfo{platform::DriveType::Fixed,
                               folder.startsWith(mounted) ? mounted : QStringLiteral("/"), {}};
  });
  expectState(GetDirState(mounted), true, false, true);
  expectState(GetDirState(mkdir("usb/Data")), true, true, true);
}

TEST_F(DirState, ProtectedAndProgramFolders) {
  const QString documents = qEnvironmentVariable("HOME") + "/Documents/";
  ASSERT_TRUE(CreateFolder(documents + "Projets"));
  // Documents itself is not usable, but a folder inside it is.
  expectState(GetDirState(documents), true, false, true);
  expectState(GetDirState(documents + "Projets"), true, true, true);
  // Program folders count as not writable, and so does a folder made inside ProgramDir.
  expectState(GetDirState(ProgramDir), false, false, true);
  expectState(GetDirState(DatasDir), false, false, true);
  ASSERT_TRUE(CreateFolder(ProgramDir + "Exports"));
  expectState(GetDirState(ProgramDir + "Exports/"), false, false, true);
}

TEST_F(DirState, RefusedWriteIsRememberedForTheRun) {
  const QString folder = mkdir("readonly");
  int probes = 0;
  platform::setWriteProbe([&](const QString&, const QByteArray&) {
    ++probes;
    return false;
  });
  expectState(GetDirState(folder), false, false, true);
  // The refused folder is recorded in UnwritableDirs with a trailing comma.
  EXPECT_TRUE(UnwritableDirs.contains(folder + ","));
  // The second call finds it there: no new probe runs, and Checked is false.
  expectState(GetDirState(folder), false, false, false);
  EXPECT_EQ(probes, 1);
  // Another folder on Linux, even if the names differ only in case.
  const QString other = mkdir("READONLY");
  platform::setWriteProbe(nullptr);
  // With the real probe back, READONLY is probed afresh and passes.
  expectState(GetDirState(other), true, true, true);
}

// The write tests use names no user file can have: a user's GetDirState.txt
// or a file named like the typed name stays as it was.
TEST_F(DirState, Mend8_TestFilesNeverTouchUserFiles) {
  const QString folder = mkdir("user");
  write("user/GetDirState.txt", "precious");
  expectState(GetDirState(folder), true, true, true);
  EXPECT_EQ(contentOf(folder + "GetDirState.txt"), "precious");
  EXPECT_EQ(entriesOf(folder), QStringList{"GetDirState.txt"});

  QFile mine(WritableProgramDir + "Projet2024.Txt");
  ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
  mine.write("mine");
  mine.close();
  // The listing taken before CheckFileName must match the one after, so no stray file may remain.
  const QStringList before = entriesOf(WritableProgramDir);
  EXPECT_EQ(CheckFileName("Projet:2024"), "Projet2024");
  EXPECT_EQ(contentOf(WritableProgramDir + "Projet2024.Txt"), "mine");
  EXPECT_EQ(entriesOf(WritableProgramDir), before);
}

TEST_F(DirState, CheckFileNameCleansOrRefuses) {
  const struct {
    QString name, expected;
  } cases[] = {
      {"Projet:2024", "Projet2024"},
      {QStringLiteral(":;¨°^\\/*\"+`,=%@'"), ""},
      {"   ", ""},
      {"Nom   ", "Nom"},
      {"  Nom", "  Nom"},
      {"..", ""},
      // Refused whole: "?" would act as a wildcard, and "<", ">", "|" cannot
      // be written on other systems.
      {"a?b<c>|d", ""},
      {"Doc?", ""},
      {"Docs <2024>", ""},
      {"A|B", ""},
      {QString(300, u'x'), ""},  // longer than a file name may be
      {QStringLiteral("Été 2024"), QStringLiteral("Été 2024")},
  };
  // The name is printed on failure, since several cases expect the same empty result.
  for (const auto& c : cases) EXPECT_EQ(CheckFileName(c.name), c.expected) << s(c.name);
}

}  // namespace
}  // namespace brelune::test
