// Switching the language of the running program from its menu: every text
// of the open main window changes at once, the next message box and the
// next dialog come up in the new language, a click on the language already
// chosen does nothing, a failure keeps the texts, and the next start applies
// the language chosen.
#include "Dlg.h"
#include "DlgSeam.h"
#include "CreaDos_Frm.h"
#include "DialogResponders.h"
#include "MainVaze_Frm.h"
#include "New_Frm.h"
#include "SelDir_Frm.h"
#include "QTestMain.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "i18n/Localizer.h"
#include "i18n/ui/LanguageSwitch.h"

#include <QAction>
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

using namespace brelune;

namespace {

// The two language files that installLanguageFiles copies. Single tests delete one of them to make
// a language unavailable.
const QString kNative = QStringLiteral("Brelune.ntv.lng");
const QString kEnglish = QStringLiteral("Brelune.Eng.lng");

QString programDir() { return qEnvironmentVariable("BRELUNE_PROGRAM_DIR") + u'/'; }

// Old copies are removed first because QFile::copy will not overwrite. A failed copy marks the
// test failed.
void installLanguageFiles() {
  for (const QString& name : {kNative, kEnglish}) {
    QFile::remove(programDir() + name);
    QVERIFY(QFile::copy(QStringLiteral(BRELUNE_LANGUAGE_DIR "/") + name, programDir() + name));
  }
}

// MAINLANG from section GENERAL of the ini file, or "-" when the key is absent. This lets a test
// tell "no choice stored" from a stored choice.
QString storedLanguage() {
  return ReadIniString(QStringLiteral("GENERAL"), QStringLiteral("MAINLANG"), QStringLiteral("-"));
}

}  // namespace

// Each slot works on the real main window and its language menu. init installs both language files
// and collects language errors, and cleanup returns to NTV.
class TestLanguageSwitch : public QObject {
  Q_OBJECT

  std::unique_ptr<TFrm_MainVaze> m_window;
  // The language errors reported during the slot. They are filled by the handler set in init, so a
  // test can count failures instead of being stopped by them.
  QStringList m_errors;

  void open() {
    m_window = std::make_unique<TFrm_MainVaze>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
  }

  // The texts that tell the language of the main window.
  QStringList windowTexts() const {
    const TFrm_MainVaze& w = *m_window;
    // The order matters, because the list is compared whole with kFrench or kEnglishTexts. The
    // last entry is the header of column 0 of the option model.
    return {w.Dxb_Ges->title(),    w.Dxb_New->text(),
            w.Chp_Eng->text(),     w.Nbt_Exit->text(),
            w.Nbt_Exit->toolTip(), w.Chp_TypeZip->text(),
            w.statusTip(),         w.DS_S->headerData(0, Qt::Horizontal).toString()};
  }

  // The expected windowTexts, entry for entry. The two spaces inside the status tip and the
  // leading space of the last entry are part of the texts.
  const QStringList kFrench = {
      QStringLiteral("Gestion des sauvegardes"),
      QStringLiteral("Créer une nouvelle option de sauvegarde ( INS )"),
      QStringLiteral("Anglais"),
      QStringLiteral("Quitter"),
      QStringLiteral("Quitter le programme de sauvegarde ( ESC )"),
      QStringLiteral("Sauvegarde dans un fichier Zip"),
      QStringLiteral("( F5 ) Lancer la sauvegarde de l'option sélectionnée  "
                     "( INS ) Creér une nouvelle option de sauvegarde"),
      QStringLiteral(" Sauvegardes configurées")};
  const QStringList kEnglishTexts = {QStringLiteral("Backups"),
                                     QStringLiteral("Create a new backup option ( INS )"),
                                     QStringLiteral("English"),
                                     QStringLiteral("Quit"),
                                     QStringLiteral("Quit the backup program ( ESC )"),
                                     QStringLiteral("Backup into a Zip file"),
                                     QStringLiteral("( F5 ) Run the backup of the selected option  "
                                                    "( INS ) Create a new backup option"),
                                     QStringLiteral(" Configured backups")};

 private slots:
  // The language files are in place before InitFolders. Errors are collected rather than failing
  // the slot, and DlgSeam starts with no answers queued.
  void init() {
    QDir(programDir()).removeRecursively();
    QDir().mkpath(programDir());
    installLanguageFiles();
    InitFolders(QString());
    m_errors.clear();
    SetLanguageErrorHandler([this](const QString& text) { m_errors << text; });
    DlgSeam::reset();
  }

  // The window goes first, then the responders. After that the texts go back to NTV with
  // LanguagesLoaded cleared, so the next slot starts from the built-in French.
  void cleanup() {
    m_window.reset();
    setAskNameResponder(nullptr);
    DlgSeam::reset();
    SwitchLanguage(QStringLiteral("NTV"));
    CurrentLang = QStringLiteral("NTV");
    LanguagesLoaded = false;
    SetLanguageErrorHandler(nullptr);
  }

  void switchingRetranslatesTheOpenWindowAndTheNextBoxes() {
    open();
    QCOMPARE(windowTexts(), kFrench);
    QVERIFY(m_window->Chp_Eng->isEnabled());
    QVERIFY(m_window->Chp_French->isChecked());

    // The switch is immediate. The texts turn English, the check marks move, and CurrentLang and
    // the stored MAINLANG become ENG. No wait box remains open and no error is reported.
    m_window->Chp_Eng->trigger();
    QCOMPARE(windowTexts(), kEnglishTexts);
    QVERIFY(m_window->Chp_Eng->isChecked());
    QVERIFY(!m_window->Chp_French->isChecked());
    QCOMPARE(CurrentLang, QStringLiteral("ENG"));
    QCOMPARE(storedLanguage(), QStringLiteral("ENG"));
    QVERIFY(!DlgCurrent());  // the wait box is closed
    QVERIFY(m_errors.isEmpty());

    // The next message box and the next dialog are in English too.
    DlgSeam::answerNext([](TFrm_Dlg& box) {
      QCOMPARE(box.Nbt_1->text(), QStringLiteral("Yes"));
      QCOMPARE(box.Nbt_0->text(), QStringLiteral("No"));
      box.Nbt_0->click();
    });
    QVERIFY(!DlgYesNo(m_window.get(), QStringLiteral("?")));
    QCOMPARE(DlgSeam::pending(), 0);
    QString nameCaption;
    // The responder keeps the caption and returns nullopt, as a cancelled request, so Dxb_New
    // creates nothing.
    setAskNameResponder([&](const AskNameRequest& request) -> std::optional<QString> {
      nameCaption = request.caption;
      return std::nullopt;
    });
    m_window->Dxb_New->trigger();
    QCOMPARE(nameCaption, QStringLiteral("Name of the backup"));

    // And back to French.
    m_window->Chp_French->trigger();
    QCOMPARE(windowTexts(), kFrench);
    QVERIFY(m_window->Chp_French->isChecked());
    QVERIFY(!m_window->Chp_Eng->isChecked());
    QCOMPARE(storedLanguage(), QStringLiteral("NTV"));
  }

  // A checkable action toggles when triggered, yet the chosen language stays checked and nothing
  // else happens: MAINLANG is not written and no language file is loaded. Of the two Chp_Eng
  // triggers, the first switches and the second hits the chosen language.
  void clickingTheLanguageAlreadyChosenChangesNothing() {
    open();
    m_window->Chp_French->trigger();  // was checked: the click unchecks it
    QVERIFY(m_window->Chp_French->isChecked());
    QVERIFY(!m_window->Chp_Eng->isChecked());
    QCOMPARE(storedLanguage(), QStringLiteral("-"));  // no switch was made
    QVERIFY(!LanguagesLoaded);
    QCOMPARE(windowTexts(), kFrench);

    m_window->Chp_Eng->trigger();
    m_window->Chp_Eng->trigger();
    QVERIFY(m_window->Chp_Eng->isChecked());
    QCOMPARE(windowTexts(), kEnglishTexts);
  }

  // The main window is destroyed and the state is reset as in a new process. The new window reads
  // MAINLANG=ENG and comes up in English.
  void theNextStartAppliesTheLanguageChosen() {
    open();
    m_window->Chp_Eng->trigger();
    m_window.reset();
    SwitchLanguage(QStringLiteral("NTV"));  // a fresh process shows French first
    LanguagesLoaded = false;
    open();
    QCOMPARE(windowTexts(), kEnglishTexts);
    QVERIFY(m_window->Chp_Eng->isChecked());
    QVERIFY(!m_window->Chp_French->isChecked());
  }

  // Without Brelune.ntv.lng, Chp_Eng is disabled and the window stays French, even though MAINLANG
  // says ENG. The stored value is left as it was.
  void withoutTheNativeFileEnglishIsNotOffered() {
    QFile::remove(programDir() + kNative);
    SetIniFile(WritableProgramDir + QStringLiteral("Kova.Ini"));
    WriteIniString(QStringLiteral("GENERAL"), QStringLiteral("MAINLANG"), QStringLiteral("ENG"));
    open();
    QVERIFY(!m_window->Chp_Eng->isEnabled());
    QVERIFY(m_window->Chp_French->isChecked());
    QCOMPARE(windowTexts(), kFrench);
    QCOMPARE(storedLanguage(), QStringLiteral("ENG"));
  }

  // The English file is removed after open(), so the switch fails. There is one error starting
  // with "Language " and the texts stay French, yet Chp_Eng is checked and ENG is stored.
  void aFailedSwitchKeepsTheTextsButRecordsTheChoice() {
    open();
    QFile::remove(programDir() + kEnglish);  // gone after the start
    m_window->Chp_Eng->trigger();
    QCOMPARE(m_errors.size(), 1);
    QVERIFY(m_errors[0].startsWith(QStringLiteral("Language ")));
    QCOMPARE(windowTexts(), kFrench);
    QVERIFY(m_window->Chp_Eng->isChecked());
    QCOMPARE(storedLanguage(), QStringLiteral("ENG"));
  }

  // Three dialogs are open without a main window. Switching straight through LoadLanguageFiles and
  // SwitchLanguage gives each of them Cancel. The caption passed to TFrm_New is kept, while
  // TFrm_CreaDos gets its translated title.
  void anOpenDialogIsRetranslatedToo() {
    TFrm_New name(nullptr, QStringLiteral("Docs"), QStringLiteral("Caption"), false);
    TFrm_CreaDos folder(nullptr, programDir());
    TFrm_seldir picker(nullptr, QStringLiteral("SOVEDIR"), true);
    for (QWidget* form : std::initializer_list<QWidget*>{&name, &folder, &picker}) form->show();
    const auto cancel = [](QWidget* form) {
      return form->findChild<QPushButton*>(QStringLiteral("Nbt_Cancel"))->text();
    };
    QCOMPARE(cancel(&name), QStringLiteral("Abandonner"));
    LoadLanguageFiles(QString());
    QVERIFY(SwitchLanguage(QStringLiteral("ENG")));
    for (QWidget* form : std::initializer_list<QWidget*>{&name, &folder, &picker})
      QCOMPARE(cancel(form), QStringLiteral("Cancel"));
    QCOMPARE(folder.windowTitle(), QStringLiteral(" Create a new folder..."));
    QCOMPARE(name.windowTitle(), QStringLiteral("Caption"));
  }

  // InstallLanguageErrorBox replaces the collecting handler with a message box. The zero timer
  // runs inside the box's modal loop, reads its caption and text, and accepts it. There is no DEU
  // file.
  void theLocalizerReportsInABoxCaptionedLanguageError() {
    InstallLanguageErrorBox();
    QString caption, text;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      caption = box->windowTitle();
      text = box->text();
      box->accept();
    });
    LoadLanguageFiles(QString());
    QVERIFY(!SwitchLanguage(QStringLiteral("DEU")));  // returns once the box is closed
    QCOMPARE(caption, QStringLiteral("Language Error"));
    QCOMPARE(text, QStringLiteral("Language \"DEU\" is not found"));
  }
};

BRELUNE_QTEST_MAIN(TestLanguageSwitch)
#include "test_language_switch.moc"
