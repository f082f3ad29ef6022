// TMaskMemo: the memo of a list of file masks. A mask list is one line:
// Enter makes no new line, TAB moves on instead of being typed, and pasted
// TABs and line breaks become spaces; at most 255 characters are kept.
#pragma once

#include <QPlainTextEdit>

namespace brelune {

class TMaskMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  static constexpr int kMaxLength = 255;

  explicit TMaskMemo(QWidget* parent = nullptr);

  QString text() const { return toPlainText(); }
  // Shows Text without signalling an edit; the cursor stays when unchanged.
  void setTextQuietly(const QString& text);

 signals:
  // The user changed the text.
  void edited();
  // The memo lost the keyboard focus.
  void focusLeft();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool m_quiet = false;
};

}  // namespace brelune
