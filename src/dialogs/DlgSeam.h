// The seam through which widget tests answer modal message boxes without a
// person. A handler queued with answerNext() runs once the next modal box is
// up and inside its own loop; it may read the box and press its buttons or
// keys. Without a queued handler the fallback answers, when one is set;
// otherwise the box waits for the user as usual. Every modal box shown is
// also recorded, so a test can check what the user was told.
#pragma once

#include "Dlg_Frm.h"

#include <QList>
#include <QString>

#include <functional>

namespace brelune::DlgSeam {

using Handler = std::function<void(TFrm_Dlg& box)>;

struct ShownBox {
  DlgKind kind;
  QString caption;
  QString text;
};

// Queues a handler for the next modal box (first in, first out).
void answerNext(Handler handler);
// Answers every modal box that finds no queued handler; an empty handler
// removes the fallback.
void setFallback(Handler handler);
// Queued handlers not used yet.
int pending();
// Forgets queued handlers, the fallback and the record of shown boxes.
void reset();
// The modal boxes shown since the last reset, oldest first.
const QList<ShownBox>& shown();

// Ready-made answers.
Handler clickYes();           // "Oui" of a question
Handler clickNo();            // "Non" of a question
Handler clickOk();            // "Ok" of an information box
Handler clickChoice(int n);   // button n (1..3) of a choice, 0 "Abandonner"
Handler pressEscape();        // the Esc key, as the user types it
Handler pressKey(int qtKey);  // any key
Handler closeBox();           // the close box of the caption bar
// Ticks "Ne plus poser cette question", then answers with Then.
Handler tickNePlusThen(Handler then);

// Called by the entry procedures just before a modal box runs its loop.
void aboutToRun(TFrm_Dlg& box);

}  // namespace brelune::DlgSeam
