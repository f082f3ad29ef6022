// The help files: the French guide "Kova.chm", the English guide
// "KovaENG.chm" (in HelpDir, or in the Help/ folder of the installed data
// folder beside the language files), and the active copy
// ActiveHelpDir + "Brelune.chm"
// that follows the interface language. Each is a zip archive of HTML pages
// (written at build time by tools/helppack).
#pragma once

#include <QString>

namespace brelune {

// Copies the guide of Lang over the active copy: "ENG" takes "KovaENG.chm"
// when it exists, else "Kova.chm"; any other code takes "Kova.chm". With
// no guide, or when the copy fails (the old copy is then left as it was),
// nothing is said.
void InstallActiveHelp(const QString& Lang);

// Fixes, at start-up, the file every help request reads: the active copy
// when it exists now, else none. A later switch changes the copy's content,
// never this choice.
void FixHelpFile();
// The file fixed by FixHelpFile; "" means help requests do nothing.
QString HelpFile();

// The page (a name inside the help file) shown for a help topic number; the
// contents page for a number no window uses.
QString HelpPageForTopic(int Topic);
// The page every guide opens on when asked for its contents.
QString HelpContentsPage();

// Unpacks the help file File into the existing empty folder Folder with the
// zip reader; false when it is not a readable archive (nothing is shown then).
bool UnpackHelpFile(const QString& File, const QString& Folder);

}  // namespace brelune
