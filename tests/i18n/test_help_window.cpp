// The help window as the user meets it: F1 and "Prise en main du programme"
// in the main window open the guide of the interface language on the page of
// the window's topic; the contents list, back and forward and the search
// work; a switch of language shows the same page in the new language; with
// no help file nothing opens.
#include "MainVaze_Frm.h"
#include "QTestMain.h"
#include "common/Folders.h"
#include "i18n/HelpFiles.h"
#include "i18n/Localizer.h"
#include "i18n/ui/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QTimer>
#include <QMenu>
#include <QTreeView>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QToolButton>

#include <memory>

using namespace brelune;

namespace {

// Read from BRELUNE_PROGRAM_DIR on each call, with a slash added so that file names can be joined
// to it directly.
QString programDir() { return qEnvironmentVariable("BRELUNE_PROGRAM_DIR") + u'/'; }

// Replaces folder/name with a copy of from/name and makes the folder first. The old file is
// removed first because QFile::copy does not overwrite an existing file. A failed copy marks the
// running test failed.
void copyInto(const QString& from, const QString& folder, const QString& name) {
  QDir().mkpath(folder);
  QFile::remove(folder + name);
  QVERIFY(QFile::copy(from + name, folder + name));
}

}  // namespace

// Each slot drives a real main window. init gives it a fresh program folder holding both language
// files and both help files, and cleanup brings the texts back to the native language.
class TestHelpWindow : public QObject {
  Q_OBJECT

  std::unique_ptr<TFrm_MainVaze> m_window;

  // Creates and shows a new main window and waits until it is exposed, so that the key clicks sent
  // to it afterwards reach a visible window.
  void open() {
    m_window = std::make_unique<TFrm_MainVaze>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
  }

  // The title of the HTML document now in the help browser. The tests use it to tell the French
  // page from the English one.
  static QString shownTitle() { return HelpWindow()->Brw_Page->documentTitle(); }

 private slots:
  // Empties the program folder and makes it again, then calls InitFolders before the help files
  // are copied to HelpDir. The language files go straight into the program folder.
  void init() {
    QDir(programDir()).removeRecursively();
    QDir().mkpath(programDir());
    InitFolders(QString());
    for (const char* name : {"Brelune.ntv.lng", "Brelune.Eng.lng"})
      copyInto(QStringLiteral(BRELUNE_LANGUAGE_DIR "/"), programDir(), QLatin1String(name));
    for (const char* name : {"Kova.chm", "KovaENG.chm"})
      copyInto(QStringLiteral(BRELUNE_HELP_DIR "/"), HelpDir, QLatin1String(name));
    // Any language error fails the slot at once, through the QFAIL inside the handler.
    SetLanguageErrorHandler([](const QString& text) { QFAIL(qPrintable(text)); });
  }

  // HelpWindow() can be null when the slot opened no help, hence the check. The language goes back
  // to NTV and LanguagesLoaded is cleared, so the next slot starts from the built-in texts.
  void cleanup() {
    if (HelpWindow()) HelpWindow()->close();
    m_window.reset();
    SwitchLanguage(QStringLiteral("NTV"));
    CurrentLang = QStringLiteral("NTV");
    LanguagesLoaded = false;
    SetLanguageErrorHandler(nullptr);
  }

  // F1 opens start.html in French. The window title is the help title, " - ", then the page title:
  // "Aide de Brelune" + " - " + "Prise en main".
  void f1OpensTheMainWindowTopicInTheLanguageShown() {
    open();
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("start.html"));
    QCOMPARE(shownTitle(), QStringLiteral("Prise en main"));
    QCOMPARE(HelpWindow()->windowTitle(), QStringLiteral("Aide de Brelune - Prise en main"));
    HelpWindow()->close();

    // Help was closed before the switch, so the second F1 has to show it again, this time from the
    // English help.
    m_window->Chp_Eng->trigger();
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QVERIFY(HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("start.html"));
    QCOMPARE(shownTitle(), QStringLiteral("Getting started"));
    QCOMPARE(HelpWindow()->windowTitle(), QStringLiteral("Brelune Help - Getting started"));
  }

  // The Dxb_Help menu item must reach the same topic as F1 on the main window.
  void theMenuItemOpensTheSameTopic() {
    open();
    m_window->Dxb_Help->trigger();
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("start.html"));
  }

  // The test expects ShowHelpContext(1025) to open history.html. Switching while the page is open
  // keeps the same page name but reloads it, so its title changes. The help window's own buttons
  // are retranslated too.
  void aSwitchShowsTheOpenPageInTheNewLanguage() {
    open();
    ShowHelpContext(1025);
    QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("history.html"));
    const QString french = shownTitle();
    m_window->Chp_Eng->trigger();
    QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("history.html"));
    QVERIFY(shownTitle() != french);
    QCOMPARE(HelpWindow()->Nbt_Back->text(), QStringLiteral("Back"));
  }

  void aRightClickOffersWhatIsThis() {
    open();
    QLineEdit editor(m_window.get());  // a control with its own menu keeps it
    editor.setProperty("HelpContext", 1000);
    QContextMenuEvent onEditor(QContextMenuEvent::Mouse, QPoint(2, 2), editor.mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(&editor, &onEditor);
    QVERIFY(!m_window->findChild<QMenu*>(QStringLiteral("Pop_WhatsThis")));

    // The Dbg_S list has no menu of its own, so a right click on its viewport brings up
    // Pop_WhatsThis with one French item. Triggering that item opens start.html.
    QWidget* list = m_window->Dbg_S->viewport();
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list, &click);
    auto* menu = m_window->findChild<QMenu*>(QStringLiteral("Pop_WhatsThis"));
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions()[0]->text(), QStringLiteral("Qu'est-ce que c'est ?"));
    menu->actions()[0]->trigger();
    menu->close();
    QVERIFY(HelpWindow() && HelpWindow()->isVisible());
    QCOMPARE(HelpWindow()->CurrentPage(), QStringLiteral("start.html"));
  }

  // HelpContextOf walks up the parents. inList has no property and takes its parent's 1025, window
  // keeps its own 95000, and alone has neither a property nor a parent, so it gets 0.
  void theTopicOfAWidgetIsItsOwnOrItsParents() {
    QWidget window;
    window.setProperty("HelpContext", 95000);
    QWidget list(&window);
    list.setProperty("HelpContext", 1025);
    QWidget inList(&list);
    QWidget alone;
    QCOMPARE(HelpContextOf(&inList), 1025);
    QCOMPARE(HelpContextOf(&window), 95000);
    QCOMPARE(HelpContextOf(&alone), 0);
  }

  void contentsBackForwardAndSearch() {
    open();
    ShowHelpContext(95000);
    THelpWindow& help = *HelpWindow();
    // Nine contents entries are expected, with start.html current. Back starts disabled because
    // there is no history yet.
    QCOMPARE(help.Lst_Contents->count(), 9);
    QCOMPARE(help.Lst_Contents->currentItem()->data(Qt::UserRole).toString(),
             QStringLiteral("start.html"));
    QVERIFY(!help.Nbt_Back->isEnabled());

    // The first entry whose text contains brzip is taken. Emitting itemClicked goes through
    // whatever slot a click on the list reaches, and opening a page enables Back.
    QListWidgetItem* brzip = help.Lst_Contents->findItems(QStringLiteral("brzip"), Qt::MatchContains)[0];
    emit help.Lst_Contents->itemClicked(brzip);
    QCOMPARE(help.CurrentPage(), QStringLiteral("brzip.html"));
    QVERIFY(help.Nbt_Back->isEnabled());
    help.Nbt_Back->click();
    QCOMPARE(help.CurrentPage(), QStringLiteral("start.html"));
    QVERIFY(help.Nbt_Forward->isEnabled());
    help.Nbt_Forward->click();
    QCOMPARE(help.CurrentPage(), QStringLiteral("brzip.html"));

    // The search looks through the text of every page, without regard to case.
    help.Chp_Search->setText(QStringLiteral("PHOTOSX.ZIP"));
    QTest::keyClick(help.Chp_Search, Qt::Key_Return);
    // found collects the page names stored under Qt::UserRole. backups.html must be among them,
    // and brzip.html must not be, even though it is the page on show.
    QVERIFY(help.Lst_Found->count() >= 1);
    QStringList found;
    for (int row = 0; row < help.Lst_Found->count(); ++row)
      found << help.Lst_Found->item(row)->data(Qt::UserRole).toString();
    QVERIFY2(found.contains(QStringLiteral("backups.html")), qPrintable(found.join(u',')));
    QVERIFY(!found.contains(QStringLiteral("brzip.html")));
    // Opening a hit selects the searched text on the page. toUpper makes the check ignore the case
    // the text has on the page.
    emit help.Lst_Found->itemClicked(help.Lst_Found->item(found.indexOf(QStringLiteral("backups.html"))));
    QCOMPARE(help.CurrentPage(), QStringLiteral("backups.html"));
    QCOMPARE(help.Brw_Page->textCursor().selectedText().toUpper(), QStringLiteral("PHOTOSX.ZIP"));

    // A search with no hit still fills one row, but that row has no item flags, so it can be
    // neither selected nor clicked.
    help.Search(QStringLiteral("zzqqxx"));
    QCOMPARE(help.Lst_Found->count(), 1);
    QCOMPARE(help.Lst_Found->item(0)->flags(), Qt::NoItemFlags);
  }

  // Help asked from a modal dialog comes up modal itself, so that it can be
  // used while the dialog waits.
  void helpFromAModalDialogCanBeUsed() {
    open();
    QDialog dialog(m_window.get());
    dialog.setProperty("HelpContext", 1000);
    bool helpWasModal = false;
    // The zero timer fires once exec() runs the dialog's loop. There the lambda presses F1,
    // records the modality and page, then closes help and rejects the dialog so that exec()
    // returns.
    QTimer::singleShot(0, &dialog, [&] {
      QTest::keyClick(&dialog, Qt::Key_F1);
      helpWasModal = HelpWindow() && HelpWindow()->isVisible() &&
                     HelpWindow()->windowModality() == Qt::ApplicationModal &&
                     HelpWindow()->CurrentPage() == QStringLiteral("options.html");
      HelpWindow()->close();
      dialog.reject();
    });
    dialog.exec();
    QVERIFY(helpWasModal);

    ShowHelpContext(95000);  // no modal window now: an ordinary window again
    QCOMPARE(HelpWindow()->windowModality(), Qt::NonModal);
  }

  // Kova.chm is overwritten with a few bytes that cannot be read as a help file. HelpFile() still
  // names a file, yet F1 shows no window.
  void aDamagedHelpFileOpensNothing() {
    QFile file(HelpDir + QStringLiteral("Kova.chm"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("PK\x03\x04 cut short");
    file.close();
    open();
    QVERIFY(!HelpFile().isEmpty());
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    QVERIFY(!HelpWindow() || !HelpWindow()->isVisible());
  }

  // With both help files removed, HelpFile() is empty, and neither F1 nor Dxb_Help shows a window.
  // HelpWindow() may also stay null.
  void withoutAHelpFileNothingOpens() {
    QFile::remove(HelpDir + QStringLiteral("Kova.chm"));
    QFile::remove(HelpDir + QStringLiteral("KovaENG.chm"));
    open();
    QCOMPARE(HelpFile(), QString());
    QTest::keyClick(m_window.get(), Qt::Key_F1);
    m_window->Dxb_Help->trigger();
    QVERIFY(!HelpWindow() || !HelpWindow()->isVisible());
  }
};

BRELUNE_QTEST_MAIN(TestHelpWindow)
#include "test_help_window.moc"
