// The localizer and the start-up rules, on the compiled language files of
// the build and a program folder of each test's own.
#include "ProgramFolderTest.h"
#include "common/Folders.h"
#include "common/InstallMerge.h"
#include "common/IniSettings.h"
#include "i18n/LanguageStartup.h"
#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace brelune {
namespace {


// Names of the compiled language files in BRELUNE_LANGUAGE_DIR; tests copy them into a program
// folder, sometimes under another name.
const QString kNative = QStringLiteral("Brelune.ntv.lng");
const QString kEnglish = QStringLiteral("Brelune.Eng.lng");

// One text of the program, as the interface shows it now.
QString shownYes() { return QCoreApplication::translate("brelune::TFrm_Dlg", "Oui"); }

// mkpath comes first so the copy has a folder to land in. as renames the copy, as the
// case-insensitivity test needs. A failed copy fails the test through ASSERT_TRUE.
void copyLanguageFile(const QString& name, const QString& folder, const QString& as = QString()) {
  QDir().mkpath(folder);
  ASSERT_TRUE(QFile::copy(QStringLiteral(BRELUNE_LANGUAGE_DIR "/") + name,
                          folder + (as.isEmpty() ? name : as)));
}


class LanguageTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    m_errors.clear();
    // Every reported error is kept rather than shown; the tests check how many arrived and the
    // last text.
    SetLanguageErrorHandler([this](const QString& text) { m_errors << text; });
  }

  QStringList m_errors;
};

// One start-up: what lies in the program folder, and what comes out.
struct StartCase {
  const char* name;
  std::optional<const char*> mainLang;  // stored "MAINLANG"
  bool nativeFile, englishFile;         // in the program folder
  bool installFolder;                   // an Install/ folder to merge
  std::optional<QByteArray> hint;       // "SaveDir.Txt"
  // Expected:
  bool englishOffered;
  const char* currentLang;
  // nullopt means MAINLANG must still be missing after start-up, read back as "(none)".
  std::optional<const char*> storedAfter;
};

// The rows show that the hint is read only after a merge and only when it is exactly "ENG". A
// stored "eng" in lower case is kept but not applied, and English needs both files.
TEST_F(LanguageTest, StartUpRules) {
  const StartCase cases[] = {
      {"nothing installed", std::nullopt, false, false, false, std::nullopt, false, "NTV",
       std::nullopt},
      {"English stored and offered", "ENG", true, true, false, std::nullopt, true, "ENG", "ENG"},
      {"French stored", "NTV", true, true, false, std::nullopt, true, "NTV", "NTV"},
      {"only the English file: French, MAINLANG keeps ENG", "ENG", false, true, false, std::nullopt,
       false, "NTV", "ENG"},
      {"only the native file", "ENG", true, false, false, std::nullopt, false, "NTV", "ENG"},
      {"a stored value in lower case", "eng", true, true, false, std::nullopt, true, "NTV", "eng"},
      {"installer chose English", std::nullopt, true, true, true, QByteArray("ENG\r\nother\r\n"),
       true, "ENG", "ENG"},
      {"installer hint in lower case", std::nullopt, true, true, true, QByteArray("eng\n"), true,
       "NTV", std::nullopt},
      {"installer hint with a trailing blank", std::nullopt, true, true, true, QByteArray("ENG \n"),
       true, "NTV", std::nullopt},
      {"installer hint empty", "NTV", true, true, true, QByteArray(), true, "NTV", "NTV"},
      {"hint without install folder: not read", std::nullopt, true, true, false,
       QByteArray("ENG\n"), true, "NTV", std::nullopt},
      {"installer chose English, no English file", std::nullopt, true, false, true,
       QByteArray("ENG"), false, "NTV", "ENG"},
  };
  // TearDown, wiping the folder and SetUp give each case a fresh program folder and settings file,
  // so one case's MAINLANG or files cannot leak into the next.
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    QDir(m_programDir).removeRecursively();
    SetUp();
    if (c.mainLang) WriteIniString("GENERAL", "MAINLANG", QString::fromUtf8(*c.mainLang));
    // The language files come with the install folder when there is one, as
    // an installer delivers them.
    const QString filesFolder =
        c.installFolder ? m_programDir + QStringLiteral("Install/") : m_programDir;
    if (c.installFolder) QDir().mkpath(filesFolder);
    if (c.nativeFile) copyLanguageFile(kNative, filesFolder);
    if (c.englishFile) copyLanguageFile(kEnglish, filesFolder);
    const QString hint = m_programDir + QStringLiteral("SaveDir.Txt");
    if (c.hint) writeFile(hint, *c.hint);

    // The merge reports true exactly when an Install/ folder existed, and that flag is what lets
    // StartLanguage read the hint.
    const bool merged = MergeInstallFolder();
    EXPECT_EQ(merged, c.installFolder);
    EXPECT_EQ(StartLanguage(merged), c.englishOffered);
    EXPECT_EQ(CurrentLang, QString::fromUtf8(c.currentLang));
    EXPECT_EQ(ReadIniString("GENERAL", "MAINLANG", QStringLiteral("(none)")),
              QString::fromUtf8(c.storedAfter.value_or("(none)")));
    // The hint file is gone after every case, including those where it was not read.
    EXPECT_FALSE(QFileInfo::exists(hint)) << "SaveDir.Txt is always deleted";
    const bool english = QString::fromUtf8(c.currentLang) == QStringLiteral("ENG");
    EXPECT_EQ(shownYes(), english ? QStringLiteral("Yes") : QStringLiteral("Oui"));
    // The localizer is loaded only when English is applied, so LanguagesLoaded must match the
    // English flag.
    EXPECT_EQ(LanguagesLoaded, english) << "the localizer is touched only for English";
    EXPECT_TRUE(m_errors.isEmpty()) << m_errors.join('\n').toStdString();
  }
}

// Even after English is applied, the suffixes given to copies keep their French text, " - Copie"
// and " - Copie (§0)".
TEST_F(LanguageTest, CopyNamesStayFrenchAfterEnglishIsApplied) {
  copyLanguageFile(kNative, m_programDir);
  copyLanguageFile(kEnglish, m_programDir);
  WriteIniString("GENERAL", "MAINLANG", "ENG");
  ASSERT_TRUE(StartLanguage(false));
  ASSERT_EQ(shownYes(), QStringLiteral("Yes"));
  EXPECT_EQ(CopySuffix, QStringLiteral(" - Copie"));
  EXPECT_EQ(CopySuffixNumbered, QStringLiteral(" - Copie (§0)"));
}

// The files are found whatever the case of their names, the ".bak" file is ignored, the lower-case
// "eng" is accepted by SwitchLanguage, and ShownLanguage reports "ENG".
TEST_F(LanguageTest, FilesAreFoundWhateverTheCaseOfTheirNames) {
  copyLanguageFile(kNative, m_programDir, QStringLiteral("brelune.NTV.LNG"));
  copyLanguageFile(kEnglish, m_programDir, QStringLiteral("BRELUNE.eng.Lng"));
  writeFile(m_programDir + QStringLiteral("Brelune.Eng.lng.bak"), "not a language file");
  EXPECT_TRUE(EnglishAvailable());
  LoadLanguageFiles(QString());
  EXPECT_TRUE(SwitchLanguage(QStringLiteral("eng")));
  EXPECT_EQ(shownYes(), QStringLiteral("Yes"));
  EXPECT_EQ(ShownLanguage(), QStringLiteral("ENG"));
}

// When share/brelune/ exists under the test folder, LanguageDir points there and English starts
// from those files.
TEST_F(LanguageTest, AnInstalledProgramReadsItsLanguageFilesFromTheSharedDataFolder) {
  const QString installed = QString::fromStdString(m_dir.path()) + QStringLiteral("share/brelune/");
  copyLanguageFile(kNative, installed);
  copyLanguageFile(kEnglish, installed);
  EXPECT_EQ(LanguageDir(), installed);
  WriteIniString("GENERAL", "MAINLANG", "ENG");
  EXPECT_TRUE(StartLanguage(false));
  EXPECT_EQ(shownYes(), QStringLiteral("Yes"));
}

// Each failed switch reports one error and keeps the texts already shown. A switch to French
// succeeds without a file, because the built-in texts are French.
TEST_F(LanguageTest, AFailedSwitchReportsAndKeepsTheTexts) {
  copyLanguageFile(kNative, m_programDir);
  copyLanguageFile(kEnglish, m_programDir);
  LoadLanguageFiles(QString());
  ASSERT_TRUE(SwitchLanguage(QStringLiteral("ENG")));

  // A language no file declares.
  EXPECT_FALSE(SwitchLanguage(QStringLiteral("DEU")));
  ASSERT_EQ(m_errors.size(), 1);
  EXPECT_EQ(m_errors.last(), QStringLiteral("Language \"DEU\" is not found"));
  EXPECT_EQ(shownYes(), QStringLiteral("Yes"));

  // The native file is damaged after the scan: English stays.
  writeFile(m_programDir + kNative, "this is not a compiled translation");
  EXPECT_FALSE(SwitchLanguage(QStringLiteral("NTV")));
  ASSERT_EQ(m_errors.size(), 2);
  EXPECT_EQ(m_errors.last(),
            QStringLiteral("Language file \"%1\" cannot be read").arg(m_programDir + kNative));
  EXPECT_EQ(shownYes(), QStringLiteral("Yes"));
  EXPECT_EQ(ShownLanguage(), QStringLiteral("ENG"));

  // The native file is gone: the built-in texts need none.
  QFile::remove(m_programDir + kNative);
  // Rescanning after the delete removes the native file from the known files, so the built-in
  // texts are used.
  LoadLanguageFiles(QString());
  EXPECT_TRUE(SwitchLanguage(QStringLiteral("NTV")));
  EXPECT_EQ(shownYes(), QStringLiteral("Oui"));

  // The English file went away after the scan.
  copyLanguageFile(kNative, m_programDir);
  // The scan still sees the English file; deleting it afterwards makes the switch fail with "is
  // not found" while French stays.
  LoadLanguageFiles(QString());
  QFile::remove(m_programDir + kEnglish);
  EXPECT_FALSE(SwitchLanguage(QStringLiteral("ENG")));
  EXPECT_EQ(m_errors.last(),
            QStringLiteral("Language file \"%1\" is not found").arg(m_programDir + kEnglish));
  EXPECT_EQ(shownYes(), QStringLiteral("Oui"));
}

}  // namespace
}  // namespace brelune
