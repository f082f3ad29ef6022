// Copy, move, rename and delete: destinations, collisions, the undo rule
// (our trash, in the sandbox), and exact names on a case-sensitive system.
#include "common/CopyNames.h"
#include "common/FileOperations.h"
#include "common/Folders.h"
#include "common/PathTools.h"

#include "CommonFixture.h"

#include <QFile>

#include <functional>

#include <unistd.h>

namespace brelune::test {
namespace {

using FileOperations = CommonTest;

// Looks for an exact name among the entries of the trash.
bool inTrash(const QString& name) { return trashedNames().contains(name); }

TEST_F(FileOperations, CopyIntoExistingFolderReplacesWithoutAsking) {
  const QString source = write("A/copyreplace.txt", "new");
  write("B/copyreplace.txt", "old");
  TFileOpeResult res;
  // B exists as a folder, so the file goes inside it, and res.Path names that folder with a
  // trailing slash.
  FileOpeCopy(source, path("B"), false, false, false, res);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(res.Path, path("B/"));
  // The old content is replaced in place, and the source stays because this is a copy.
  EXPECT_EQ(contentOf(path("B/copyreplace.txt")), "new");
  EXPECT_TRUE(exists(source));
}

TEST_F(FileOperations, MoveIntoExistingFolderTrashesTheOlderFile) {
  const QString source = write("A/movetrash.txt", "new");
  write("B/movetrash.txt", "old");
  TFileOpeResult res;
  // A move reports the file's full path rather than the folder, and the older file it replaces
  // goes to the trash.
  FileOpeMove(source, path("B/"), false, false, false, res);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(res.Path, path("B/movetrash.txt"));
  EXPECT_EQ(contentOf(res.Path), "new");
  EXPECT_FALSE(exists(source));
  EXPECT_TRUE(inTrash("movetrash.txt"));
}

TEST_F(FileOperations, MissingDestinationWithoutExtensionIsAFolder) {
  const QString source = write("A/Makefile", "all:\n");
  TFileOpeResult res;
  // B/Makefile does not exist and has no extension, so it is created as a folder and the file
  // lands at B/Makefile/Makefile.
  FileOpeCopy(source, path("B/Makefile"), false, false, false, res);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(res.Path, path("B/Makefile/"));
  EXPECT_EQ(contentOf(path("B/Makefile/Makefile")), "all:\n");
}

TEST_F(FileOperations, CopyOntoItselfNeedsKeepBoth) {
  const QString source = write("A/Rapport.doc", "r");
  TFileOpeResult res;
  // Copying a file onto itself without keep-both does nothing and clears res.Path.
  FileOpeCopy(source, source, false, false, false, res);
  EXPECT_FALSE(res.Done);
  EXPECT_TRUE(res.Path.isEmpty());
  FileOpeCopy(source, path("A/"), false, false, false, res);  // the folder: the same file
  EXPECT_FALSE(res.Done);
  // A hard link is a second name of the same file, so copying through it is refused too and the
  // content stays.
  ASSERT_EQ(::link(s(source).c_str(), s(path("A/alias.doc")).c_str()), 0);
  FileOpeCopy(path("A/alias.doc"), source, false, false, false, res);
  EXPECT_FALSE(res.Done);
  EXPECT_EQ(contentOf(source), "r");

  // With keep-both, the copy gets " - Copie" before the extension.
  FileOpeCopy(source, source, true, false, false, res);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(res.Path, path("A/Rapport - Copie.doc"));
  EXPECT_EQ(contentOf(res.Path), "r");
}

// Photo.JPG and photo.jpg are two files on Linux: copying one onto the other
// is a real copy, not "the same file".
TEST_F(FileOperations, Mend6_OtherCaseIsAnotherFile) {
  const QString source = write("A/Photo.JPG", "jpeg");
  TFileOpeResult res;
  // The destination gets a lower-case extension, so photo.JPG becomes photo.jpg.
  FileOpeCopy(source, path("A/photo.JPG"), false, false, false, res);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(res.Path, path("A/photo.jpg"));
  EXPECT_TRUE(exists(source));
  EXPECT_EQ(contentOf(path("A/photo.jpg")), "jpeg");

  QString dest = path("A/PHOTO.JPG");
  // A rename to another case is a real rename; dest is updated in place with its extension
  // lower-cased.
  EXPECT_TRUE(FileOpeRename(source, dest, false, false, false));
  EXPECT_EQ(dest, path("A/PHOTO.jpg"));
}

TEST_F(FileOperations, UniqueCopyNames) {
  // A free name is returned unchanged apart from the lower-cased extension.
  EXPECT_EQ(UniqueCopyName(path("none.DOC")), path("none.doc"));
  const QString second = write("rapport - Copie (2).doc", "2");
  // A name ending in " - Copie (2)" restarts from the base, and " - Copie" is free, so it is
  // taken.
  EXPECT_EQ(UniqueCopyName(second), path("rapport - Copie.doc"));
  write("rapport - Copie.doc", "1");
  // " - Copie" is taken and (2) is the source itself, so the result is (3).
  EXPECT_EQ(UniqueCopyName(second), path("rapport - Copie (3).doc"));
  // The lower-case name the copy would get counts as taken too.
  const QString photo = write("Photo.JPG", "p");
  write("Photo - Copie.jpg", "c");
  EXPECT_EQ(UniqueCopyName(photo), path("Photo - Copie (2).jpg"));
}

TEST_F(FileOperations, NormalizeExtLowerCasesRealExtensions) {
  const struct {
    const char *input, *expected;
  } cases[] = {
      {"/d/Photo.JPG", "/d/Photo.jpg"}, {"/d/a.B", "/d/a.b"},   {"/d/a.", "/d/a."},
      {"/d/Makefile", "/d/Makefile"},   {"/d/My.Dir/", "/d/My.Dir/"},
      {"/D.X/archive.TAR.GZ", "/D.X/archive.TAR.gz"},
  };
  // Only the text after the last dot of the last name changes: a dot in a folder name or a
  // trailing slash leaves the path alone, and TAR.GZ becomes TAR.gz.
  for (const auto& c : cases) EXPECT_EQ(NormalizeExt(c.input), c.expected) << c.input;
}

TEST_F(FileOperations, RenameFilesAndFolders) {
  const QString a = write("R/a.txt", "a");
  write("R/b.txt", "b");
  QString dest = path("R/b.txt");
  // Renaming onto a taken name with keep-both gives the copy name and writes it back into dest.
  EXPECT_TRUE(FileOpeRename(a, dest, true, false, false));
  EXPECT_EQ(dest, path("R/b - Copie.txt"));
  EXPECT_EQ(contentOf(dest), "a");

  dest = path("R/b.txt");
  // Without keep-both, the existing b.txt is trashed and replaced.
  EXPECT_TRUE(FileOpeRename(path("R/b - Copie.txt"), dest, false, false, false));
  EXPECT_EQ(contentOf(path("R/b.txt")), "a");
  EXPECT_TRUE(inTrash("b.txt"));

  dest = path("R/b.txt");
  // Renaming a file onto its own name returns false.
  EXPECT_FALSE(FileOpeRename(path("R/b.txt"), dest, false, false, false));
  dest = path("R/x.txt");
  // A source path containing * fails even though R holds .txt files.
  EXPECT_FALSE(FileOpeRename(path("R/*.txt"), dest, false, false, false));

  mkdir("R/old");
  mkdir("R/taken");
  dest = path("R/new/");
  // A folder rename keeps the trailing slash in dest.
  EXPECT_TRUE(FileOpeRename(path("R/old/"), dest, false, false, false));
  EXPECT_TRUE(DirExists(path("R/new")));
  EXPECT_EQ(dest, path("R/new/"));
  dest = path("R/taken");
  // A folder cannot be renamed onto an existing folder, and a missing file cannot be renamed.
  EXPECT_FALSE(FileOpeRename(path("R/new"), dest, false, false, false));
  dest = path("R/y.txt");
  EXPECT_FALSE(FileOpeRename(path("R/missing.txt"), dest, false, false, false));
}

TEST_F(FileOperations, DeleteFollowsTheUndoRule) {
  // User files go to the trash unless noUndo is set; files directly in TempWorkDir or in
  // ProgramDir, and GetDirState.txt, go for good unless undo is set; a file in a TempWorkDir
  // subfolder is trashed.
  const struct {
    QString file;
    bool undo, noUndo, trashed;
  } cases[] = {
      {write("D/user-file.txt", "x"), false, false, true},
      {write("D/user-noundo.txt", "x"), false, true, false},
      {TempWorkDir + "temp-direct.txt", false, false, false},
      {TempWorkDir + "sub/temp-sub.txt", false, false, true},
      {ProgramDir + "program-file.txt", false, false, false},
      {ProgramDir + "program-undo.txt", true, false, true},
      {write("D/GetDirState.txt", "x"), false, false, false},
      {write("E/GetDirState.txt", "x"), true, false, true},
  };
  for (const auto& c : cases) {
    // Files under TempWorkDir and ProgramDir are not made by write, so each case makes its folder
    // and file here.
    CreateFolder(ExtractFolder(c.file));
    QFile file(c.file);
    ASSERT_TRUE(file.exists() || (file.open(QIODevice::WriteOnly) && file.write("x") == 1));
    file.close();
    const QString name = c.file.mid(c.file.lastIndexOf(u'/') + 1);
    // Trash entries are counted by substring, using the name minus its last four characters, so
    // user-file.txt is counted as user-file.
    const qsizetype before = trashedNames().filter(name.left(name.size() - 4)).size();
    EXPECT_TRUE(FileOpeDelete(c.file, c.undo, c.noUndo)) << s(c.file);
    EXPECT_FALSE(exists(c.file)) << s(c.file);
    EXPECT_EQ(trashedNames().filter(name.left(name.size() - 4)).size(), before + (c.trashed ? 1 : 0))
        << s(c.file);
  }
  // An empty path or a missing file is a failure rather than a no-op.
  EXPECT_FALSE(FileOpeDelete("", false, false));
  EXPECT_FALSE(FileOpeDelete(path("D/missing.txt"), false, false));
  EXPECT_TRUE(UseUndo("/", false, true));
  EXPECT_TRUE(UseUndo("", false, true));
}

TEST_F(FileOperations, DeleteMaskAndFolders) {
  write("M/a.tmp", "a");
  write("M/b.TMP", "b");
  write("M/keep.txt", "k");
  // The Mask form matches regardless of case, so *.tmp removes b.TMP too.
  EXPECT_TRUE(FileOpeDelete(path("M/*.tmp"), false, true, TPathForm::Mask));
  EXPECT_FALSE(exists(path("M/a.tmp")));
  EXPECT_FALSE(exists(path("M/b.TMP")));
  EXPECT_TRUE(exists(path("M/keep.txt")));

  write("Tree-to-trash/sub/x.txt", "x");
  // Without noUndo, the whole tree goes to the trash; with noUndo, nothing reaches the trash.
  EXPECT_TRUE(FileOpeDeleteFolder(path("Tree-to-trash/"), false, false));
  EXPECT_FALSE(exists(path("Tree-to-trash")));
  EXPECT_TRUE(inTrash("Tree-to-trash"));
  write("Tree-for-good/x.txt", "x");
  EXPECT_TRUE(FileOpeDeleteFolder(path("Tree-for-good"), false, true));
  EXPECT_FALSE(exists(path("Tree-for-good")));
  EXPECT_FALSE(inTrash("Tree-for-good"));
  // An empty path, the root and a run of slashes are all refused.
  EXPECT_FALSE(FileOpeDeleteFolder("", false, false));
  EXPECT_FALSE(FileOpeDeleteFolder("/", false, false));
  EXPECT_FALSE(FileOpeDeleteFolder("///", false, true));
}

TEST_F(FileOperations, MaskCopyKeepsNamesAndKeepBothRenames) {
  write("S/one.TXT", "1");
  write("S/two.txt", "2");
  write("S/skip.doc", "d");
  TFileOpeResult res;
  // With a mask, the destination's last name is dropped and the files keep their own names in T/.
  FileOpeCopy(path("S/*.txt"), path("T/ignored.name"), false, false, false, res, TPathForm::Mask);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(res.Path, path("T/"));
  EXPECT_EQ(contentOf(path("T/one.TXT")), "1");
  EXPECT_EQ(contentOf(path("T/two.txt")), "2");
  EXPECT_FALSE(exists(path("T/skip.doc")));

  // With two.txt already in T, keep-both gives two - Copie.txt.
  FileOpeCopy(path("S/two.*"), path("T/"), true, false, false, res, TPathForm::Mask);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(contentOf(path("T/two - Copie.txt")), "2");
}

TEST_F(FileOperations, FolderCopiesAndMoves) {
  write("F/sub/x.txt", "x");
  TFileOpeResult res;
  // A missing destination for a folder is created, and the folder's content is copied into it.
  FileOpeCopy(path("F/"), path("G/copy"), false, false, false, res);
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(res.Path, path("G/copy/"));
  EXPECT_EQ(contentOf(path("G/copy/sub/x.txt")), "x");

  FileOpeCopy(path("F"), path("G/copy"), false, false, false, res);  // exists: goes inside
  EXPECT_TRUE(res.Done);
  EXPECT_EQ(contentOf(path("G/copy/F/sub/x.txt")), "x");

  // Copying a folder into its own subtree is refused and creates nothing.
  FileOpeCopy(path("F"), path("F/sub/inside"), false, false, false, res);
  EXPECT_FALSE(res.Done);
  EXPECT_FALSE(exists(path("F/sub/inside")));

  // The move removes the source folder and creates H/moved.
  FileOpeMove(path("F"), path("H/moved"), false, false, false, res);
  EXPECT_TRUE(res.Done);
  EXPECT_FALSE(exists(path("F")));
  EXPECT_EQ(contentOf(path("H/moved/sub/x.txt")), "x");

  // A missing source fails.
  FileOpeCopy(path("nothing"), path("H/"), false, false, false, res);
  EXPECT_FALSE(res.Done);
}

// "?" and "*" are legal name characters: each operation on "Doc?" acts on
// that exact entry and never on its neighbours "Docs" and "DocX".
TEST_F(FileOperations, NamesWithWildcardCharactersAreExact) {
  const struct {
    const char* what;
    std::function<bool()> run;
    bool docQKept;  // "Doc?" still there afterwards
  } cases[] = {
      {"delete file", [this] { return FileOpeDelete(path("W/Doc?.zip"), false, true); },
       false},
      {"delete folder",
       [this] { return FileOpeDeleteFolder(path("W/Doc?/"), false, true); }, false},
      {"rename folder",
       [this] {
         QString dest = path("W/Doc?X");
         return FileOpeRename(path("W/Doc?"), dest, true, false, true);
       },
       false},
      {"copy file",
       [this] {
         TFileOpeResult res;
         FileOpeCopy(path("W/Doc?.zip"), path("Out/"), false, false, true, res);
         return res.Done && exists(path("Out/Doc?.zip")) && !exists(path("Out/Docs.zip"));
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from the same six entries, rewritten each time with their own path as
    // content, so any change shows.
    for (const char* name : {"W/Doc?.zip", "W/Docs.zip", "W/DocX.zip", "W/Doc?/a.txt",
                             "W/Docs/a.txt", "W/DocX/a.txt"})
      write(name, name);
    EXPECT_TRUE(c.run());
    // The neighbours' unchanged contents show that none of them was matched through the ?
    // character.
    for (const char* neighbour : {"W/Docs.zip", "W/DocX.zip", "W/Docs/a.txt", "W/DocX/a.txt"})
      EXPECT_EQ(contentOf(path(neighbour)), neighbour) << neighbour;
    if (c.docQKept) {
      EXPECT_TRUE(exists(path("W/Doc?.zip")));
    }
    // No neighbour file went to the trash either.
    EXPECT_FALSE(inTrash("Docs.zip"));
  }
  // Nothing of that name: the neighbours are not taken as matches.
  EXPECT_FALSE(FileOpeDelete(path("W/Doc?.txt"), false, true));
}

TEST_F(FileOperations, MaskFormStillSelectsEveryMatch) {
  write("M/a.Lng", "a");
  write("M/b.lng", "b");
  write("M/c.txt", "c");
  TFileOpeResult res;
  // In Mask form, *.Lng picks both a.Lng and b.lng and leaves c.txt.
  FileOpeMove(path("M/*.Lng"), path("Into/"), false, false, true, res, TPathForm::Mask);
  EXPECT_TRUE(res.Done);
  EXPECT_TRUE(exists(path("Into/a.Lng")));
  EXPECT_TRUE(exists(path("Into/b.lng")));
  EXPECT_TRUE(exists(path("M/c.txt")));
  EXPECT_TRUE(FileOpeDelete(path("M/*.txt"), false, true, TPathForm::Mask));
  EXPECT_FALSE(exists(path("M/c.txt")));
}

// A copy or a move never deletes a folder to put a file in its place, nor a
// file to put a folder.
TEST_F(FileOperations, OtherTypeAtTheDestinationIsNeverDestroyed) {
  write("S/report", "new file");
  write("D/report/inside.txt", "kept");
  write("S/photos/p.jpg", "new");
  write("D/photos", "a file named like the folder");
  TFileOpeResult res;
  // D/report is a folder, so copying a file named report there is refused instead of replacing the
  // folder.
  FileOpeCopy(path("S/report"), path("D/"), false, false, true, res);
  EXPECT_FALSE(res.Done);
  // Moving or copying a folder onto a file of the same name fails too, through FileOpeShell as
  // well.
  EXPECT_FALSE(FileOpeShell(path("S/photos"), path("D/"), TFileOperation::Move, {}));
  EXPECT_FALSE(FileOpeShell(path("S/photos"), path("D/"), TFileOperation::Copy, {}));
  EXPECT_EQ(contentOf(path("D/report/inside.txt")), "kept");
  EXPECT_EQ(contentOf(path("D/photos")), "a file named like the folder");
  EXPECT_EQ(contentOf(path("S/report")), "new file");
  EXPECT_EQ(contentOf(path("S/photos/p.jpg")), "new");
  // A file moved where a folder of its name is goes inside that folder.
  FileOpeMove(path("S/report"), path("D/"), false, false, true, res);
  // The folder's own file is still there after the move.
  EXPECT_EQ(contentOf(path("D/report/inside.txt")), "kept");
}

}  // namespace
}  // namespace brelune::test
