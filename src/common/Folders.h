// The folders the program works with, computed once by InitFolders() at the
// start of the main window and only read afterwards. Every folder value ends
// with exactly one "/", or is "" when the desktop session has no such folder.
#pragma once

#include <QString>

namespace brelune {

// Folder of the executable, or $BRELUNE_PROGRAM_DIR when that is set.
extern QString ProgramDir;
// Where the writable parts live: $XDG_DATA_HOME/Brelune/ for an installed
// program (InstalledDataDir() is not empty) or a program folder that cannot
// be written; otherwise ProgramDir. Put Kova.Ini here.
extern QString WritableProgramDir;
extern QString DatasDir;           // WritableProgramDir + "Datas/": option list, counters, WorkDir.Txt
extern QString HelpDir;            // ProgramDir + "Help/": the installed help files
extern QString ActiveHelpDir;      // WritableProgramDir + "Help/": the active help copy "Brelune.chm"
extern QString RtfDir;             // ProgramDir + "Rtf/"
extern QString ProgramDesktopDir;  // ProgramDir + "Desktop/"
extern QString SystemTempDir;      // the system temporary folder ("/tmp/")
extern QString TempWorkDir;        // SystemTempDir + TempPrefix + "_TMP-<uid>/" (under WritableProgramDir without it)
extern QString DesktopDir;         // the user's desktop
extern QString CommonDesktopDir;   // all users' desktop: "" on Linux (there is none)
extern QString MyDocumentsDir;     // the user's documents folder
extern QString MyPicturesDir;
extern QString MyMusicDir;
extern QString ComputerName;       // the host name, "Inconnu" when unknown; no "/"
extern QString DefaultWorkDir;     // "" at start; the folder picker's last fall-back
// The folders that may never be a target, joined by "," (an unavailable
// folder leaves an empty element). Only these exact folders, not sub-folders.
extern QString ProtectedDirs;

// The copy-name suffixes used by UniqueCopyName: " - Copie", " - Copie (§0)".
extern QString CopySuffix;
extern QString CopySuffixNumbered;

// The read-only data folder of an installed program (language files, help
// files): <ProgramDir>/../share/brelune/ (the relative path comes from the
// build's install layout) when that folder exists, else "". Looked up at each
// call. An installed program is recognised by this place, never by a write
// test: root can write /usr/bin, and must still write nothing there.
QString InstalledDataDir();

// Computes every value above (and resets UnwritableDirs and the settings file
// name). TempPrefix names the work folder: "" gives TempWorkDir = /tmp/_TMP-<uid>/.
void InitFolders(const QString& TempPrefix);

// Creates DatasDir and TempWorkDir with their missing parents, as the main
// window does right after InitFolders(). False when one could not be made.
bool CreateWorkFolders();
// What every process of the program does first, with or without a window:
// the folders computed, the settings file Kova.Ini of the (writable)
// program folder chosen, the data and work folders created. False when a
// folder could not be created.
bool OpenProgramFolders();

}  // namespace brelune
