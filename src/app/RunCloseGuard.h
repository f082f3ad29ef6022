// The hold of a running command (a backup, a restore) on the main window's
// close. While the guard lives, a close request (the close box, Alt+F4, the
// quit item, Esc, the end of the session) does not close the window: it asks
// the command's abandon question. "Non" lets the run go on; "Oui" abandons it
// and the window closes once the command has returned, after its clean-up.
// A command plugs in with one line:
//   const TRunCloseGuard closeGuard(*this, [&] { return host.askAbandonOnClose(); });
#pragma once

#include <functional>

namespace brelune {

class TFrm_MainVaze;

class TRunCloseGuard {
 public:
  // askAbandon asks the run's abandon question now and, on "Oui", makes the
  // run abandon; it returns true when the window is to close after the run.
  TRunCloseGuard(TFrm_MainVaze& window, std::function<bool()> askAbandon);
  // The command has ended: a confirmed close request closes the window now
  // (queued, so the command's own ending runs first).
  ~TRunCloseGuard();
  TRunCloseGuard(const TRunCloseGuard&) = delete;
  TRunCloseGuard& operator=(const TRunCloseGuard&) = delete;

  // Called by the window instead of closing.
  void closeRequested();
  // True once a close was confirmed: the command should start nothing new.
  bool closing() const { return m_closing; }

 private:
  TFrm_MainVaze& m_window;
  std::function<bool()> m_askAbandon;
  TRunCloseGuard* m_outer;
  bool m_asking = false;
  bool m_closing = false;
};

}  // namespace brelune
