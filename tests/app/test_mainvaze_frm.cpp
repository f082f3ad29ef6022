// The main window: the list and its focus after start-up, the keyboard map
// and its conditions, the guards, when the option list is written (and that
// closing writes nothing), the menus, the layout, and an exception inside a
// handler.
#include "Dlg.h"
#include "MainVaze_Frm.h"
#include "MaskMemo.h"
#include "QTestMain.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

#include <memory>
#include <stdexcept>

using namespace brelune;

namespace {

// The header line as the program writes it, ending in CR LF; a file that starts with it has been
// rewritten by the window, while kThreeOptions uses LF only.
const QByteArray kHeader = "Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\r\n";

// Path of the option list the window loads when it opens and rewrites on save, under the folder
// named by the BRELUNE_PROGRAM_DIR environment variable.
QString listFile() {
  return qEnvironmentVariable("BRELUNE_PROGRAM_DIR") + QStringLiteral("/Datas/Sauvegardes.txt");
}

// Creates the Datas folder first, because opening the file for writing fails if the folder is
// missing; a failed QVERIFY here ends only this helper, and the test is then marked failed.
void writeList(const QByteArray& bytes) {
  QDir().mkpath(qEnvironmentVariable("BRELUNE_PROGRAM_DIR") + QStringLiteral("/Datas"));
  QFile file(listFile());
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A missing or unreadable file gives an empty array, so an equality check against kThreeOptions
// fails instead of breaking the test; the check-box test relies on this after it removes the file.
QByteArray readList() {
  QFile file(listFile());
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window with its command handlers replaced by recorders that keep the
// guard of the real ones.
class RecordingWindow : public TFrm_MainVaze {
 public:
  // Names of the handlers that passed the guard, in call order; the tests compare it with the
  // expected sequence of commands.
  QStringList calls;
  // When set, the restore handler throws before it checks the guard, so the throw happens whatever
  // state the window is in.
  bool throwOnRestore = false;

  // Appends only when commandAllowed() holds, so a command blocked by Busy, by Tag 0 or by having
  // no option leaves calls unchanged, just as the real handler would do nothing.
  void record(const char* name) {
    if (commandAllowed()) calls.append(QLatin1String(name));
  }
  void Dxb_NewClick() override { record("new"); }
  void Dxb_ChangeDestClick() override { record("changeDest"); }
  void DXb_DelClick() override { record("delete"); }
  void Nbt_SaveClick() override { record("run"); }
  void Dxb_gesHistoClick() override { record("history"); }
  // The throw comes first, so a throwing call never reaches record and adds nothing to calls.
  void Dxb_HistoClick() override {
    if (throwOnRestore) throw std::runtime_error("Lecture impossible");
    record("restore");
  }
};

// Three options in an order that is not the order of their names; the file
// uses LF line ends so that any rewrite (always CR LF) shows.
const QByteArray kThreeOptions =
    "Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\n"
    "Zeta\t/z/\t/b/\t1\t0\t\t\t0\t\t\n"
    "alpha\t/a/\t/b/\t1\t0\t*.tmp\t\t1\t10/12/2026 14:52:47\t30/12/1899 00:03:25\n"
    "Mu\t/m/\t/b/\t0\t1\t\t*.doc\t0\t\t\n";

}  // namespace

// Each slot builds its own window through open(), and cleanup destroys it and deletes the list
// file, so no slot sees the window or the file of another.
class TestMainVazeFrm : public QObject {
  Q_OBJECT

 private slots:
  // The window is destroyed before the file is removed, so the next slot starts with no list file
  // unless it writes one; a slot that writes none opens with an empty list.
  void cleanup() {
    m_window.reset();
    QFile::remove(listFile());
  }

  // Tag 1 with Busy false marks start-up as finished. The view sorts by name without regard to
  // case (alpha, Mu, Zeta), while the current option is Zeta, the first row of the file.
  void startUpShowsTheListSortedByNameWithTheFirstOptionOfTheFileCurrent() {
    writeList(kThreeOptions);
    open();
    QCOMPARE(m_window->Tag, 1);
    QVERIFY(!m_window->Busy);
    QCOMPARE(listNames(), (QStringList{"alpha", "Mu", "Zeta"}));
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("Zeta"));
    QCOMPARE(m_window->Dbg_S->currentIndex().data().toString(), QStringLiteral("Zeta"));
    QVERIFY(m_window->IsOptionSelected());
    QCOMPARE(m_window->Lab_Nom->text(), QStringLiteral("Zeta"));
    QCOMPARE(m_window->Dbg_S->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral(" Sauvegardes configurées"));
    // Every option command is enabled because an option is current.
    for (QAction* command : commands()) QVERIFY(command->isEnabled());
    QVERIFY(m_window->Nbt_Save2->isVisibleTo(m_window.get()));
    QVERIFY(!m_window->Pan_Tempo->isVisibleTo(m_window.get()));
  }

  // Row 0 of the sorted view is alpha. Its detail shows the date without seconds and with two
  // spaces, only the time part of the stored duration, Type 1 as a checked Chp_TypeZip, and
  // SousDos 1 with Version 0.
  void selectingARowShowsItsDetail() {
    writeList(kThreeOptions);
    open();
    m_window->Dbg_S->setCurrentIndex(m_window->Dbg_S->model()->index(0, 0));
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("alpha"));
    QCOMPARE(m_window->Lab_Nom->text(), QStringLiteral("alpha"));
    QCOMPARE(m_window->Lab_Date->text(), QStringLiteral("10/12/2026  14:52"));
    QCOMPARE(m_window->Lab_Dure->text(), QStringLiteral("00:03:25"));
    QCOMPARE(m_window->Chp_Dir->toPlainText(), QStringLiteral("/a/"));
    QVERIFY(m_window->Chp_TypeZip->isChecked());
    QVERIFY(m_window->Chp_SousDos->isChecked());
    QVERIFY(!m_window->Chp_Version->isChecked());
    QCOMPARE(m_window->Chp_Exclu->text(), QStringLiteral("*.tmp"));
    QVERIFY(m_window->IsOptionSelected());
  }

  // With no list file there is no option, and only Dxb_New stays enabled. Of the five keys, only
  // Insert reaches a handler that passes the guard, so calls holds "new" alone.
  void anEmptyListDisablesTheOptionCommands() {
    open();
    QVERIFY(!m_window->IsOptionSelected());
    for (QAction* command : commands()) QVERIFY(!command->isEnabled());
    QVERIFY(m_window->Dxb_New->isEnabled());
    QVERIFY(!m_window->Nbt_Save2->isVisibleTo(m_window.get()));
    for (int key : {Qt::Key_Delete, Qt::Key_F2, Qt::Key_F5, Qt::Key_F9, Qt::Key_Insert}) press(key);
    QCOMPARE(m_window->calls, QStringList{"new"});
  }

  void deletingMovesTheFocusToTheNextRowOfTheList() {
    writeList(kThreeOptions);
    open();
    // The list shows alpha, Mu, Zeta; the file order is Zeta, alpha, Mu.
    m_window->Dbg_S->setCurrentIndex(m_window->Dbg_S->model()->index(1, 0));
    // Mu is at row 1; deleting it moves the focus to the next row, Zeta. Deleting Zeta, which is
    // now the last row, moves the focus back to alpha.
    m_window->DeleteFocusedOption();
    QCOMPARE(listNames(), (QStringList{"alpha", "Zeta"}));
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("Zeta"));
    QCOMPARE(m_window->Dbg_S->currentIndex().data().toString(), QStringLiteral("Zeta"));
    m_window->DeleteFocusedOption();
    QCOMPARE(m_window->Memd_S->currentOption().Nom, QStringLiteral("alpha"));
    QVERIFY(m_window->IsOptionSelected());
    m_window->DeleteFocusedOption();
    QCOMPARE(m_window->Memd_S->recordCount(), 0);
    QVERIFY(!m_window->IsOptionSelected());
    for (QAction* command : commands()) QVERIFY(!command->isEnabled());
    QVERIFY(!m_window->Nbt_Save2->isVisibleTo(m_window.get()));
    // DeleteFocusedOption changes only the model: the file still has its original LF bytes, so
    // nothing was written.
    QVERIFY(readList() == kThreeOptions);
  }

  // The focus is on the list so the keys go through the window's key map. Key A has no command, so
  // five calls result, in key order.
  void keyboardMap() {
    writeList(kThreeOptions);
    open();
    m_window->Dbg_S->setFocus();
    for (int key : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_F2, Qt::Key_F5, Qt::Key_F9, Qt::Key_A})
      press(key);
    QCOMPARE(m_window->calls,
             (QStringList{"new", "delete", "changeDest", "run", "restore"}));
    press(Qt::Key_Escape);
    // Esc hides the window when nothing is running.
    QVERIFY(!m_window->isVisible());
  }

  // Busy blocks every key, Esc and both run controls; Tag 0 blocks them as well. Only after Busy
  // is false and Tag is 1 does a click on Nbt_Save2 reach the run handler.
  void noCommandWhileBusyOrNotReady() {
    writeList(kThreeOptions);
    open();
    m_window->Busy = true;
    for (int key : {Qt::Key_Insert, Qt::Key_F5, Qt::Key_Escape}) press(key);
    m_window->Nbt_Save->trigger();
    m_window->Nbt_Save2->click();
    m_window->Busy = false;
    m_window->Tag = 0;
    press(Qt::Key_F5);
    press(Qt::Key_Escape);
    m_window->Dxb_New->trigger();
    QVERIFY(m_window->calls.isEmpty());
    QVERIFY(m_window->isVisible());
    m_window->Tag = 1;
    m_window->Nbt_Save2->click();
    QCOMPARE(m_window->calls, QStringList{"run"});
  }

  // While work runs, F5 starts nothing and Esc clears both running flags instead of closing the
  // window.
  void whileWorkRunsEscOnlyAsksItToStop() {
    writeList(kThreeOptions);
    open();
    Dlg_Running = true;
    m_window->ScanRunning = true;
    press(Qt::Key_F5);
    press(Qt::Key_Escape);
    QVERIFY(!Dlg_Running);
    QVERIFY(!m_window->ScanRunning);
    QVERIFY(m_window->isVisible());
    QVERIFY(m_window->calls.isEmpty());
  }

  void inAMaskMemoDeleteInsertAndEscBelongToTheMemo() {
    writeList(kThreeOptions);
    open();
    // Zeta is current and its Inclus is empty, so the memo then holds exactly "*.txt".
    typeInto(m_window->Chp_Que, QStringLiteral("*.txt"));
    // Left puts the cursor before the last "t" and Delete removes that character, giving "*.tx".
    // Inside the memo, Insert and Delete are not window commands.
    for (int key : {Qt::Key_Left, Qt::Key_Delete, Qt::Key_Insert}) press(key);
    QCOMPARE(m_window->Chp_Que->text(), QStringLiteral("*.tx"));
    QVERIFY(m_window->calls.isEmpty());
    // Nothing is saved while the memo keeps the focus.
    QVERIFY(readList() == kThreeOptions);
    // Esc leaves the memo, which saves it, and the window stays open.
    press(Qt::Key_Escape);
    QVERIFY(m_window->isVisible());
    QVERIFY(!m_window->Chp_Que->hasFocus());
    // The saved text goes to Inclus, the seventh field of Zeta. The CR LF ending shows the file
    // was rewritten.
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t1\t0\t\t*.tx\t0\t\t\r\n"));
  }

  // The click turns Zeta's SousDos from 1 to 0 and starts Tmr_S. The file stays unchanged until
  // the timer fires, which must happen within two seconds.
  void aCheckBoxChangeIsSavedAfterTheDelay() {
    writeList(kThreeOptions);
    open();
    QTest::mouseClick(m_window->Chp_SousDos, Qt::LeftButton);
    QVERIFY(m_window->Tmr_S->isActive());
    QVERIFY(readList() == kThreeOptions);
    QTRY_VERIFY_WITH_TIMEOUT(readList() != kThreeOptions, 2000);
    QVERIFY(readList().startsWith(kHeader + "Zeta\t/z/\t/b/\t0\t0\t\t\t0\t\t\r\n"));
    QVERIFY(!m_window->Memd_S->hasPendingEdit());

    // With the file removed, its reappearance alone shows that the second delayed save ran; the
    // line still has SousDos 0 and now has Type 1.
    QFile::remove(listFile());
    QTest::mouseClick(m_window->Chp_TypeZip, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(listFile()), 2000);
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t0\t0\t\t\t1\t\t\r\n"));
  }

  // A value the check box cannot show (a hand-edited 2) is the user's: a
  // click on the other box leaves it; a click on its own box sets it.
  void eachCheckBoxWritesOnlyItsOwnField() {
    writeList("Nom\tDir\tDest\tSousDos\tVersion\tExclus\tInclus\tType\tDate\tDure\n"
              "Zeta\t/z/\t/b/\t7\t2\t\t\t0\t\t\n");
    open();
    // Neither 7 nor 2 is 1, so both boxes show unchecked.
    QVERIFY(!m_window->Chp_SousDos->isChecked());
    QVERIFY(!m_window->Chp_Version->isChecked());
    QTest::mouseClick(m_window->Chp_SousDos, Qt::LeftButton);
    // Calling the timer handler directly saves at once, without waiting for the delay.
    m_window->Tmr_STimer();
    // SousDos becomes 1 from the click, while Version keeps the 2 from the file.
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t1\t2\t\t\t0\t\t\r\n"));
    QTest::mouseClick(m_window->Chp_Version, Qt::LeftButton);
    m_window->Tmr_STimer();
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t1\t1\t\t\t0\t\t\r\n"));
  }

  // The edit is posted by the move, the delayed save has not come yet when
  // the window closes: closing writes it.
  void anEditPostedByAMoveIsSavedWhenTheWindowClosesWithinTheDelay() {
    writeList(kThreeOptions);
    open();
    // The click starts the delayed save; moving to alpha posts the edit into the model, but the
    // file is still unchanged until close.
    QTest::mouseClick(m_window->Chp_TypeZip, Qt::LeftButton);
    QVERIFY(m_window->Tmr_S->isActive());
    m_window->Dbg_S->setCurrentIndex(m_window->Dbg_S->model()->index(0, 0));
    QVERIFY(!m_window->Memd_S->hasPendingEdit());
    QVERIFY(readList() == kThreeOptions);
    QVERIFY(m_window->close());
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t1\t0\t\t\t1\t\t\r\n"));
  }

  // Typing marks a pending edit without writing; moving the focus to the list saves it into
  // Exclus, the sixth field.
  void aMaskMemoIsSavedWhenItLosesTheFocus() {
    writeList(kThreeOptions);
    open();
    typeInto(m_window->Chp_Exclu, QStringLiteral("*.bak"));
    QVERIFY(m_window->Memd_S->hasPendingEdit());
    QVERIFY(readList() == kThreeOptions);
    m_window->Dbg_S->setFocus();
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t1\t0\t*.bak\t\t0\t\t\r\n"));
    QVERIFY(!m_window->Memd_S->hasPendingEdit());
  }

  // setFieldValue leaves a pending edit; the Conf menu's aboutToShow saves it and refreshes its
  // check items, which this slot expects to be in their default states.
  void openingAMenuSavesAPendingEdit() {
    writeList(kThreeOptions);
    open();
    m_window->Memd_S->setFieldValue(TOptionTable::Inclus, QStringLiteral("*.odt"));
    emit m_window->Dxb_Conf->aboutToShow();
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t1\t0\t\t*.odt\t0\t\t\r\n"));
    QVERIFY(m_window->Dxb_ConfVaze->isChecked());
    QVERIFY(m_window->Dxb_DerConf->isChecked());
    QVERIFY(!m_window->Dxb_AutoMini->isChecked());
  }

  // Selecting Mu changes the current row but edits nothing. Close sets Tag 0 and Busy, and the
  // file keeps its LF bytes.
  void closingWritesNothing() {
    writeList(kThreeOptions);
    open();
    m_window->Dbg_S->setCurrentIndex(m_window->Dbg_S->model()->index(1, 0));
    QVERIFY(m_window->close());
    QCOMPARE(m_window->Tag, 0);
    QVERIFY(m_window->Busy);
    QVERIFY(readList() == kThreeOptions);
  }

  // The typed text is still pending when the window closes, and closing writes it.
  void closingSavesWhatTheUserTyped() {
    writeList(kThreeOptions);
    open();
    typeInto(m_window->Chp_Que, QStringLiteral("*.pdf"));
    m_window->close();
    QVERIFY(readList().contains("Zeta\t/z/\t/b/\t1\t0\t\t*.pdf\t0\t\t\r\n"));
  }

  // The single-shot timer runs inside the message box's own event loop: it reads the text and
  // accepts the box so that press can return.
  void anExceptionInAHandlerIsShownAndTheWindowStaysUsable() {
    writeList(kThreeOptions);
    open();
    m_window->throwOnRestore = true;
    QString shown;
    QTimer::singleShot(100, [&shown] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        shown = box->text();
        box->accept();
      }
    });
    // The handler throws. The window shows the exception text, clears Busy and keeps Tag at 1, so
    // the second F9 records one restore.
    press(Qt::Key_F9);
    QCOMPARE(shown, QStringLiteral("Lecture impossible"));
    QVERIFY(!m_window->Busy);
    QCOMPARE(m_window->Tag, 1);
    m_window->throwOnRestore = false;
    press(Qt::Key_F9);
    QCOMPARE(m_window->calls, QStringList{"restore"});
  }

  // Equal minimum and maximum sizes fix the window at 716 by 580.
  void windowIsFixedAt716By580WithoutMaximise() {
    open();
    QCOMPARE(m_window->size(), QSize(716, 580));
    QCOMPARE(m_window->minimumSize(), m_window->maximumSize());
    QVERIFY(!(m_window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(m_window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Brelune"));
  }

  // Each visible label with text must fit: wrapped labels must be tall enough for their width, and
  // others as wide as their size hint. The text names the failing label.
  void everyLabelShowsItsTextWhole() {
    writeList(kThreeOptions);
    open();
    for (QLabel* label : m_window->findChildren<QLabel*>()) {
      if (!label->isVisible() || label->text().isEmpty()) continue;
      if (label->wordWrap())
        QVERIFY2(label->height() >= label->heightForWidth(label->width()), qPrintable(label->text()));
      else
        QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    }
  }

  // Separators are skipped; the English language item exists but is disabled.
  void menusHoldEveryItemWithItsCaption() {
    open();
    QCOMPARE(m_window->Dxb_Ges->title(), QStringLiteral("Gestion des sauvegardes"));
    QCOMPARE(m_window->Dxb_Conf->title(), QStringLiteral("Configuration"));
    QCOMPARE(captions(m_window->Dxb_Ges),
             (QStringList{"Créer une nouvelle option de sauvegarde ( INS )",
                          "Lancer la sauvegarde sélectionnée ( F5 ou Double clic sur une option de la liste )",
                          "Changer la destination de l'option de sauvegarde sélectionnée ( F2 )",
                          "Historique des sauvegardes de l'option sélectionnée",
                          "Restaurer une sauvegarde de l'option sélectionnée ( F9 )",
                          "Supprimer l'option de sauvegarde séléctionnée ( Suppr )"}));
    QCOMPARE(captions(m_window->Dxb_Conf),
             (QStringList{"Langue du programme", "Prise en main du programme",
                          "Demander confirmation avant de lancer une sauvegarde",
                          "Afficher le message préventif avant toute restauration",
                          "Vérifier chaque sauvegarde après sa création",
                          "Réduire l'écran au démarrage d'une sauvegarde ou d'un restauration",
                          "Afficher le raccourci de Brelune sur le bureau"}));
    QCOMPARE(captions(m_window->Dxb_Lang), (QStringList{"Français", "Anglais"}));
    QVERIFY(m_window->Chp_French->isChecked());
    QVERIFY(!m_window->Chp_Eng->isEnabled());
  }

  // With no tip from any control, the bar shows the window's hint; a status-tip event with
  // Nbt_Exit's tip replaces that text.
  void statusBarShowsTheWindowHintWhenNoControlHasOne() {
    open();
    QCOMPARE(m_window->fcStatusBar1->text(),
             QStringLiteral("( F5 ) Lancer la sauvegarde de l'option sélectionnée  ( INS ) Creér "
                            "une nouvelle option de sauvegarde"));
    QStatusTipEvent tip(m_window->Nbt_Exit->statusTip());
    QApplication::sendEvent(m_window.get(), &tip);
    QCOMPARE(m_window->fcStatusBar1->text(), QStringLiteral("Quitter le programme de sauvegarde ( ESC )"));
  }

  // HideOnMinimize set: minimising marks InTray, yet the window stays visible. The short wait lets
  // any queued reaction to the state change run before visibility is checked; restoring clears
  // InTray.
  void minimisingWithoutATrayOnlyMinimises() {
    open();
    m_window->HideOnMinimize = true;
    m_window->setWindowState(Qt::WindowMinimized);
    QVERIFY(m_window->InTray);
    QTest::qWait(50);
    QVERIFY(m_window->isVisible());
    m_window->setWindowState(Qt::WindowNoState);
    QVERIFY(!m_window->InTray);
  }

 private:
  // Waiting for activation makes focusWidget refer to this window, so press reaches it.
  void open() {
    m_window = std::make_unique<RecordingWindow>();
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
  }

  // Keys go to the focused widget as a user's would (a memo, the list), or to the window when
  // nothing has focus.
  void press(int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : m_window.get();
    QTest::keyClick(target, static_cast<Qt::Key>(key));
  }

  // The cursor moves to the end so the text is appended after what the memo already holds.
  void typeInto(TMaskMemo* memo, const QString& text) {
    memo->setFocus();
    QVERIFY(memo->hasFocus());
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, text);
  }

  // Reads column 0 of the view's own model, so the order is the displayed, sorted order.
  QStringList listNames() const {
    QStringList names;
    const QAbstractItemModel* model = m_window->Dbg_S->model();
    for (int row = 0; row < model->rowCount(); ++row) names.append(model->index(row, 0).data().toString());
    return names;
  }

  // The five commands that need a current option; Dxb_New is left out because it stays enabled.
  QList<QAction*> commands() const {
    return {m_window->DXb_Del, m_window->Dxb_ChangeDest, m_window->Nbt_Save, m_window->Dxb_Histo,
            m_window->Dxb_gesHisto};
  }

  // Texts of the menu's actions in menu order, without separators.
  static QStringList captions(QMenu* menu) {
    QStringList texts;
    for (QAction* action : menu->actions())
      if (!action->isSeparator()) texts.append(action->text());
    return texts;
  }

  std::unique_ptr<RecordingWindow> m_window;
};

BRELUNE_QTEST_MAIN(TestMainVazeFrm)
#include "test_mainvaze_frm.moc"
