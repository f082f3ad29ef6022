// The localizer: one process-wide translator fed from the language files
// "Brelune.<code>.lng" (compiled Qt translations). French, the native
// language ("NTV"), is built into the program; English ("ENG") comes from
// "Brelune.Eng.lng". A switch re-translates every open window before it
// returns (each window retranslates on QEvent::LanguageChange), and every
// text read afterwards is in the new language.
#pragma once

#include <QString>

#include <functional>

namespace brelune {

// The interface language chosen: "NTV" or "ENG" (persisted as
// "GENERAL"/"MAINLANG").
extern QString CurrentLang;
// True once the localizer has scanned the language files.
extern bool LanguagesLoaded;

// The folder that holds the language files: InstalledDataDir() for an
// installed program, else ProgramDir.
QString LanguageDir();
// English is offered only when both the native and the English files exist
// in LanguageDir() (names compared without regard to case; a file that
// cannot be read still counts: the switch then reports it).
bool EnglishAvailable();

// Where the localizer reports its own errors (the "Language Error" box); the
// call that failed still returns normally. Without a handler the error goes
// to qWarning. Returns the previous handler.
using LanguageErrorHandler = std::function<void(const QString& text)>;
LanguageErrorHandler SetLanguageErrorHandler(LanguageErrorHandler handler);

// Scans Folder ("" means LanguageDir()) for the language files and makes the
// localizer ready. Must precede the first SwitchLanguage.
void LoadLanguageFiles(const QString& Folder);
// "NTV" gives the native texts (from the native file, or the built-in texts
// when it is absent), "ENG" the texts of the English file. On failure the
// error handler is told and the texts stay as they were; false then.
bool SwitchLanguage(const QString& Code);
// The code of the texts shown now: "NTV" or "ENG".
QString ShownLanguage();

}  // namespace brelune
