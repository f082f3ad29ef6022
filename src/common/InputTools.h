// Polling a held key and letting the event loop run inside long work.
#pragma once

namespace brelune {

// True when the key (a Qt::Key) is held down now. Fed by the application-wide
// key filter the user interface installs (widgets/KeyStateFilter.h); without
// it every key reads as up.
bool IsKeyDown(int Key);
// Processes pending events and sleeps in slices of at most 50 ms until Ms have
// passed, then processes events once more. Ms <= 0 only processes events.
void PauseWithMessages(int Ms);

}  // namespace brelune
