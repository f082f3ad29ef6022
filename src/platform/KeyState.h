// Which keys are held down right now, for code that polls a key (holding Esc
// stops a file scan). The state is fed by an application-wide event filter
// installed by the widget code (it needs QtGui's key events); this layer only
// keeps it, so the core libraries can ask without linking QtGui.
#pragma once

namespace brelune::platform {

// Records a key press (down true) or release (down false); key is a Qt::Key.
void setKeyDown(int key, bool down);
// True when the key's last recorded event was a press.
bool isKeyDown(int key);
// Forgets every held key (the application lost the focus: releases are not seen).
void releaseAllKeys();

}  // namespace brelune::platform
