// The rules of the name fields and of the folder picker, without a window.
#include "DialogPlacement.h"
#include "DialogTestKit.h"
#include "FolderPickerRules.h"
#include "NameRules.h"
#include "TempDir.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace brelune;

namespace {
// Converts TempDir's std::string paths to QString.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// SetUp deletes the settings file so remembered folders never carry over between tests. TearDown
// removes any write probe a test installed. m_temp is a fresh folder for each test.
class DialogRules : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::prepareProgramFolders(); }
  void SetUp() override { QFile::remove(IniFileName); }
  void TearDown() override { platform::setWriteProbe(nullptr); }
  test::TempDir m_temp;
};
}  // namespace

TEST_F(DialogRules, TypedTextLosesOnlyTheRefusedCharacters) {
  EXPECT_EQ(dropForbiddenNameChars(QStringLiteral("Projet:2024%")), QStringLiteral("Projet2024"));
  EXPECT_EQ(dropForbiddenNameChars(QStringLiteral(":;\u00a8\u00b0^\\/*\"+`,=%@'")), QString());
  // "?", "<", ">", "|", blanks and accented letters are not in the refused set.
  EXPECT_EQ(dropForbiddenNameChars(QStringLiteral("a?b<c>|d é")), QStringLiteral("a?b<c>|d é"));
}

TEST_F(DialogRules, NameIsAcceptableWhenCleanAndDifferentWhenAsked) {
  struct Case {
    const char* clean;
    const char* initial;
    bool mustDiffer;
    bool acceptable;
  };
  // An empty clean name is never acceptable. With mustDiffer, the comparison with the initial name
  // ignores case, so "Docs" against "docs" is refused. Without it, an unchanged name passes.
  const Case cases[] = {
      {"Docs", "", false, true},     {"", "", false, false},         {"Docs", "docs", true, false},
      {"Docs", "Docs", false, true}, {"Docs 2", "Docs", true, true}, {"", "Docs", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        isNameAcceptable(QString::fromUtf8(c.clean), QString::fromUtf8(c.initial), c.mustDiffer),
        c.acceptable)
        << c.clean << " / " << c.initial;
  }
}

TEST_F(DialogRules, NewFolderGoesBelowOrBesideTheSelectedFolder) {
  const QString data = qs(m_temp.mkdir("Data"));
  EXPECT_EQ(newFolderPath(data, QStringLiteral("N"), NewFolderPlace::SubFolder),
            data + QStringLiteral("N"));
  EXPECT_EQ(newFolderPath(data, QStringLiteral("N"), NewFolderPlace::SameLevel),
            qs(m_temp.path()) + QStringLiteral("N/"));
  EXPECT_EQ(newFolderPath(QStringLiteral("/"), QStringLiteral("N"), NewFolderPlace::SubFolder),
            QStringLiteral("/N"));
  // The same level of the root is the root itself, and the name is not appended.
  EXPECT_EQ(newFolderPath(QStringLiteral("/"), QStringLiteral("N"), NewFolderPlace::SameLevel),
            QStringLiteral("/"));
}

// Empty or blank keys fall back to "CopyMove", and any other key passes through unchanged.
TEST_F(DialogRules, BlankPurposeIsCopyMove) {
  EXPECT_EQ(resolvePathKey(QString()), QStringLiteral("CopyMove"));
  EXPECT_EQ(resolvePathKey(QStringLiteral("   ")), QStringLiteral("CopyMove"));
  EXPECT_EQ(resolvePathKey(QStringLiteral("SOVEDEST")), QStringLiteral("SOVEDEST"));
}

TEST_F(DialogRules, StartFolderFollowsTheRememberedOneAndItsFallBacks) {
  // For "SOVEDIR" the pictures folder is the start, even when a folder is handed in.
  EXPECT_EQ(pickerStartFolder(QStringLiteral("SOVEDIR"), QString()), MyPicturesDir);

  const QString handedIn = qs(m_temp.mkdir("Cible"));
  EXPECT_EQ(pickerStartFolder(QStringLiteral("RESTORE"), handedIn), handedIn);
  EXPECT_EQ(pickerStartFolder(QStringLiteral("SOVEDIR"), handedIn), MyPicturesDir);

  const QString remembered = qs(m_temp.mkdir("Gardé"));
  ASSERT_TRUE(WriteIniString(QStringLiteral("PATHS"), QStringLiteral("RESTORE"), remembered));
  // A folder remembered under PATHS for the key wins over the one handed in. Once it is deleted,
  // the handed-in folder is used again.
  EXPECT_EQ(pickerStartFolder(QStringLiteral("RESTORE"), handedIn), remembered);

  ASSERT_TRUE(QDir(remembered).removeRecursively());
  EXPECT_EQ(pickerStartFolder(QStringLiteral("RESTORE"), handedIn), handedIn);
}

// A folder whose write test fails, the program's DatasDir, and a folder that does not exist are
// all refused.
TEST_F(DialogRules, OnlyWritableFoldersMayBeChosen) {
  const QString open = qs(m_temp.mkdir("Ouvert"));
  const QString locked = qs(m_temp.mkdir("Fermé"));
  test::refuseWritesIn(locked);
  EXPECT_TRUE(isFolderChoosable(open));
  EXPECT_FALSE(isFolderChoosable(locked));
  EXPECT_FALSE(isFolderChoosable(DatasDir));
  EXPECT_FALSE(isFolderChoosable(qs(m_temp.path()) + QStringLiteral("absent/")));
}

TEST_F(DialogRules, ConfirmedFolderEndsWithTheSeparatorAndIsRemembered) {
  const QString chosen = qs(m_temp.mkdir("Choisi"));
  // The choice is handed in without its last separator and comes back with it. That form is what
  // gets stored under PATHS.
  EXPECT_EQ(confirmFolderChoice(QStringLiteral("SOVEDEST"), chosen.chopped(1)), chosen);
  EXPECT_EQ(ReadIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDEST"), QString()), chosen);

  // DatasDir comes back unchanged but is not stored, so reading the key returns the default
  // "rien".
  EXPECT_EQ(confirmFolderChoice(QStringLiteral("SOVEDIR"), DatasDir), DatasDir);
  EXPECT_EQ(
      ReadIniString(QStringLiteral("PATHS"), QStringLiteral("SOVEDIR"), QStringLiteral("rien")),
      QStringLiteral("rien"));
}

TEST_F(DialogRules, TheRootComesBackWithItsSeparator) {
  // The write test of "/" is answered without writing there.
  platform::setWriteProbe([](const QString&, const QByteArray&) { return true; });
  ASSERT_TRUE(isFolderChoosable(QStringLiteral("/")));
  // The root keeps its single separator and does not gain a second one.
  EXPECT_EQ(confirmFolderChoice(QStringLiteral("RESTORE"), QStringLiteral("/")),
            QStringLiteral("/"));
}

TEST_F(DialogRules, DialogsAreKeptWhollyOnTheScreen) {
  const QRect screen(0, 0, 1280, 1024);
  const QSize dialog(461, 397);
  EXPECT_EQ(keepInside(QPoint(100, 100), dialog, screen), QPoint(100, 100));
  // A box that would overrun is pulled back so its far corner meets the screen's: (1280 − 461,
  // 1024 − 397) = (819, 627). Negative positions go to the top-left.
  EXPECT_EQ(keepInside(QPoint(1000, 900), dialog, screen), QPoint(1280 - 461, 1024 - 397));
  EXPECT_EQ(keepInside(QPoint(-20, -5), dialog, screen), QPoint(0, 0));
  // A box larger than the screen is pinned at the screen's top-left.
  EXPECT_EQ(keepInside(QPoint(50, 50), QSize(2000, 2000), screen), QPoint(0, 0));
  // Centring truncates: (716 − 349) / 2 = 183.5 gives 183, and (580 − 73) / 2 = 253.5 gives 253.
  EXPECT_EQ(centredOver(QRect(100, 100, 716, 580), QSize(349, 73)), QPoint(100 + 183, 100 + 253));
}
