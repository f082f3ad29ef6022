// The one-line mask memo.
#include "MaskMemo.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

namespace brelune {
namespace {

// Each tab, CR, LF, paragraph or line separator becomes one space, so the length is kept: "a\r\nb"
// becomes "a  b".
QString oneLine(QString text) {
  for (QChar& c : text) {
    if (c == u'\t' || c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
        c == QChar::LineSeparator)
      c = u' ';
  }
  return text;
}

}  // namespace

TMaskMemo::TMaskMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setTabChangesFocus(true);
  // Not reached with TAB; a click gives it the focus.
  setFocusPolicy(Qt::ClickFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  // Text beyond kMaxLength is cut to its first 255 characters with the cursor at the end; m_quiet
  // keeps that setPlainText from re-entering the handler, and edited is still emitted once.
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    if (m_quiet) return;
    const QString current = toPlainText();
    if (current.size() > kMaxLength) {
      const QString cut = current.left(kMaxLength);
      m_quiet = true;
      setPlainText(cut);
      moveCursor(QTextCursor::End);
      m_quiet = false;
    }
    emit edited();
  });
}

void TMaskMemo::setTextQuietly(const QString& text) {
  // An unchanged text returns early, so the cursor is not reset; m_quiet suppresses edited.
  if (toPlainText() == text) return;
  m_quiet = true;
  setPlainText(text);
  m_quiet = false;
}

void TMaskMemo::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Ignored, so the key goes on to the parent widget instead of inserting a line break.
      event->ignore();
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      focusNextPrevChild(event->key() == Qt::Key_Tab);
      return;
    default:
      break;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TMaskMemo::insertFromMimeData(const QMimeData* source) {
  // Only the text part of a paste or drop is taken, flattened to one line; other content is
  // dropped.
  if (source && source->hasText()) insertPlainText(oneLine(source->text()));
}

void TMaskMemo::focusOutEvent(QFocusEvent* event) {
  QPlainTextEdit::focusOutEvent(event);
  emit focusLeft();
}

}  // namespace brelune
