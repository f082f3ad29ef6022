// Desktop shortcuts as desktop entries.
#include "common/ShellLinker.h"

#include "common/FileOperations.h"
#include "common/Folders.h"
#include "common/PathTools.h"
#include "platform/DesktopEntry.h"

#include <QFileInfo>

namespace brelune {

QString ShortcutFileName(const QString& Name) { return Name + QStringLiteral(".desktop"); }

bool CreateShellLink(const QString& Name, const QString& Folder, const QString& Target,
                     const QString& Arguments, const QString& Description) {
  // Without both a folder and a name there is no file path to write, so the call returns false.
  if (Folder.trimmed().isEmpty() || Name.trimmed().isEmpty()) return false;
  platform::DesktopEntry entry;
  entry.name = Name;
  entry.comment = Description;
  entry.exec = platform::desktopExecLine(Target, Arguments);
  // absolutePath drops the file name, so a Target of "/opt/kova/kova" runs in "/opt/kova".
  entry.workingDir = QFileInfo(Target).absolutePath();
  entry.icon = Target;
  return platform::writeDesktopEntry(AddBackslash(Folder) + ShortcutFileName(Name), entry);
}

bool CreateShortcuts(const QString& Name, const QString& Target, const QString& Description,
                     bool CurrentUser, bool AllUsers) {
  bool result = false;
  const auto writeOn = [&](const QString& desktop) {
    const QString link = desktop + ShortcutFileName(Name);
    // An existing link is deleted first so the new entry is written in its place.
    if (!desktop.isEmpty() && FileExists(link)) FileOpeDelete(link, false, false);
    // Each call overwrites result, so when both desktops are asked the user's desktop decides; an
    // empty desktop folder makes CreateShellLink return false.
    result = CreateShellLink(Name, desktop, Target, QString(), Description);
  };
  if (AllUsers) writeOn(CommonDesktopDir);
  if (CurrentUser) writeOn(DesktopDir);
  return result;
}

}  // namespace brelune
