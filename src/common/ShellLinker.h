// The desktop shortcut, written as a freedesktop.org desktop entry.
#pragma once

#include <QString>

namespace brelune {

// The shortcut file name for a shortcut Name: Name + ".desktop".
QString ShortcutFileName(const QString& Name);
// Writes Folder + Name + ".desktop" launching Target with Arguments, with the
// description as comment, the folder of Target as working folder and Target
// as icon; made executable. True when written.
bool CreateShellLink(const QString& Name, const QString& Folder, const QString& Target,
                     const QString& Arguments, const QString& Description);
// Writes the shortcut on all users' desktop (AllUsers) and on the user's
// desktop (CurrentUser), first moving an older one to the trash. The result
// of the last one written; false when none was asked.
bool CreateShortcuts(const QString& Name, const QString& Target, const QString& Description,
                     bool CurrentUser, bool AllUsers);

}  // namespace brelune
