// A freedesktop.org desktop entry (".desktop" launcher), the Linux form of a
// shell shortcut.
#pragma once

#include <QString>

namespace brelune::platform {

struct DesktopEntry {
  QString name;        // Name=
  QString comment;     // Comment= (the shortcut's description)
  QString exec;        // Exec= the program (quoted when needed) and arguments
  QString workingDir;  // Path=
  QString icon;        // Icon=
};

// Writes the entry to `file` (Type=Application, Terminal=false) atomically and
// makes it executable, as desktops require to launch it. False on failure.
bool writeDesktopEntry(const QString& file, const DesktopEntry& entry);

// The Exec= text for a program path and its arguments, quoted by the
// desktop-entry rules.
QString desktopExecLine(const QString& program, const QString& arguments);

}  // namespace brelune::platform
