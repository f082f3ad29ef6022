// The window helpers, offscreen.
#include "common/InputTools.h"
#include "common/widgets/BlendColor.h"
#include "common/widgets/KeyStateFilter.h"
#include "common/widgets/WindowTools.h"

#include "QTestMain.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QWidget>

namespace brelune {

// Each private slot is a QtTest case, and each slot ending in _data feeds rows to the slot of the
// same name.
class WindowToolsTest : public QObject {
  Q_OBJECT

 private slots:
  void blendColor_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QColor>("expected");
    // White towards the initial accent colour $00FFEEDD = RGB(0xDD, 0xEE, 0xFF);
    // each channel truncates toward zero: 255 + 4 * (238 - 255) / 8 = 247.
    QTest::newRow("no steps") << 3 << 0 << QColor(0xDD, 0xEE, 0xFF);
    QTest::newRow("step 0") << 0 << 8 << QColor(255, 255, 255);
    QTest::newRow("4/8") << 4 << 8 << QColor(238, 247, 255);
    // The red channel of row 6/10 is 255 + 6 × (221 − 255) / 10 = 255 − 20 = 235, because −20.4
    // truncates toward zero. Green is 255 − 10 = 245.
    QTest::newRow("6/10") << 6 << 10 << QColor(235, 245, 255);
    QTest::newRow("8/10") << 8 << 10 << QColor(228, 242, 255);
  }
  void blendColor() {
    QFETCH(int, step);
    QFETCH(int, steps);
    QFETCH(QColor, expected);
    QCOMPARE(BlendColor(Qt::white, ColorFromBgr(0x00FFEEDD), step, steps), expected);
  }

  // The low byte is red and the third byte is blue: 0x006F0000 gives blue 0x6F, and 213 gives red
  // 213.
  void colorFromBgr() {
    QCOMPARE(ColorFromBgr(0x006F0000), QColor(0, 0, 0x6F));
    QCOMPARE(ColorFromBgr(213), QColor(213, 0, 0));
  }

  // Locking turns off updates on the form and on its child. Unlocking turns them back on for both.
  // Null is accepted by both calls.
  void lockAndUnlockRedraw() {
    QWidget form;
    QWidget child(&form);
    LockRedraw(&form);
    QVERIFY(!form.updatesEnabled());
    QVERIFY(!child.updatesEnabled());
    UnlockRedraw(&form, false);
    QVERIFY(form.updatesEnabled());
    QVERIFY(child.updatesEnabled());
    LockRedraw(nullptr);
    UnlockRedraw(nullptr, true);
  }

  // A child whose right edge passes the form is narrowed to end 4 pixels short of the form's 300:
  // wide at x 10 becomes 286. The inner control is measured against the form's width too, not its
  // parent's: 300 − 4 − 50 = 246. Narrow, ending at 110, is left alone.
  void fitControlsWidth() {
    QWidget form;
    form.resize(300, 200);
    QWidget wide(&form);
    wide.setGeometry(10, 10, 400, 20);
    QWidget narrow(&form);
    narrow.setGeometry(10, 40, 100, 20);
    QWidget inner(&wide);
    inner.setGeometry(50, 0, 260, 10);
    form.show();
    FitControlsWidth(&form, 4);
    QCOMPARE(wide.width(), 300 - 4 - 10);
    QCOMPARE(narrow.width(), 100);
    QCOMPARE(inner.width(), 300 - 4 - 50);
  }

  // Changing window flags hides a Qt widget, so the test also checks that the window is still
  // visible afterwards.
  void stayOnTop() {
    QWidget window;
    window.show();
    SetStayOnTop(&window, true);
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.isVisible());
    SetStayOnTop(&window, false);
    QVERIFY(!window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  }

  void forceFocusGivesUpOnAHiddenControl() {
    QWidget window;
    QLineEdit edit(&window);
    QLineEdit hidden(&window);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ForceFocus(&edit, 10);
    QVERIFY(edit.hasFocus());
    hidden.hide();
    QElapsedTimer timer;
    timer.start();
    // With 5 as its second argument, the call on a hidden control must spend at least 21 × 5 = 105
    // ms before returning without focus.
    ForceFocus(&hidden, 5);
    QVERIFY(timer.elapsed() >= 21 * 5);
    QVERIFY(!hidden.hasFocus());
  }

  void escapeHeldIsSeen() {
    // The filter must be installed before the key events so that IsKeyDown sees both the press and
    // the release.
    KeyStateFilter::install();
    QWidget window;
    window.show();
    QTest::keyPress(&window, Qt::Key_Escape);
    QVERIFY(IsKeyDown(Qt::Key_Escape));
    QTest::keyRelease(&window, Qt::Key_Escape);
    QVERIFY(!IsKeyDown(Qt::Key_Escape));
  }
};

}  // namespace brelune

BRELUNE_QTEST_MAIN(brelune::WindowToolsTest)
#include "WindowToolsTest.moc"
