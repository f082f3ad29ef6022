// Keeps the texts of a window in the interface language: each text setter
// runs once when it is added and again whenever the window receives
// QEvent::LanguageChange (a switch of language while the window is open).
#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

namespace brelune {

class TLiveTexts : public QObject {
  Q_OBJECT

 public:
  // Watches Window's language changes; owned by Window.
  explicit TLiveTexts(QWidget* Window);

  // Runs Apply now and after every change of language. Apply sets texts
  // through tr(), so it reads them in the language of the moment.
  void add(std::function<void()> Apply);
  // Runs every setter again (done on each change of language).
  void retranslate();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_window;
  std::vector<std::function<void()>> m_setters;
};

}  // namespace brelune
