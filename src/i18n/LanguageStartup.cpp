// Start-up language rules.
#include "i18n/LanguageStartup.h"

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/InstallMerge.h"
#include "i18n/HelpFiles.h"
#include "i18n/Localizer.h"

#include <QFile>

namespace brelune {
namespace {

// The section and key under which the chosen language is stored in the ini file, and the code for
// English that is compared against both the hint and the stored value.
const QString kGeneral = QStringLiteral("GENERAL");
const QString kMainLang = QStringLiteral("MAINLANG");
const QString kEnglish = QStringLiteral("ENG");

// The first line of the hint, without its line end; "" when the file is
// empty or cannot be read.
QString firstLine(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QByteArray line = file.readLine();
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return QString::fromUtf8(line);
}

}  // namespace

void ReadInstallHint(bool installFolderMerged) {
  const QString hint = ProgramDir + QStringLiteral("SaveDir.Txt");
  // The hint counts only after a merge. firstLine strips every trailing CR and LF, so a first line
  // of "ENG\r\n" compares equal; "eng" or "ENG " does not.
  if (installFolderMerged && firstLine(hint) == kEnglish) {
    CurrentLang = kEnglish;
    WriteIniString(kGeneral, kMainLang, kEnglish);
  }
  // Called on every path, whether or not the hint was read or used.
  RemoveInstallHint();
}

bool StartLanguage(bool installFolderMerged) {
  CurrentLang = ReadIniString(kGeneral, kMainLang, QStringLiteral("NTV"));
  ReadInstallHint(installFolderMerged);
  const bool englishOffered = EnglishAvailable();
  // A stored code other than "ENG", or English with no files, folds to "NTV" without calling
  // SwitchLanguage, so the localizer keeps its built-in texts.
  if (CurrentLang != kEnglish || !englishOffered) {
    CurrentLang = QStringLiteral("NTV");
  } else {
    LanguagesLoaded = true;
    LoadLanguageFiles(QString());
    SwitchLanguage(CurrentLang);
  }
  // Must precede FixHelpFile, which checks only whether the active copy exists right now; the
  // guide therefore has to be copied first.
  InstallActiveHelp(CurrentLang);
  FixHelpFile();
  return englishOffered;
}

void ApplyStoredLanguage() {
  SetIniFile(WritableProgramDir + QStringLiteral("Kova.Ini"));
  // Neither CurrentLang nor LanguagesLoaded is set here.
  if (ReadIniString(kGeneral, kMainLang, QString()) != kEnglish || !EnglishAvailable()) return;
  LoadLanguageFiles(QString());
  SwitchLanguage(kEnglish);
}

}  // namespace brelune
