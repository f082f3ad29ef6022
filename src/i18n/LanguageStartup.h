// The language rules of the start-up, run by the main window after the
// install-folder merge and before it shows anything.
#pragma once

#include <QString>

namespace brelune {

// The installer's hint ProgramDir + "SaveDir.Txt": read only when the
// install folder was merged; a first line that is exactly "ENG" chooses
// English (CurrentLang and "MAINLANG"). The file is deleted in any case.
void ReadInstallHint(bool installFolderMerged);

// The whole language start-up: CurrentLang from "GENERAL"/"MAINLANG", the
// installer's hint, then English is applied when it is chosen and offered;
// otherwise CurrentLang becomes "NTV" (the stored "MAINLANG" is left as it
// is) and the localizer is not touched. The active help copy then follows
// CurrentLang and becomes the file of every help request. True when English
// is offered (the "Anglais" item is enabled).
bool StartLanguage(bool installFolderMerged);

// For a start that ends before the main window opens (its message is then
// in the language of the last run): applies English when "MAINLANG" is
// "ENG" and English is offered; nothing else is read or changed.
void ApplyStoredLanguage();

}  // namespace brelune
