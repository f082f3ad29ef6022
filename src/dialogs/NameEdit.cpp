/*
 * Filters the characters typed into a name field and, when asked, turns Enter into a move to the
 * next control; the text is capped at 255 characters.
 */
#include "NameEdit.h"

#include "NameRules.h"

#include <QKeyEvent>

namespace brelune {

namespace {
constexpr int kMaxNameLength = 255;
}

NameEdit::NameEdit(QWidget* parent, EnterKey enterKey) : QLineEdit(parent), m_enterKey(enterKey) {
  setMaxLength(kMaxNameLength);
}

void NameEdit::keyPressEvent(QKeyEvent* event) {
  const bool isEnter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (isEnter && m_enterKey == EnterKey::MovesToNextControl) {
    focusNextChild();
    event->accept();
    return;
  }
  const QString typed = event->text();
  // Only printable key text is filtered. When any character is dropped, the kept part is inserted
  // by hand and the key is consumed; otherwise the key goes to QLineEdit unchanged, and so do
  // control keys.
  if (!typed.isEmpty() && typed.at(0).isPrint()) {
    const QString kept = dropForbiddenNameChars(typed);
    if (kept != typed) {
      if (!kept.isEmpty()) insert(kept);
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

}  // namespace brelune
