// Small pieces shared by the name, new-folder and picker dialogs: the tinted
// bottom band and the return of the focus to the owner.
#pragma once

class QFrame;
class QWidget;

namespace brelune {

// A bottom band of the given height with a top border, tinted from the
// interface's accent colour.
QFrame* makeBottomBand(QWidget* parent, int height);

// Brings the owner's window to the front after a dialog closed.
void bringOwnerToFront(QWidget* owner);

}  // namespace brelune
