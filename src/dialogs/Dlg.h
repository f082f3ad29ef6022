// Entry procedures of the message box and its process-wide state. At most
// one box exists at a time; every procedure that opens a box first discards
// the one still open.
#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace brelune {

class TFrm_Dlg;

// True while a progress box is up and nobody asked to stop. Work loops read
// it between two items; a key in the progress box, a close attempt, DlgClose,
// any entry procedure and Esc in the main window clear it.
extern bool Dlg_Running;

// Accent colour of the interface; the main window stores its own colour here.
extern QColor ThemeColor;

// The initial accent colour ($00FFEEDD in the window framework's notation).
inline constexpr QRgb kInitialThemeColor = 0xFFDDEEFF;

// The main form, on which boxes placed with Top or Left -1 are centred.
void DlgSetMainForm(QWidget* form);
QWidget* DlgMainForm();

// The box open now (modal or modeless), or nullptr.
TFrm_Dlg* DlgCurrent();
// The form passed by the last caller.
QWidget* DlgOwner();

// Modal Oui/Non question: true when "Oui" was chosen; "Non", Esc and the
// close box give false.
bool DlgYesNo(QWidget* owner, const QString& text, const QString& caption = QString(),
              int focusButton = -1, int top = 0, int left = 0, bool noSystemMenu = false);

// The same question with the check box "Ne plus poser cette question"; when
// it is ticked, False is written under ConfigKey of section "CONFIG",
// whatever the answer.
bool DlgYesNoOnce(QWidget* owner, const QString& text, const QString& caption, int focusButton,
                  const QString& configKey, int top = 0, int left = 0, bool noSystemMenu = false);

// Modal information. DelaySeconds -1 shows "Ok" and waits; any other value
// shows no button and closes after that many seconds (0: never by itself).
void DlgInfo(QWidget* owner, const QString& text, int delaySeconds = -1, int top = 0, int left = 0,
             bool noSystemMenu = false);

// Modal choice: 1, 2 or 3 for the button chosen, 0 for "Abandonner", Esc or
// the close box. Button 3 shows only when its caption is not blank.
int DlgChoice(QWidget* owner, const QString& text, const QString& button3Caption,
              const QString& button2Caption, const QString& button1Caption,
              const QString& caption = QString(), int top = 0, int left = 0,
              bool noSystemMenu = false);

// Modeless box asking the user to wait; returns after 500 ms and stays up
// until DlgClose. The owner is disabled meanwhile.
void DlgWait(QWidget* owner, const QString& text, const QString& caption = QString(), int top = 0,
             int left = 0, bool noSystemMenu = false);

// Modeless box with a progress bar; sets Dlg_Running; stays up until DlgClose.
void DlgProgress(QWidget* owner, const QString& text, const QString& caption = QString(),
                 int top = 0, int left = 0, bool noSystemMenu = false);

// Moves the progress bar; false when no progress box is up.
bool DlgSetPercent(int percent);

// Closes the open box after it has been visible at least MinShownMs; always
// restores the default cursor. Owner may be nullptr.
void DlgClose(QWidget* owner, int minShownMs = 0);

}  // namespace brelune
