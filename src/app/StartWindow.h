// The program's first window: empty, titled "Brelune", closed by Esc.
#pragma once

#include <QWidget>

namespace brelune {

class StartWindow : public QWidget {
  Q_OBJECT

 public:
  explicit StartWindow(QWidget* parent = nullptr);

  // Restores a minimised window and brings it to the front (a second copy
  // of the program was started).
  void bringToFront();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace brelune
