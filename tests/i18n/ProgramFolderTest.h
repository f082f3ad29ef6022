// The starting point of the language and help tests: an application object
// (translators need one), a program folder of the test's own one level down
// (so that its installed data folder, ../share/brelune/, is inside the test's
// folder too), the folders computed from it, and the built-in texts restored
// after each test.
#pragma once

#include "TempDir.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "i18n/Localizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace brelune::test {

class ProgramFolderTest : public testing::Test {
 protected:
  // Left to the end of the process on purpose: destroying the application
  // object among the static destructors crashes.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "test_i18n";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }

  void SetUp() override {
    m_programDir = QString::fromStdString(m_dir.mkdir("bin"));
    qputenv("BRELUNE_PROGRAM_DIR", m_programDir.toUtf8());
    InitFolders(QString());
    SetIniFile(WritableProgramDir + QStringLiteral("Kova.Ini"));
  }

  void TearDown() override {
    LoadLanguageFiles(m_programDir);
    SwitchLanguage(QStringLiteral("NTV"));
    CurrentLang = QStringLiteral("NTV");
    LanguagesLoaded = false;
    SetLanguageErrorHandler(nullptr);
  }

  // Writes path whole, making its folder.
  static void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }

  TempDir m_dir;
  QString m_programDir;
};

}  // namespace brelune::test
