// Painting, sizing, stacking and focus helpers for windows and controls.
// Each ignores a null widget and never throws.
#pragma once

class QWidget;

namespace brelune {

// Suspends painting of the widget (updates disabled).
void LockRedraw(QWidget* Control);
// Resumes painting and repaints the widget and all its descendants; with
// Reshow a visible widget is also hidden and shown again.
void UnlockRedraw(QWidget* Control, bool Reshow);
// Every visible child whose right edge reaches the form's client width is
// narrowed to end Margin pixels before it; the same for their children.
void FitControlsWidth(QWidget* Form, int Margin);
// Puts the window in (OnTop) or takes it out of the stay-on-top band without
// moving or activating it.
void SetStayOnTop(QWidget* Window, bool OnTop);
// When the application is active and Control lacks the focus: up to 21
// attempts to focus it, sleeping DelayMs between attempts while it is hidden,
// disabled or cannot take the focus.
void ForceFocus(QWidget* Control, int DelayMs);

}  // namespace brelune
