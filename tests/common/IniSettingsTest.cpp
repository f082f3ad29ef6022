// The settings routines: the boolean rule, key case, and the folder fall-backs.
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/PathTools.h"
#include "platform/DriveTypes.h"

#include "CommonFixture.h"

#include <QDir>
#include <QFile>

namespace brelune::test {
namespace {

using IniSettings = CommonTest;

void storeRaw(const QString& text) {
  QFile file(IniFileName);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text.toUtf8());
}

// A stored value counts only when the whole text, once trimmed, reads as an integer, in decimal or
// with a 0x or 0X hex prefix; any nonzero integer is true. Anything else gives the default: words
// such as "yes" or "true", the empty text, "0xZZ" and "12abc". For example, "  7 " trims to 7,
// which is true, and "-1" is nonzero, so it is true as well.
TEST_F(IniSettings, BooleansAreIntegersWithHexAllowed) {
  const struct {
    const char* stored;
    bool whenDefaultFalse, whenDefaultTrue;
  } cases[] = {
      {"1", true, true},       {"0", false, false},    {"yes", false, true},
      {"0x10", true, true},    {"0X0", false, false},  {"", false, true},
      {"  7 ", true, true},    {"-1", true, true},     {"true", false, true},
      {"0xZZ", false, true},   {"12abc", false, true},
  };
  for (const auto& c : cases) {
    // Each case rewrites the whole file with one section and one key, so no value from an earlier
    // case can affect the next.
    storeRaw(QStringLiteral("[BRELUNE]\nAUTOMINISOVE=") + c.stored + "\n");
    EXPECT_EQ(ReadIniBool("BRELUNE", "AUTOMINISOVE", false), c.whenDefaultFalse) << c.stored;
    EXPECT_EQ(ReadIniBool("BRELUNE", "AUTOMINISOVE", true), c.whenDefaultTrue) << c.stored;
  }
}

// With no file present, reads return their defaults without creating it, and the first write
// creates it. Sections and keys then match in any case, and a true boolean is stored as "1".
TEST_F(IniSettings, MissingFileReadsDefaultsAndFirstWriteCreatesIt) {
  EXPECT_FALSE(exists(IniFileName));
  EXPECT_EQ(ReadIniString("GENERAL", "MAINLANG", "NTV"), "NTV");
  EXPECT_TRUE(ReadIniBool("CONFIG", "LANCESAUVEGARDE", true));
  ASSERT_TRUE(WriteIniBool("CONFIG", "LANCESAUVEGARDE", false));
  EXPECT_FALSE(ReadIniBool("config", "LanceSauvegarde", true));
  ASSERT_TRUE(WriteIniBool("CONFIG", "LANCESAUVEGARDE", true));
  EXPECT_NE(contentOf(IniFileName).find("LANCESAUVEGARDE=1"), std::string::npos);
}

// The key is written in mixed case and then found by its upper-case name through both readers.
// ReadIniPath returns the folder unchanged because it exists and already ends with "/".
TEST_F(IniSettings, MixedCaseKeyIsFoundByItsUpperCaseName) {
  const QString folder = mkdir("Sauvegardes");
  ASSERT_TRUE(WriteIniString("Paths", "SovEdest", folder));
  EXPECT_EQ(ReadIniString("PATHS", "SOVEDEST", ""), folder);
  EXPECT_EQ(ReadIniPath("paths", "sovedest", ""), folder);
}

// A blank name such as "   " is not used as a file name: it restores the default file, whose name
// ends with test_common.Ini. Giving the other name again reads back what was written there
// earlier.
TEST_F(IniSettings, SetIniFileKeepsANameUntilAnotherIsGiven) {
  const QString other = path("other.ini");
  SetIniFile(other);
  ASSERT_TRUE(WriteIniString("S", "K", "v"));
  SetIniFile("   ");
  EXPECT_TRUE(IniFileName.endsWith("test_common.Ini"));
  SetIniFile(other);
  EXPECT_EQ(ReadIniString("S", "K", ""), "v");
}

// The fallback order shown here is: the stored folder if it exists (with "/" added), then the
// given fallback if it exists, then MyPicturesDir if it exists. Failing all of these, the result
// is the fallback as given, even when it is missing, or "" when it is empty.
TEST_F(IniSettings, ReadIniPathFallsBack) {
  const QString stored = mkdir("stored");
  const QString fallback = mkdir("fallback");
  ASSERT_TRUE(WriteIniString("PATHS", "SOVEDEST", RemoveBackslash(stored)));
  EXPECT_EQ(ReadIniPath("PATHS", "SOVEDEST", fallback), stored);  // "/" added

  ASSERT_TRUE(QDir(stored).removeRecursively());
  EXPECT_EQ(ReadIniPath("PATHS", "SOVEDEST", fallback), fallback);
  ASSERT_TRUE(CreateFolder(MyPicturesDir));
  EXPECT_EQ(ReadIniPath("PATHS", "SOVEDEST", path("missing/")), MyPicturesDir);
  EXPECT_EQ(ReadIniPath("PATHS", "RESTORE", ""), MyPicturesDir);
  ASSERT_TRUE(QDir(MyPicturesDir).removeRecursively());
  EXPECT_EQ(ReadIniPath("PATHS", "SOVEDEST", path("missing/")), path("missing/"));
  EXPECT_EQ(ReadIniPath("PATHS", "SOVEDEST", ""), "");
}

// Given a file, WriteIniPath stores the file's folder. A folder inside the program is refused when
// the last argument is false and stored when it is true. A refused write returns false and leaves
// the key unchanged.
TEST_F(IniSettings, WriteIniPathStoresOnlyLocalFoldersOutsideTheProgram) {
  const QString file = write("docs/lettre.txt", "x");
  ASSERT_TRUE(WriteIniPath("PATHS", "SOVEDIR", file, false));
  EXPECT_EQ(ReadIniString("PATHS", "SOVEDIR", ""), path("docs/"));

  EXPECT_FALSE(WriteIniPath("PATHS", "RESTORE", DatasDir, false));
  EXPECT_EQ(ReadIniString("PATHS", "RESTORE", "none"), "none");
  EXPECT_TRUE(WriteIniPath("PATHS", "RESTORE", DatasDir, true));
  EXPECT_EQ(ReadIniString("PATHS", "RESTORE", "none"), DatasDir);

  for (const platform::DriveType type : {platform::DriveType::Removable, platform::DriveType::Optical}) {
    // The drive source is replaced so that the folder reports a removable or optical drive. Both
    // are refused even with the last argument true.
    platform::setDriveInfoSource([type](const QString&) {
      return platform::DriveInfo{type, QStringLiteral("/media/x/"), QString()};
    });
    EXPECT_FALSE(WriteIniPath("PATHS", "SOVEDEST", mkdir("usb"), true));
  }
  EXPECT_EQ(ReadIniString("PATHS", "SOVEDEST", "none"), "none");
  // A folder that does not exist is refused as well.
  EXPECT_FALSE(WriteIniPath("PATHS", "SOVEDEST", path("missing/"), true));
}

}  // namespace
}  // namespace brelune::test
