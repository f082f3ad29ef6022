// Opening the main window in a widget test, as a start of the program does.
#pragma once

#include "MainVaze_Frm.h"

#include <QTest>

#include <memory>

namespace brelune::test {

// Replaces window by a new main window, shown and exposed, its option list
// loaded with an option selected.
inline void openMainWindow(std::unique_ptr<TFrm_MainVaze>& window) {
  window.reset();
  window = std::make_unique<TFrm_MainVaze>();
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  QVERIFY(window->IsOptionSelected());
}

}  // namespace brelune::test
