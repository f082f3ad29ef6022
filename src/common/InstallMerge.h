// The installer's hand-over at start-up: ProgramDir + "Install/".
#pragma once

namespace brelune {

// When ProgramDir + "Install/" exists: moves its *.Lng and *.dll files into
// ProgramDir, *.chm into HelpDir and *.Rtf into RtfDir (replacing files of the
// same name), then deletes the folder for good. True when it existed.
bool MergeInstallFolder();
// Deletes ProgramDir + "SaveDir.Txt" when present (after the language code
// has read it).
void RemoveInstallHint();

}  // namespace brelune
