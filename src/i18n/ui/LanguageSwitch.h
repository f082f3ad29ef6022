// The language switch as the user sees it: a wait box while the texts
// change, and the localizer's own errors in a box captioned "Language Error".
#pragma once

#include <QString>

class QWidget;

namespace brelune {

// The localizer reports its errors in a modal box captioned "Language Error".
void InstallLanguageErrorBox();

// Switches to Code ("NTV" or "ENG") behind the modeless wait box (centred on
// MainForm, painting held while the texts change, shown at least one
// second): the language files are scanned first when they were not yet, the
// help of Code becomes the active help copy,
// CurrentLang and "GENERAL"/"MAINLANG" take Code even when the switch
// failed (the error box has told the user).
void SwitchLanguageWithWaitBox(QWidget* MainForm, const QString& Code);

}  // namespace brelune
