// Wait box and error box of the language switch.
#include "i18n/ui/LanguageSwitch.h"

#include "Dlg.h"
#include "Dlg_Frm.h"
#include "common/IniSettings.h"
#include "common/widgets/WindowTools.h"
#include "i18n/HelpFiles.h"
#include "i18n/Localizer.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace brelune {
namespace {

// The delay, in milliseconds, handed to DlgClose when the wait box is closed.
constexpr int kWaitShownMs = 1000;

// Exists only to give tr() the "LanguageSwitch" context for the wait text.
class LanguageSwitch {
  Q_DECLARE_TR_FUNCTIONS(LanguageSwitch)
};

}  // namespace

void InstallLanguageErrorBox() {
  SetLanguageErrorHandler([](const QString& text) {
    QMessageBox::warning(QApplication::activeWindow(), QStringLiteral("Language Error"), text);
  });
}

void SwitchLanguageWithWaitBox(QWidget* MainForm, const QString& Code) {
  DlgWait(MainForm,
          LanguageSwitch::tr("Updating language resources...\nThank you for your patience"),
          QString(), -1, -1, true);
  // Lets the wait box paint before the switch holds up the event loop.
  QCoreApplication::processEvents();
  QWidget* box = DlgCurrent();
  if (box) LockRedraw(box);
  try {
    if (!LanguagesLoaded) LoadLanguageFiles(QString());
    SwitchLanguage(Code);
    // Copies the new guide before the processEvents below, where the help window's deferred reopen
    // may run, so that reopen reads the new guide.
    InstallActiveHelp(Code);
    // Set even when SwitchLanguage returned false; that failure is reported and does not throw.
    CurrentLang = Code;
    WriteIniString(QStringLiteral("GENERAL"), QStringLiteral("MAINLANG"), Code);
    LanguagesLoaded = true;
  } catch (const std::exception&) {
    // A failure leaves the texts as they were; the error box said why.
  }
  // Painting is unlocked only while that same box is still the current dialog.
  if (box && DlgCurrent() == box) UnlockRedraw(box, false);
  QCoreApplication::processEvents();
  DlgClose(MainForm, kWaitShownMs);
}

}  // namespace brelune
