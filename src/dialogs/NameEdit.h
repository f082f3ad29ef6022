// A one-line field for a file or folder name: the characters that may not
// appear in a name are dropped as they are typed, at most 255 characters.
#pragma once

#include <QLineEdit>

namespace brelune {

class NameEdit : public QLineEdit {
  Q_OBJECT
 public:
  enum class EnterKey { Default, MovesToNextControl };

  explicit NameEdit(QWidget* parent = nullptr, EnterKey enterKey = EnterKey::Default);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  EnterKey m_enterKey;
};

}  // namespace brelune
