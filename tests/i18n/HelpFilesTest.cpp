// The help files: which guide becomes the active copy "Brelune.chm" at start
// and at a switch, the file help requests read, the page of each topic, and
// the packed guides of the build read back with the zip reader.
#include "ProgramFolderTest.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "i18n/HelpFiles.h"
#include "i18n/LanguageStartup.h"
#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace brelune {
namespace {


QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}


class HelpFilesTest : public test::ProgramFolderTest {
 protected:
  void SetUp() override {
    ProgramFolderTest::SetUp();
    SetLanguageErrorHandler([](const QString&) {});
  }

  void offerEnglish() {
    for (const char* name : {"Brelune.ntv.lng", "Brelune.Eng.lng"})
      ASSERT_TRUE(QFile::copy(QStringLiteral(BRELUNE_LANGUAGE_DIR "/") + QLatin1String(name),
                              ProgramDir + QLatin1String(name)));
  }

  QString active() const { return ActiveHelpDir + QStringLiteral("Brelune.chm"); }
};

// Start-up: the stored language, whether English is offered, which guides
// exist -> the content of the active copy ("<none>": no copy) and the file
// help requests read.
TEST_F(HelpFilesTest, StartInstallsTheGuideOfTheLanguageShown) {
  struct Case {
    const char* name;
    const char* stored;
    bool english;
    bool french;
    bool englishGuide;
    QByteArray expected;
  } cases[] = {
      {"french start", "NTV", true, true, true, "fr"},
      {"english start", "ENG", true, true, true, "en"},
      {"english start, no English guide", "ENG", true, true, false, "fr"},
      {"English chosen but not offered", "ENG", false, true, true, "fr"},
      {"no guide at all", "ENG", true, false, false, "<none>"},
      {"only the English guide, French shown", "NTV", true, false, true, "<none>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QDir(m_programDir).removeRecursively();
    QDir().mkpath(m_programDir);
    InitFolders(QString());
    SetIniFile(WritableProgramDir + QStringLiteral("Kova.Ini"));
    if (c.english) offerEnglish();
    if (c.french) writeFile(HelpDir + QStringLiteral("Kova.chm"), "fr");
    if (c.englishGuide) writeFile(HelpDir + QStringLiteral("KovaENG.chm"), "en");
    WriteIniString(QStringLiteral("GENERAL"), QStringLiteral("MAINLANG"), QLatin1String(c.stored));

    StartLanguage(false);

    EXPECT_EQ(contentOf(active()), c.expected);
    EXPECT_EQ(HelpFile(), c.expected == "<none>" ? QString() : active());
    SwitchLanguage(QStringLiteral("NTV"));
    LanguagesLoaded = false;
  }
}

// A switch replaces the content of the active copy, never the file help
// requests read; with no English guide English brings the French one.
TEST_F(HelpFilesTest, SwitchReplacesTheActiveCopy) {
  writeFile(HelpDir + QStringLiteral("Kova.chm"), "fr");
  writeFile(HelpDir + QStringLiteral("KovaENG.chm"), "en");
  StartLanguage(false);
  ASSERT_EQ(HelpFile(), active());

  InstallActiveHelp(QStringLiteral("ENG"));
  EXPECT_EQ(contentOf(active()), "en");
  InstallActiveHelp(QStringLiteral("NTV"));
  EXPECT_EQ(contentOf(active()), "fr");

  QFile::remove(HelpDir + QStringLiteral("KovaENG.chm"));
  InstallActiveHelp(QStringLiteral("ENG"));
  EXPECT_EQ(contentOf(active()), "fr");
  EXPECT_EQ(HelpFile(), active());
}

// With no help file at start, help stays off for the run even when a later
// switch copies a guide in.
TEST_F(HelpFilesTest, NoHelpFileAtStartMeansNoHelpForTheRun) {
  StartLanguage(false);
  EXPECT_EQ(HelpFile(), QString());
  writeFile(HelpDir + QStringLiteral("Kova.chm"), "fr");
  InstallActiveHelp(QStringLiteral("NTV"));
  EXPECT_EQ(contentOf(active()), "fr");
  EXPECT_EQ(HelpFile(), QString());
}

// An installed program reads the guides beside its language files and keeps
// the active copy in its writable folder.
TEST_F(HelpFilesTest, InstalledGuidesComeFromTheDataFolder) {
  const QString share = QDir::cleanPath(m_programDir + QStringLiteral("/../share/brelune")) + u'/';
  writeFile(share + QStringLiteral("Help/Kova.chm"), "installed fr");
  writeFile(HelpDir + QStringLiteral("Kova.chm"), "program folder fr");
  StartLanguage(false);
  EXPECT_EQ(contentOf(active()), "installed fr");
  QDir(share).removeRecursively();
}

TEST_F(HelpFilesTest, TopicsOpenTheirPages) {
  const struct {
    int topic;
    const char* page;
  } cases[] = {{95000, "start.html"},   {1025, "history.html"}, {1000, "options.html"},
               {0, "index.html"},       {4242, "index.html"}};
  for (const auto& c : cases) EXPECT_EQ(HelpPageForTopic(c.topic), QLatin1String(c.page)) << c.topic;
}

// The guides the build packed: both unpack with our reader, hold a page for
// every topic, and every French page has its English page.
TEST_F(HelpFilesTest, PackedGuidesHoldEveryPageInBothLanguages) {
  QStringList pages[2];
  const char* guides[] = {"Kova.chm", "KovaENG.chm"};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(guides[i]);
    const QString folder = QString::fromStdString(m_dir.mkdir(guides[i]));
    ASSERT_TRUE(UnpackHelpFile(QStringLiteral(BRELUNE_HELP_DIR "/") + QLatin1String(guides[i]), folder));
    pages[i] = QDir(folder).entryList(QDir::Files, QDir::Name);
    for (int topic : {95000, 1025, 1000, 0}) EXPECT_TRUE(pages[i].contains(HelpPageForTopic(topic))) << topic;
  }
  EXPECT_EQ(pages[0].join(u','), pages[1].join(u','));
  EXPECT_GE(pages[0].size(), 9);
}

TEST_F(HelpFilesTest, AFileThatIsNotAnArchiveUnpacksToNothing) {
  writeFile(HelpDir + QStringLiteral("Kova.chm"), "this is not a zip archive");
  const QString folder = QString::fromStdString(m_dir.mkdir("out"));
  EXPECT_FALSE(UnpackHelpFile(HelpDir + QStringLiteral("Kova.chm"), folder));
  EXPECT_FALSE(UnpackHelpFile(HelpDir + QStringLiteral("missing.chm"), folder));
  EXPECT_TRUE(QDir(folder).isEmpty());
}

}  // namespace
}  // namespace brelune
