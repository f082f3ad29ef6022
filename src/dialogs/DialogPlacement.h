// Where the small dialogs open: next to their owner by an offset, or centred
// on the main window, and always wholly on one monitor.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace brelune {

// The top-left corner moved, when needed, so that a frame of frameSize lies
// wholly inside available (the left and top edges win on a too small area).
QPoint keepInside(QPoint topLeft, QSize frameSize, const QRect& available);

// The top-left corner that centres a frame of frameSize over area.
QPoint centredOver(const QRect& area, QSize frameSize);

// The program's main window (the first visible top-level main window), or
// nullptr when there is none.
QWidget* mainForm();

// Centres a dialog over the main window, or over its owner when there is no
// main window.
void centreOnMainForm(QWidget* dialog, QWidget* owner);

// Places a dialog at its owner's top-left corner plus offset on both axes,
// when offset is not 0 and the owner's window lies further than
// minOwnerCoord from the screen's top and left edges; otherwise leaves it
// centred on the main window. Returns true when it moved the dialog.
bool placeByOffset(QWidget* dialog, QWidget* owner, int offset, int minOwnerCoord);

// Moves a dialog, when needed, so that it lies wholly on its monitor.
void keepOnItsScreen(QWidget* dialog);

}  // namespace brelune
