// The settings routines over the platform INI store.
#include "common/IniSettings.h"

#include "common/Folders.h"
#include "common/PathTools.h"
#include "platform/IniStore.h"
#include "platform/SpecialFolders.h"

#include <QFileInfo>

namespace brelune {

// Empty until SetIniFile runs; every read and write below first passes it back through SetIniFile,
// so a blank value is resolved to the default file at the first access.
QString IniFileName;

void SetIniFile(const QString& FileName) {
  // A name made only of blanks counts as empty, so "  " also selects the default file.
  if (!FileName.trimmed().isEmpty()) {
    IniFileName = FileName;
    return;
  }
  // completeBaseName drops only the last suffix: an executable "kova.bin" gives "kova", which
  // becomes "kova.Ini" in WritableProgramDir.
  const QString baseName = QFileInfo(platform::executablePath()).completeBaseName();
  IniFileName = WritableProgramDir + baseName + QStringLiteral(".Ini");
}

QString ReadIniString(const QString& Section, const QString& Key, const QString& Default) {
  SetIniFile(IniFileName);
  return platform::readIniValue(IniFileName, Section, Key).value_or(Default);
}

bool WriteIniString(const QString& Section, const QString& Key, const QString& Value) {
  SetIniFile(IniFileName);
  return platform::writeIniValue(IniFileName, Section, Key, Value);
}

bool ReadIniBool(const QString& Section, const QString& Key, bool Default) {
  // The empty default makes a missing key fail the number test below and fall back to Default.
  const QString text = ReadIniString(Section, Key, QString()).trimmed();
  bool isNumber = false;
  qlonglong number = 0;
  // "0x1F" reads as 31 and gives true; "0x" alone, "yes" or "" give Default; "-3" is non-zero and
  // gives true.
  if (text.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
    number = text.mid(2).toLongLong(&isNumber, 16);
  else
    number = text.toLongLong(&isNumber, 10);
  return isNumber ? number != 0 : Default;
}

bool WriteIniBool(const QString& Section, const QString& Key, bool Value) {
  return WriteIniString(Section, Key, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

QString ReadIniPath(const QString& Section, const QString& Key, const QString& Default) {
  QString fallback = Default;
  // The pictures folder replaces Default only when Default does not exist and the pictures folder
  // does.
  if (!DirExists(fallback) && DirExists(MyPicturesDir)) fallback = MyPicturesDir;
  QString result = ReadIniString(Section.toUpper(), Key.toUpper(), fallback);
  // A stored folder that no longer exists is replaced by the fallback rather than returned.
  if (!DirExists(result)) result = fallback;
  return AddBackslash(result);
}

bool WriteIniPath(const QString& Section, const QString& Key, const QString& Path, bool Force) {
  const QString folder = ExtractFolder(Path);
  // ExtractFolder turns a file path into its folder, so a file name is stored as the folder that
  // holds it.
  if (!IsLocalFolder(folder)) return false;
  if (!Force && IsInProgramDir(folder)) return false;
  return WriteIniString(Section, Key, folder);
}

}  // namespace brelune
