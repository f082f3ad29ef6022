// The settings file (Kova.Ini): one open, one read or write, one close per
// call; nothing cached. Sections and keys are compared without regard to case.
#pragma once

#include <QString>

namespace brelune {

// Full path of the settings file in use.
extern QString IniFileName;

// A name that is not blank becomes IniFileName; a blank name selects the
// executable's name with ".Ini" in WritableProgramDir.
void SetIniFile(const QString& FileName);

// The stored text, or Default when the key (or the file) is absent.
QString ReadIniString(const QString& Section, const QString& Key, const QString& Default);
// Stores Value atomically; false (no message) when the write is refused.
bool WriteIniString(const QString& Section, const QString& Key, const QString& Value);
// An integer ("0x"/"0X" hexadecimal allowed): non-zero is true; a missing key
// or a text that is not a number ("yes") gives Default.
bool ReadIniBool(const QString& Section, const QString& Key, bool Default);
// Stores "1" or "0".
bool WriteIniBool(const QString& Section, const QString& Key, bool Value);
// The stored folder when it exists, else Default when that exists, else
// MyPicturesDir (when both are unavailable, Default as given). Ends with "/".
QString ReadIniPath(const QString& Section, const QString& Key, const QString& Default);
// Stores ExtractFolder(Path) when it is a local folder (IsLocalFolder) and,
// unless Force, not inside the program folder. False when nothing was stored.
bool WriteIniPath(const QString& Section, const QString& Key, const QString& Path, bool Force);

}  // namespace brelune
