// The message box: sizes for each kind, results of keys, buttons and the
// close box, the "ask no more" setting, timed closing, and the modeless
// wait and progress boxes.
#include "Dlg.h"
#include "DlgSeam.h"
#include "Dlg_Frm.h"
#include "QTestMain.h"
#include "TempDir.h"
#include "common/IniSettings.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QWidget>

using namespace brelune;

namespace {

// Each handler fills a Seen while the box is still open, because the box has closed by the time
// the Dlg call returns.
struct Seen {
  QSize size;
  QString caption;
  QString text;
  QRect frame;
  bool okVisible = false;
  QString continueText;
  bool continueVisible = false;
  int lines = 0;
};

// Records what the box looks like, then answers it with Then.
DlgSeam::Handler inspectThen(Seen& seen, DlgSeam::Handler then) {
  // Seen is captured by reference. This works because the handler runs during the Dlg call, while
  // the test's local Seen still exists.
  return [&seen, then](TFrm_Dlg& box) {
    seen.size = box.size();
    seen.caption = box.windowTitle();
    seen.text = box.text();
    seen.frame = box.frameGeometry();
    seen.okVisible = box.Nbt_0->isVisible();
    seen.continueText = box.Lab_Continue->text();
    seen.continueVisible = box.Lab_Continue->isVisible();
    seen.lines = box.shownLineCount();
    then(box);
  };
}

// Reads the key straight from the file with QSettings to check what was actually written. A
// missing key reads as an empty string.
QString iniValue(const QString& key) {
  QSettings ini(IniFileName, QSettings::IniFormat);
  return ini.value(QStringLiteral("CONFIG/") + key).toString();
}

}  // namespace

class TestDlgFrm : public QObject {
  Q_OBJECT

 private slots:
  // Each test gets its own temporary settings file and a shown 716 × 580 owner window. That window
  // is registered as the main form that boxes centre over by default.
  void init() {
    DlgSeam::reset();
    m_dir = std::make_unique<test::TempDir>();
    SetIniFile(QString::fromStdString(m_dir->path()) + QStringLiteral("Kova.Ini"));
    m_owner = std::make_unique<QWidget>();
    m_owner->setGeometry(200, 200, 716, 580);
    m_owner->show();
    DlgSetMainForm(m_owner.get());
  }
  void cleanup() {
    // Closes any modeless box a test left open. A pending count of zero proves every queued answer
    // was used.
    DlgClose(nullptr, 0);
    QCOMPARE(DlgSeam::pending(), 0);
    m_owner.reset();
    m_dir.reset();
  }

  // A one-line question is 390 × 80, and its caption gets two leading blanks. The continue strip
  // is shown but empty.
  void oneLineQuestionIs390By80() {
    Seen seen;
    DlgSeam::answerNext(inspectThen(seen, DlgSeam::clickYes()));
    QVERIFY(DlgYesNo(m_owner.get(), QStringLiteral("Continuer ?")));
    QCOMPARE(seen.size, QSize(390, 80));
    QCOMPARE(seen.caption, QStringLiteral("  Confirmation..."));
    QVERIFY(seen.continueVisible);
    QCOMPARE(seen.continueText, QString());
  }

  void oneLineInfoAndChoiceAre390By80() {
    Seen info;
    DlgSeam::answerNext(inspectThen(info, DlgSeam::clickOk()));
    // With −1, the info box shows its Ok button and no continue prompt.
    DlgInfo(m_owner.get(), QStringLiteral("Fait."), -1);
    QCOMPARE(info.size, QSize(390, 80));
    QCOMPARE(info.caption, QStringLiteral("Une touche pour continuer..."));
    QVERIFY(info.okVisible);
    QCOMPARE(info.continueText, QString());

    Seen choice;
    DlgSeam::answerNext(inspectThen(choice, DlgSeam::clickChoice(2)));
    QCOMPARE(DlgChoice(m_owner.get(), QStringLiteral("Lequel ?"), QString(), QStringLiteral("B"),
                       QStringLiteral("A")),
             2);
    QCOMPARE(choice.size, QSize(390, 80));
  }

  // The wait box is 70 high and the progress box 81 high, both 390 wide. The 241-wide gauge is
  // centred: (390 − 241) / 2 = 74.
  void waitIs70AndProgressIs81High() {
    DlgWait(m_owner.get(), QStringLiteral("Un instant"));
    QVERIFY(DlgCurrent());
    QCOMPARE(DlgCurrent()->size(), QSize(390, 70));
    QCOMPARE(DlgCurrent()->windowTitle(), QStringLiteral("  Merci de votre patience..."));
    DlgProgress(m_owner.get(), QStringLiteral("Copie"));
    QCOMPARE(DlgCurrent()->size(), QSize(390, 81));
    const QRect gauge = DlgCurrent()->gge_1->geometry();
    QCOMPARE(gauge.size(), QSize(241, 18));
    QCOMPARE(gauge.left(), (390 - 241) / 2);
  }

  // A line too wide for the box caps the width at 650 and wraps. The height grows by 15 per line
  // on top of 45 + 20, so two lines give 95.
  void longLineGivesTheWidestBox() {
    Seen seen;
    DlgSeam::answerNext(inspectThen(seen, DlgSeam::clickNo()));
    const QString longLine = QString(120, QLatin1Char('W'));
    QVERIFY(!DlgYesNo(m_owner.get(), longLine));
    QCOMPARE(seen.size.width(), 650);
    QVERIFY(seen.lines >= 2);
    QCOMPARE(seen.size.height(), seen.lines * 15 + 45 + 20);
    QCOMPARE(seen.text, longLine);
  }

  void threeNamedButtonsAreAtLeast485Wide() {
    Seen seen;
    DlgSeam::answerNext(inspectThen(seen, DlgSeam::clickChoice(3)));
    QCOMPARE(DlgChoice(m_owner.get(), QStringLiteral("?"), QStringLiteral("Trois"),
                       QStringLiteral("Deux"), QStringLiteral("Un")),
             3);
    // Three named buttons widen the box from 390 to 485.
    QCOMPARE(seen.size.width(), 485);
  }

  void onlyTheFirst255CharactersAreMeasured() {
    Seen seen;
    DlgSeam::answerNext(inspectThen(seen, DlgSeam::pressEscape()));
    // Five short lines fill the first 255 characters; the wide line after
    // them is shown but not measured.
    QString text;
    for (int line = 0; line < 5; ++line) text += QString(50, QLatin1Char('i')) + QLatin1Char('\n');
    // Five lines of 50 characters plus a line feed each make 5 × 51 = 255.
    QCOMPARE(text.size(), 255);
    text += QString(200, QLatin1Char('W'));
    DlgYesNo(m_owner.get(), text);
    QCOMPARE(seen.size.width(), 390);
    QVERIFY(seen.lines > 6);
    QCOMPARE(seen.text, text);
  }

  // Trailing line feeds are removed from the shown text. Three lines give 3 × 15 + 45 + 20 = 110.
  void lineFeedsSplitTheTextAndTrailingOnesAreDropped() {
    Seen seen;
    DlgSeam::answerNext(inspectThen(seen, DlgSeam::clickOk()));
    DlgInfo(m_owner.get(), QStringLiteral("un\ndeux\ntrois\n\n"), -1);
    QCOMPARE(seen.lines, 3);
    QCOMPARE(seen.size.height(), 3 * 15 + 45 + 20);
    QCOMPARE(seen.text, QStringLiteral("un\ndeux\ntrois"));
  }

  void escapeAndCloseBoxGiveTheNegativeAnswer_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Esc") << true;
    QTest::newRow("close box") << false;
  }
  // Esc and the close box both give the negative answer: false for a question and 0 for a choice.
  // Clicking choice 0 also returns 0.
  void escapeAndCloseBoxGiveTheNegativeAnswer() {
    QFETCH(bool, escape);
    const auto answer = [escape] { return escape ? DlgSeam::pressEscape() : DlgSeam::closeBox(); };
    DlgSeam::answerNext(answer());
    QVERIFY(!DlgYesNo(m_owner.get(), QStringLiteral("Question")));
    DlgSeam::answerNext(answer());
    QCOMPARE(DlgChoice(m_owner.get(), QStringLiteral("Choix"), QStringLiteral("3"),
                       QStringLiteral("2"), QStringLiteral("1")),
             0);
    DlgSeam::answerNext(DlgSeam::clickChoice(0));
    QCOMPARE(DlgChoice(m_owner.get(), QStringLiteral("Choix"), QString(), QStringLiteral("2"),
                       QStringLiteral("1")),
             0);
  }

  void otherKeysDoNotAnswerAQuestion() {
    bool stillOpen = false;
    // A letter key does not close a question. Clicking Nbt_1 afterwards answers yes, which is why
    // DlgYesNo returns true.
    DlgSeam::answerNext([&stillOpen](TFrm_Dlg& box) {
      DlgSeam::pressKey(Qt::Key_A)(box);
      stillOpen = box.isVisible();
      box.Nbt_1->click();
    });
    QVERIFY(DlgYesNo(m_owner.get(), QStringLiteral("Question")));
    QVERIFY(stillOpen);
  }

  // A question focuses Nbt_1 unless the fourth argument is 0, which focuses Nbt_0. A two-button
  // choice focuses Nbt_0.
  void focusButtonChoosesTheFocusedButton() {
    QString focused;
    const auto readFocus = [&focused](TFrm_Dlg& box) {
      focused = box.focusWidget() ? box.focusWidget()->objectName() : QString();
      box.Nbt_0->click();
    };
    DlgSeam::answerNext(readFocus);
    DlgYesNo(m_owner.get(), QStringLiteral("Q"));
    QCOMPARE(focused, QStringLiteral("Nbt_1"));
    DlgSeam::answerNext(readFocus);
    DlgYesNo(m_owner.get(), QStringLiteral("Q"), QString(), 0);
    QCOMPARE(focused, QStringLiteral("Nbt_0"));
    DlgSeam::answerNext(readFocus);
    DlgChoice(m_owner.get(), QStringLiteral("Q"), QString(), QStringLiteral("2"), QStringLiteral("1"));
    QCOMPARE(focused, QStringLiteral("Nbt_0"));
  }

  void askNoMoreWritesFalseWhateverTheAnswer_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("Oui") << true;
    QTest::newRow("Non") << false;
  }
  // Once "ne plus" is ticked, the key is written as "0" whether the answer is yes or no. The tick
  // box adds 23 to the height: 80 + 23 = 103.
  void askNoMoreWritesFalseWhateverTheAnswer() {
    QFETCH(bool, yes);
    WriteIniBool(QStringLiteral("CONFIG"), QStringLiteral("LANCESAUVEGARDE"), true);
    QSize size;
    DlgSeam::answerNext(DlgSeam::tickNePlusThen([&size, yes](TFrm_Dlg& box) {
      size = box.size();
      (yes ? DlgSeam::clickYes() : DlgSeam::clickNo())(box);
    }));
    QCOMPARE(DlgYesNoOnce(m_owner.get(), QStringLiteral("Lancer ?"), QString(), 1,
                          QStringLiteral("LANCESAUVEGARDE")),
             yes);
    QCOMPARE(size, QSize(390, 80 + 23));
    QCOMPARE(iniValue(QStringLiteral("LANCESAUVEGARDE")), QStringLiteral("0"));
  }

  // Without the tick, nothing is written, so the key reads back empty.
  void askNoMoreUntickedWritesNothing() {
    DlgSeam::answerNext(DlgSeam::clickYes());
    QVERIFY(DlgYesNoOnce(m_owner.get(), QStringLiteral("Lancer ?"), QString(), 1,
                         QStringLiteral("RESTORESAVE")));
    QCOMPARE(iniValue(QStringLiteral("RESTORESAVE")), QString());
  }

  // The handler does nothing, so only the one-second delay can close the box. It must take at
  // least 950 ms but well under 5 s. Ok is hidden and the strip shows the prompt.
  void infoClosesAfterItsDelay() {
    Seen seen;
    DlgSeam::answerNext(inspectThen(seen, [](TFrm_Dlg&) {}));
    QElapsedTimer clock;
    clock.start();
    DlgInfo(m_owner.get(), QStringLiteral("Sauvegarde terminée"), 1);
    QVERIFY(clock.elapsed() >= 950);
    QVERIFY(clock.elapsed() < 5000);
    QVERIFY(!seen.okVisible);
    QCOMPARE(seen.continueText, QStringLiteral("Clic ou pressez une touche pour continuer..."));
    QVERIFY(!DlgCurrent());
  }

  // Each call returns only once its box closes. With delay 0, a key or a click on the strip closes
  // it. With −1, a letter key does too.
  void infoWithoutDelayClosesOnAKeyOrAClickOnTheStrip() {
    DlgSeam::answerNext(DlgSeam::pressKey(Qt::Key_Space));
    DlgInfo(m_owner.get(), QStringLiteral("Info"), 0);
    DlgSeam::answerNext([](TFrm_Dlg& box) {
      QTest::mouseClick(box.Lab_Continue, Qt::LeftButton);
    });
    DlgInfo(m_owner.get(), QStringLiteral("Info"), 0);
    DlgSeam::answerNext(DlgSeam::pressKey(Qt::Key_X));
    DlgInfo(m_owner.get(), QStringLiteral("Info"), -1);
  }

  // DlgSetPercent returns false when no progress box is up. While one is up, it sets the gauge and
  // returns true, the owner is disabled, and the wait cursor is set.
  void progressBoxPollsForAStop() {
    QVERIFY(!DlgSetPercent(10));
    DlgProgress(m_owner.get(), QStringLiteral("Copie en cours"));
    QVERIFY(Dlg_Running);
    QVERIFY(!m_owner->isEnabled());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(DlgSetPercent(42));
    QCOMPARE(DlgCurrent()->gge_1->value(), 42);

    TFrm_Dlg* box = DlgCurrent();
    // Escape only clears Dlg_Running. The box stays up for the caller's DlgClose, which then
    // re-enables the owner and restores the cursor.
    DlgSeam::pressEscape()(*box);
    QVERIFY(!Dlg_Running);
    QCOMPARE(DlgCurrent(), box);
    QVERIFY(box->isVisible());

    DlgClose(m_owner.get(), 0);
    QVERIFY(!DlgCurrent());
    QVERIFY(m_owner->isEnabled());
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!DlgSetPercent(10));
  }

  void waitBoxIgnoresKeys() {
    DlgWait(m_owner.get(), QStringLiteral("Patience"));
    TFrm_Dlg* box = DlgCurrent();
    // Escape leaves the wait box up and current.
    DlgSeam::pressEscape()(*box);
    QCOMPARE(DlgCurrent(), box);
    QVERIFY(box->isVisible());
  }

  // Opening a question while a progress box is up closes that box, clears Dlg_Running and
  // re-enables the owner.
  void aQuestionReplacesTheProgressBox() {
    DlgProgress(m_owner.get(), QStringLiteral("Copie"));
    QVERIFY(Dlg_Running);
    DlgSeam::answerNext(DlgSeam::clickYes());
    QVERIFY(DlgYesNo(m_owner.get(), QStringLiteral("Abandonner le travail en cours ?")));
    QVERIFY(!Dlg_Running);
    QVERIFY(!DlgCurrent());
    QVERIFY(m_owner->isEnabled());
  }

  void closeWaitsForTheMinimumTime() {
    QElapsedTimer clock;
    clock.start();
    DlgWait(m_owner.get(), QStringLiteral("Patience"));
    // A minimum of 1000 keeps the box until 1000 ms after it opened. With 0 the call returns at
    // once, within the 200 ms allowed.
    DlgClose(m_owner.get(), 1000);
    QVERIFY(clock.elapsed() >= 1000);
    clock.restart();
    DlgWait(m_owner.get(), QStringLiteral("Patience"));
    const qint64 afterOpen = clock.elapsed();
    DlgClose(m_owner.get(), 0);
    QVERIFY(clock.elapsed() - afterOpen < 200);
  }

  void closeWithoutABoxOnlyRestoresTheCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // With no box up, only the override cursor is restored.
    DlgClose(nullptr, 500);
    QVERIFY(!QGuiApplication::overrideCursor());
  }

  void theSeamRecordsBoxesAndItsFallbackAnswersTheRest() {
    // The queued answer is used first, and the fallback answers every later box. All three boxes
    // are recorded with their caption (blank-prefixed), text and kind.
    DlgSeam::answerNext(DlgSeam::clickYes());
    DlgSeam::setFallback(DlgSeam::clickNo());
    QVERIFY(DlgYesNo(m_owner.get(), QStringLiteral("Un"), QStringLiteral("Titre")));
    QVERIFY(!DlgYesNo(m_owner.get(), QStringLiteral("Deux")));
    QVERIFY(!DlgYesNo(m_owner.get(), QStringLiteral("Trois")));
    QCOMPARE(DlgSeam::shown().size(), 3);
    QCOMPARE(DlgSeam::shown().first().caption, QStringLiteral("  Titre"));
    QCOMPARE(DlgSeam::shown().last().text, QStringLiteral("Trois"));
    QCOMPARE(DlgSeam::shown().last().kind, DlgKind::dkQuestion);
  }

  void noSystemMenuRemovesTheCloseBox() {
    Qt::WindowFlags with;
    Qt::WindowFlags without;
    DlgSeam::answerNext([&with](TFrm_Dlg& box) {
      with = box.windowFlags();
      box.Nbt_0->click();
    });
    DlgYesNo(m_owner.get(), QStringLiteral("Q"));
    DlgSeam::answerNext([&without](TFrm_Dlg& box) {
      without = box.windowFlags();
      box.Nbt_0->click();
    });
    // The last argument true drops both the close button and the system menu hints.
    DlgYesNo(m_owner.get(), QStringLiteral("Q"), QString(), -1, 0, 0, true);
    QVERIFY(with & Qt::WindowCloseButtonHint);
    QVERIFY(!(without & Qt::WindowCloseButtonHint));
    QVERIFY(!(without & Qt::WindowSystemMenuHint));
  }

  void placement() {
    Seen centred;
    DlgSeam::answerNext(inspectThen(centred, DlgSeam::clickNo()));
    DlgYesNo(m_owner.get(), QStringLiteral("Q"));
    const QRect owner = m_owner->frameGeometry();
    // By default the box is centred over the owner's frame.
    QCOMPARE(centred.frame.top(), owner.top() + (owner.height() - 80) / 2);
    QCOMPARE(centred.frame.left(), owner.left() + (owner.width() - 390) / 2);

    Seen desktop;
    DlgSeam::answerNext(inspectThen(desktop, DlgSeam::clickNo()));
    // With −2 the box is centred on the screen's available area instead. With 120 the top is
    // absolute, while the left stays centred over the owner.
    DlgYesNo(m_owner.get(), QStringLiteral("Q"), QString(), -1, -2, 300);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(desktop.frame.top(), screen.top() + (screen.height() - 80) / 2);

    Seen absolute;
    DlgSeam::answerNext(inspectThen(absolute, DlgSeam::clickNo()));
    DlgYesNo(m_owner.get(), QStringLiteral("Q"), QString(), -1, 120, 0);
    QCOMPARE(absolute.frame.top(), 120);
    QCOMPARE(absolute.frame.left(), owner.left() + (owner.width() - 390) / 2);
  }

 private:
  // m_dir holds the settings file of the running test. m_owner is the owner window, released
  // before m_dir in cleanup.
  std::unique_ptr<test::TempDir> m_dir;
  std::unique_ptr<QWidget> m_owner;
};

BRELUNE_QTEST_MAIN(TestDlgFrm)
#include "test_dlg_frm.moc"
