// The mask memo keeps a mask list on one line.
#include "MaskMemo.h"
#include "QTestMain.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>

using namespace brelune;

class TestMaskMemo : public QObject {
  Q_OBJECT

 private slots:
  // Return, Enter and Tab add no character, so the two typed parts join directly into
  // "*.tmp;*.bak".
  void enterAndTabMakeNoCharacter() {
    TMaskMemo memo;
    memo.show();
    memo.setFocus();
    QTest::keyClicks(&memo, QStringLiteral("*.tmp"));
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClick(&memo, Qt::Key_Enter);
    QTest::keyClick(&memo, Qt::Key_Tab);
    QTest::keyClicks(&memo, QStringLiteral(";*.bak"));
    QCOMPARE(memo.text(), QStringLiteral("*.tmp;*.bak"));
  }

  // Each CR, LF and tab becomes one space: "\r\n" gives two spaces and the trailing "\n" gives
  // one.
  void pastedLineBreaksAndTabsBecomeSpaces() {
    TMaskMemo memo;
    memo.show();
    QGuiApplication::clipboard()->setText(QStringLiteral("*.a\r\n*.b\t*.c\n"));
    memo.paste();
    QCOMPARE(memo.text(), QStringLiteral("*.a  *.b *.c "));
  }

  // Of 300 inserted characters, 255 are kept, and the cut text still emits edited.
  void textIsCutAt255Characters() {
    TMaskMemo memo;
    memo.show();
    memo.setFocus();
    QSignalSpy edits(&memo, &TMaskMemo::edited);
    memo.insertPlainText(QString(300, QLatin1Char('x')));
    QCOMPARE(memo.text().size(), 255);
    QVERIFY(!edits.isEmpty());
  }

  // setTextQuietly sets the text without emitting edited, so loading a value is not taken as a
  // user edit.
  void quietTextIsNoEdit() {
    TMaskMemo memo;
    QSignalSpy edits(&memo, &TMaskMemo::edited);
    memo.setTextQuietly(QStringLiteral("*.doc"));
    QCOMPARE(memo.text(), QStringLiteral("*.doc"));
    QCOMPARE(edits.count(), 0);
  }
};

BRELUNE_QTEST_MAIN(TestMaskMemo)
#include "test_mask_memo.moc"
