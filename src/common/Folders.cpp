// InitFolders() and the folder values.
#include "common/Folders.h"

#include "common/DirState.h"
#include "common/IniSettings.h"
#include "common/PathTools.h"
#include "platform/FileSystem.h"
#include "platform/HostName.h"
#include "platform/SpecialFolders.h"

#include <QDir>
#include <QFile>

namespace brelune {

QString ProgramDir;
QString WritableProgramDir;
QString DatasDir;
QString HelpDir;
QString ActiveHelpDir;
QString RtfDir;
QString ProgramDesktopDir;
QString SystemTempDir;
QString TempWorkDir;
QString DesktopDir;
QString CommonDesktopDir;
QString MyDocumentsDir;
QString MyPicturesDir;
QString MyMusicDir;
QString ComputerName;
QString DefaultWorkDir;
QString ProtectedDirs;
QString CopySuffix;
QString CopySuffixNumbered;

namespace {

using platform::SpecialFolder;
using platform::specialFolder;

QString programFolder() {
  const QString fromEnvironment = qEnvironmentVariable("BRELUNE_PROGRAM_DIR").trimmed();
  if (!fromEnvironment.isEmpty()) return AddBackslash(QDir::cleanPath(QDir(fromEnvironment).absolutePath()));
  return platform::executableFolder();
}

// An installed program's writable parts live in the user's data folder, as do
// those of a program folder that cannot be written (a read-only medium).
QString writableProgramFolder() {
  if (InstalledDataDir().isEmpty() && platform::canWriteFolder(ProgramDir)) return ProgramDir;
  const QString data = specialFolder(SpecialFolder::Data);
  return data.isEmpty() ? ProgramDir : data + QStringLiteral("Brelune/");
}

QString buildProtectedDirs() {
  QStringList folders = {ProgramDir, DatasDir, HelpDir};
  for (const char* name : {"ConfigImpressions", "Skins", "SkinsMini", "Cliparts", "Textures",
                           "Brushes", "Masques", "Cadres"})
    folders << ProgramDir + QLatin1String(name) + u'/';
  folders << RtfDir << ProgramDesktopDir;
  if (WritableProgramDir != ProgramDir) folders << WritableProgramDir << ActiveHelpDir;
  for (const char* system : {"/", "/home/", "/root/", "/usr/", "/etc/", "/bin/", "/sbin/", "/lib/",
                             "/opt/", "/var/", "/boot/", "/dev/", "/proc/", "/sys/", "/run/"})
    folders << QLatin1String(system);
  folders << SystemTempDir;
  for (const SpecialFolder folder :
       {SpecialFolder::Home, SpecialFolder::Desktop, SpecialFolder::Documents,
        SpecialFolder::Pictures, SpecialFolder::Music, SpecialFolder::Videos, SpecialFolder::Data,
        SpecialFolder::Applications, SpecialFolder::Autostart})
    folders << specialFolder(folder);
  return folders.join(u',');
}

}  // namespace

QString InstalledDataDir() {
  if (ProgramDir.isEmpty()) return QString();
  const QString folder = QDir::cleanPath(ProgramDir + QStringLiteral(BRELUNE_DATA_FROM_BIN));
  return DirExists(folder) ? AddBackslash(folder) : QString();
}

void InitFolders(const QString& TempPrefix) {
  CopySuffix = QStringLiteral(" - Copie");
  CopySuffixNumbered = QStringLiteral(" - Copie (§0)");

  ProgramDir = programFolder();
  WritableProgramDir = writableProgramFolder();
  DefaultWorkDir.clear();
  UnwritableDirs.clear();
  ProtectedDirs.clear();
  IniFileName.clear();
  SetIniFile(QString());

  DesktopDir = specialFolder(SpecialFolder::Desktop);
  CommonDesktopDir.clear();
  MyDocumentsDir = specialFolder(SpecialFolder::Documents);
  MyPicturesDir = specialFolder(SpecialFolder::Pictures);
  MyMusicDir = specialFolder(SpecialFolder::Music);
  SystemTempDir = specialFolder(SpecialFolder::Temp);

  // The temp folder is shared by every user: the work folder carries our uid
  // so that two users never meet in it.
  const QString workName =
      TempPrefix + QStringLiteral("_TMP-") + QString::number(platform::userId()) + u'/';
  TempWorkDir = DirExists(SystemTempDir) ? SystemTempDir + workName : WritableProgramDir + workName;

  DatasDir = WritableProgramDir + QStringLiteral("Datas/");
  HelpDir = ProgramDir + QStringLiteral("Help/");
  ActiveHelpDir = WritableProgramDir + QStringLiteral("Help/");
  RtfDir = ProgramDir + QStringLiteral("Rtf/");
  ProgramDesktopDir = ProgramDir + QStringLiteral("Desktop/");

  ComputerName = platform::hostName();
  if (ComputerName.isEmpty()) ComputerName = QStringLiteral("Inconnu");

  ProtectedDirs = buildProtectedDirs();
}

bool CreateWorkFolders() {
  const bool datas = CreateFolder(DatasDir);
  // Private to the user: it holds archives being rebuilt. A folder of that
  // name that is a link, or another user's, is never used (nor removed):
  // the work folder is then made anew under a unique name.
  bool temp = platform::ensurePrivateFolder(TempWorkDir);
  if (!temp) {
    const QString fresh = platform::makeUniquePrivateFolder(RemoveBackslash(TempWorkDir) + u'-');
    temp = !fresh.isEmpty();
    if (temp) TempWorkDir = fresh;
  }
  return datas && temp;
}

bool OpenProgramFolders() {
  InitFolders(QString());
  SetIniFile(WritableProgramDir + QStringLiteral("Kova.Ini"));
  return CreateWorkFolders();
}

}  // namespace brelune
