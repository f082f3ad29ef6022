// What a long run on the user's files (a backup or a restore) needs from the
// window around it: the message boxes, the time labels and minimising during
// the run. The main window implements it with the real dialogs; tests script
// it, so every path of a run is driven without a window.
#pragma once

#include <QString>

namespace brelune::backup {

class RunHost {
 public:
  virtual ~RunHost() = default;

  // Pending window messages (repaint, a key in the progress box).
  virtual void processMessages() = 0;

  // The message box: wait box, progress box with its bar, closing after a
  // delay, whether the progress box still runs (no key pressed in it), a
  // question answered "Oui" (true) or "Non", an information box that waits
  // for "Ok", and one that closes itself after a few seconds.
  virtual void showWait(const QString& text) = 0;
  virtual void showProgress(const QString& text) = 0;
  virtual void setPercent(int percent) = 0;
  virtual void closeBox(int delayMs) = 0;
  virtual bool progressRunning() = 0;
  virtual bool askYesNo(const QString& text) = 0;
  // True once the user confirmed abandoning the run some other way (the
  // window's close request asked the question): the run stops at its next
  // check without asking again.
  virtual bool abandonConfirmed() const { return false; }
  virtual void showInfo(const QString& text) = 0;
  virtual void showTimedInfo(const QString& text, int seconds) = 0;
  // An error box: the run failed as a whole.
  virtual void showError(const QString& text) = 0;

  // The time panel under the option list and its two labels.
  virtual void showTimePanel() = 0;
  virtual void setElapsedText(const QString& text) = 0;
  virtual void setEstimateText(const QString& text) = 0;

  // Minimises the application when the user asked for it during runs, and
  // restores it at the end of the run.
  virtual void minimiseForRun() = 0;
  virtual void restoreAfterRun() = 0;
  virtual void setBusyCursor(bool busy) = 0;
};

}  // namespace brelune::backup
