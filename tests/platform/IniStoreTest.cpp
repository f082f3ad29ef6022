// The INI store: case-insensitive names, other lines kept, encodings, and the
// atomic replacement of the file.
#include "platform/IniStore.h"

#include "TempDir.h"

#include <QFile>
#include <QDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brelune::platform {
namespace {

using test::readFile;
using test::TempDir;

QString q(const std::string& path) { return QString::fromStdString(path); }

TEST(IniStore, MissingFileSectionOrKeyReadsNothing) {
  TempDir dir;
  // A missing file, section or key each give an empty optional.
  EXPECT_FALSE(readIniValue(q(dir / "none.ini"), "S", "K").has_value());
  const std::string file = dir.write("a.ini", "[S]\nK=v\n");
  EXPECT_FALSE(readIniValue(q(file), "Other", "K").has_value());
  EXPECT_FALSE(readIniValue(q(file), "S", "Other").has_value());
}

TEST(IniStore, NamesIgnoreCaseAndOtherLinesStay) {
  TempDir dir;
  const std::string file = dir.write("a.ini", "; comment\n[GENERAL]\nMAINLANG=NTV\n\n[PATHS]\nSOVEDIR=/x/\n");
  // Section and key lookups ignore case. A new key is added to the existing [PATHS] section.
  ASSERT_TRUE(writeIniValue(q(file), "Paths", "SovEdest", "/backups/"));
  EXPECT_EQ(readIniValue(q(file), "PATHS", "SOVEDEST").value(), "/backups/");
  EXPECT_EQ(readIniValue(q(file), "paths", "sovedir").value(), "/x/");
  EXPECT_EQ(readIniValue(q(file), "General", "MainLang").value(), "NTV");
  // This write updates the existing MAINLANG line and keeps its spelling. The comment line
  // survives.
  ASSERT_TRUE(writeIniValue(q(file), "general", "mainlang", "ENG"));
  EXPECT_EQ(readIniValue(q(file), "GENERAL", "MAINLANG").value(), "ENG");
  const std::string text = readFile(file);
  EXPECT_NE(text.find("; comment"), std::string::npos);
  EXPECT_EQ(text.find("mainlang"), std::string::npos) << "the stored key keeps its first spelling";
}

TEST(IniStore, CreatesFileAndSectionAndKeepsValuesOnOneLine) {
  TempDir dir;
  const QString file = q(dir / "new.ini");
  // The file and the section are created. A newline in the value is stored as a space so the value
  // stays on one line.
  ASSERT_TRUE(writeIniValue(file, "CONFIG", "Text", "line one\nline two"));
  EXPECT_EQ(readIniValue(file, "CONFIG", "Text").value(), "line one line two");
  ASSERT_TRUE(writeIniValue(file, "CONFIG", "Accents", "Réduire l'écran"));
  EXPECT_EQ(readIniValue(file, "CONFIG", "Accents").value(), "Réduire l'écran");
  // A write into a missing folder fails.
  EXPECT_FALSE(writeIniValue(q(dir / "no/folder/x.ini"), "S", "K", "v"));
}

TEST(IniStore, ReadsWindows1252Files) {
  TempDir dir;
  // The literal is split after \xE9 because a hex escape would otherwise take in the following
  // "e"s. The file uses CR LF and is not UTF-8, so its bytes are read as Windows-1252.
  const std::string file = dir.write("old.ini", "[PATHS]\r\nRESTORE=C:\\Donn\xE9" "es\\\r\n");
  EXPECT_EQ(readIniValue(q(file), "PATHS", "RESTORE").value(), QStringLiteral("C:\\Données\\"));
}

// A write replaces the file in one rename: a reader that opened the old file
// still sees it whole, no temporary file is left, and the mode is kept.
TEST(IniStore, Mend3_WriteIsAtomic) {
  TempDir dir;
  const std::string file = dir.write("Kova.Ini", "[GENERAL]\nMAINLANG=NTV\n");
  ::chmod(file.c_str(), 0640);
  struct stat before {};
  ::stat(file.c_str(), &before);
  // The descriptor is opened before the write so it keeps the old inode.
  const int reader = ::open(file.c_str(), O_RDONLY);
  ASSERT_GE(reader, 0);

  ASSERT_TRUE(writeIniValue(q(file), "CONFIG", "LANCESAUVEGARDE", "0"));

  char buffer[256] = {};
  // The reader still sees the old text, the file now has a new inode, mode 0640 is kept, and the
  // folder holds one file, hidden ones included.
  const ssize_t got = ::read(reader, buffer, sizeof buffer - 1);
  ::close(reader);
  EXPECT_EQ(std::string(buffer, size_t(got)), "[GENERAL]\nMAINLANG=NTV\n");
  struct stat after {};
  ::stat(file.c_str(), &after);
  EXPECT_NE(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode & 07777, 0640u);
  EXPECT_EQ(QDir(q(dir.path())).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_EQ(readIniValue(q(file), "CONFIG", "LANCESAUVEGARDE").value(), "0");
}

}  // namespace
}  // namespace brelune::platform
