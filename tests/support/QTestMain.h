// BRELUNE_QTEST_MAIN(TestClass): like QTEST_MAIN, but the sandbox is entered
// before the QApplication exists, so Qt's own folder look-ups (settings,
// standard paths, the trash) already see the sandboxed HOME and XDG_*.
#pragma once

#include "Sandbox.h"

#include <QApplication>
#include <QLocale>
#include <QTest>

#include <cstdlib>

#define BRELUNE_QTEST_MAIN(TestClass)                              \
  int main(int argc, char** argv) {                                \
    brelune::test::enterSandbox();                                 \
    setenv("QT_QPA_PLATFORM", "offscreen", 0);                     \
    setenv("LC_ALL", "fr_FR.UTF-8", 0);                            \
    QApplication app(argc, argv);                                  \
    app.setAttribute(Qt::AA_Use96Dpi, true);                       \
    TestClass tc;                                                  \
    QTEST_SET_MAIN_SOURCE_PATH                                     \
    return QTest::qExec(&tc, argc, argv);                          \
  }
