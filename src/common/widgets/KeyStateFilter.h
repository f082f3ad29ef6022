// The application-wide filter that records held keys for IsKeyDown(): every
// key press and release seen by the application (auto-repeat ignored) is
// recorded; losing the activation forgets them all.
#pragma once

#include <QObject>

namespace brelune {

class KeyStateFilter : public QObject {
  Q_OBJECT

 public:
  explicit KeyStateFilter(QObject* parent = nullptr);

  // Creates the filter as a child of the application and installs it there.
  static void install();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace brelune
