// Help file copies, topic pages and unpacking.
#include "i18n/HelpFiles.h"

#include "TUnZipper.h"
#include "common/FileOperations.h"
#include "common/Folders.h"
#include "i18n/Localizer.h"

#include <QFileInfo>

#include <exception>

namespace brelune {
namespace {

QString g_helpFile;

QString activeCopy() { return ActiveHelpDir + QStringLiteral("Brelune.chm"); }

// The guides are read-only files: an installed program reads them from its
// data folder, beside the language files; otherwise from HelpDir.
QString guideDir() {
  const QString dataDir = LanguageDir();
  return dataDir == ProgramDir ? HelpDir : dataDir + QStringLiteral("Help/");
}

}  // namespace

void InstallActiveHelp(const QString& Lang) {
  const QString french = guideDir() + QStringLiteral("Kova.chm");
  const QString english = guideDir() + QStringLiteral("KovaENG.chm");
  QString source;
  if (Lang == QStringLiteral("ENG") && QFileInfo(english).isFile()) source = english;
  else if (QFileInfo(french).isFile()) source = french;
  if (source.isEmpty()) return;
  TFileOpeResult result;
  FileOpeCopy(source, activeCopy(), false, false, false, result);
}

void FixHelpFile() { g_helpFile = QFileInfo(activeCopy()).isFile() ? activeCopy() : QString(); }

QString HelpFile() { return g_helpFile; }

QString HelpPageForTopic(int Topic) {
  // The main window and the backup history window ask for 95000, the
  // history list for 1025; the folder picker, the name entry and the
  // message text share 1000, which opens the page on choosing folders and
  // names, from which the page on messages is one link away.
  switch (Topic) {
    case 95000: return QStringLiteral("start.html");
    case 1025: return QStringLiteral("history.html");
    case 1000: return QStringLiteral("options.html");
    default: return HelpContentsPage();
  }
}

QString HelpContentsPage() { return QStringLiteral("index.html"); }

bool UnpackHelpFile(const QString& File, const QString& Folder) {
  zip::TUnZipper reader;
  reader.SetZipName(File.toStdString());
  reader.SetDestDir(Folder.toStdString());
  reader.DoAll = true;
  reader.RecreateDirs = true;
  reader.OverwriteMode = zip::TUZOverwriteMode::Always;
  reader.DoProcessMessages = false;
  reader.ShowMessage = [](const zip::ZipMessage&) { return false; };
  try {
    return reader.UnZip() > 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace brelune
