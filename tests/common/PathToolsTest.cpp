// Path helpers with Linux paths: trailing "/", folder and name parts, and the
// "same place" tests.
#include "common/Folders.h"
#include "common/PathTools.h"
#include "platform/DriveTypes.h"

#include "CommonFixture.h"

#include <unistd.h>

namespace brelune::test {
namespace {

using PathTools = CommonTest;

// AddBackslash appends "/" only to non-blank text without one, so "   " and "" stay as they are.
// RemoveBackslash strips every trailing "/" and gives "" for blank text or slashes only.
// FileNameNoExt takes the text after the last "/", trims it and drops the last extension, so
// "a.txt.txt" gives "a.txt" and " rapport .doc  " gives "rapport". A trailing "/" gives "".
TEST_F(PathTools, PureTextCases) {
  struct Case {
    QString input, addBackslash, removeBackslash, fileNameNoExt;
  };
  const Case cases[] = {
      {"   ", "   ", "", ""},
      {"", "", "", ""},
      {"/nowhere/A", "/nowhere/A/", "/nowhere/A", "A"},
      {"/nowhere/A/", "/nowhere/A/", "/nowhere/A", ""},
      {"/nowhere/Data//", "/nowhere/Data//", "/nowhere/Data", ""},
      {"/", "/", "", ""},
      {"///", "///", "", ""},
      {"/nowhere/a.txt.txt", "/nowhere/a.txt.txt/", "/nowhere/a.txt.txt", "a.txt"},
      {"/nowhere/ rapport .doc  ", "/nowhere/ rapport .doc  /", "/nowhere/ rapport .doc  ", "rapport"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(s(c.input));
    EXPECT_EQ(AddBackslash(c.input), c.addBackslash);
    EXPECT_EQ(RemoveBackslash(c.input), c.removeBackslash);
    EXPECT_EQ(FileNameNoExt(c.input), c.fileNameNoExt);
  }
}

// These helpers check the disk. An existing file yields its parent folder, and an existing folder
// stays a folder even with a dot in its name. For missing paths, an extension marks a file name,
// and a name without one is taken as a folder.
TEST_F(PathTools, FolderAndNamePartsLookAtTheDisk) {
  const QString file = write("A/B/f.txt", "x");
  const QString dottedFolder = mkdir("A/B/dir.d");
  const QString base = path("");
  // Existing file: its folder and its name.
  EXPECT_EQ(ExtractFolder(file), base + "A/B/");
  EXPECT_EQ(ExtractNamePart(file), "f.txt");
  // On an existing file, RemoveBackslash also reduces the path to the file's folder, and
  // LastFolderName gives that folder's name.
  EXPECT_EQ(RemoveBackslash(file), base + "A/B");
  EXPECT_EQ(LastFolderName(file), "B");
  // Existing folder with a dot: a folder all the same.
  EXPECT_EQ(ExtractFolder(RemoveBackslash(dottedFolder)), dottedFolder);
  EXPECT_EQ(ExtractNamePart(dottedFolder), "");
  // Missing paths: an extension means a file name.
  EXPECT_EQ(ExtractFolder(base + "Backup.old"), base);
  EXPECT_EQ(ExtractFolder(base + "Backup"), base + "Backup/");
  EXPECT_EQ(ExtractNamePart(base + "Backup.old"), "Backup.old");
  EXPECT_EQ(ExtractNamePart(base + "Makefile"), "");
  EXPECT_EQ(ExtractFolder("  "), "");
  // "/" and "" have no last folder name.
  EXPECT_EQ(LastFolderName("/"), "");
  EXPECT_EQ(LastFolderName(""), "");
}

// IsInFolder compares case-sensitively, and a folder counts as inside itself. A blank path on
// either side gives false.
TEST_F(PathTools, InFolderAndSameFolderCompareExactly) {
  const QString data = mkdir("Data");
  EXPECT_TRUE(IsInFolder(data, data + "sub/x.txt"));
  EXPECT_TRUE(IsInFolder(data, data));
  // Both sides end with "/" after ExtractFolder, so a longer sibling name is outside.
  EXPECT_FALSE(IsInFolder(RemoveBackslash(data), RemoveBackslash(data) + "base/"));
  EXPECT_FALSE(IsInFolder(data, path("data/sub/x.txt")));  // another folder on Linux
  EXPECT_FALSE(IsInFolder("", data));
  EXPECT_FALSE(IsInFolder(data, " "));

  // SameFolder needs the first folder to exist and compares the resolved folders. A symlink
  // therefore matches its target, while a name that differs only in case does not.
  EXPECT_TRUE(SameFolder(data, RemoveBackslash(data)));
  EXPECT_FALSE(SameFolder(path("missing/"), path("missing/")));  // the first must exist
  EXPECT_FALSE(SameFolder(data, path("data/")));
  ASSERT_EQ(::symlink(s(RemoveBackslash(data)).c_str(), s(path("link")).c_str()), 0);
  EXPECT_TRUE(SameFolder(path("link"), data));  // another spelling of the same folder
}

// "/" is root level, and so is any folder that the drive source reports as its own mount point;
// folders below a mount point are not.
TEST_F(PathTools, RootLevelIsSlashOrAMountPoint) {
  EXPECT_TRUE(IsRootLevel("/"));
  EXPECT_FALSE(IsRootLevel(mkdir("Data")));
  const QString mounted = mkdir("usb");
  platform::setDriveInfoSource([mounted](const QString& folder) {
    return platform::DriveInfo{platform::DriveType::Removable,
                               folder.startsWith(mounted) ? mounted : QStringLiteral("/"), {}};
  });
  EXPECT_TRUE(IsRootLevel(mounted));
  EXPECT_FALSE(IsRootLevel(mkdir("usb/Data")));
  // A folder one level below "/" is a drive root only when something is
  // mounted there.
  const QString topLevel = path("/").left(path("/").indexOf(u'/', 1) + 1);
  EXPECT_EQ(IsRootLevel(topLevel), topLevel.startsWith(mounted));
}

// Everything under ProgramDir counts except ProgramDesktopDir. A sibling whose name merely starts
// the same way, such as "program2/", is outside.
TEST_F(PathTools, ProgramFolderButNotItsDesktop) {
  EXPECT_TRUE(IsInProgramDir(DatasDir));
  EXPECT_TRUE(IsInProgramDir(ProgramDir));
  EXPECT_TRUE(IsInProgramDir(ProgramDir + "Datas/Sauvegardes.txt"));
  EXPECT_FALSE(IsInProgramDir(ProgramDesktopDir));
  EXPECT_FALSE(IsInProgramDir(RemoveBackslash(ProgramDir) + "2/"));
  EXPECT_FALSE(IsInProgramDir(mkdir("elsewhere")));
  EXPECT_FALSE(IsDevMachine());
}

// A folder is local only on a Fixed drive, or on a Network drive whose host is this computer's
// name, in any case. A missing folder is never local.
TEST_F(PathTools, LocalFolderByDriveType) {
  const QString folder = mkdir("here");
  const struct {
    platform::DriveType type;
    QString host;
    bool local;
  } cases[] = {
      {platform::DriveType::Fixed, {}, true},
      {platform::DriveType::Removable, {}, false},
      {platform::DriveType::Optical, {}, false},
      {platform::DriveType::Ram, {}, false},
      {platform::DriveType::Unknown, {}, false},
      {platform::DriveType::Network, "fileserver", false},
      {platform::DriveType::Network, ComputerName.toUpper(), true},
  };
  for (const auto& c : cases) {
    platform::setDriveInfoSource([&c](const QString&) {
      return platform::DriveInfo{c.type, QStringLiteral("/"), c.host};
    });
    EXPECT_EQ(IsLocalFolder(folder), c.local) << int(c.type) << " " << s(c.host);
  }
  EXPECT_FALSE(IsLocalFolder(path("missing/")));
}

// FileExists accepts "*" and "?" masks, matched ignoring case, and counts only files, so a folder
// named folder.lng does not count. CreateFolder makes every missing parent, returns true for the
// existing "/", and fails when a part of the path is a file.
TEST_F(PathTools, ExistenceWithMasksAndFolderCreation) {
  write("Install/Brelune.Eng.lng", "x");
  mkdir("Install/folder.lng");
  EXPECT_TRUE(FileExists(path("Install/*.Lng")));
  EXPECT_TRUE(FileExists(path("Install/Brelune.???.LNG")));
  EXPECT_FALSE(FileExists(path("Install/*.chm")));
  EXPECT_FALSE(FileExists(path("Install/folder.lng")));
  EXPECT_TRUE(DirExists(path("Install/folder.lng")));
  EXPECT_FALSE(DirExists(""));
  EXPECT_TRUE(CreateFolder(path("a/b/c/")));
  EXPECT_TRUE(DirExists(path("a/b/c")));
  EXPECT_TRUE(CreateFolder("/"));
  EXPECT_FALSE(CreateFolder(write("file", "x") + "/sub/"));
}

}  // namespace
}  // namespace brelune::test
