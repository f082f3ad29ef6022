// The name entry: refused characters, when "Ok" may be pressed, and what
// AskName hands back.
#include "DialogResponders.h"
#include "DialogTestKit.h"
#include "New_Frm.h"
#include "QTestMain.h"

#include <QLineEdit>
#include <QPushButton>

using namespace brelune;

class TestNewFrm : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { test::prepareProgramFolders(); }
  // Clears any responder after every test, so AskName opens its real window again.
  // responderAnswersWithoutAWindow installs one.
  void cleanup() { setAskNameResponder({}); }

  void hasItsDesignSize() {
    // The arguments are the parent, the proposed name, the caption and the rule that the name must
    // differ from the proposal.
    TFrm_New form(nullptr, QString(), QStringLiteral("Nom"), false);
    QCOMPARE(form.size(), QSize(349, 73));
  }

  void refusedCharactersAreNotTyped() {
    TFrm_New form(nullptr, QString(), QStringLiteral("Nom de la sauvegarde"), false);
    // startEditing comes before typing; the keys are sent straight to the field.
    form.startEditing();
    form.show();
    auto* edit = form.findChild<QLineEdit*>(QStringLiteral("Chp_Nom"));
    // Typed one character at a time, ':' and '%' are dropped, so "Pro:jet%" becomes "Projet".
    // Typing them again at the end changes nothing.
    QTest::keyClicks(edit, QStringLiteral("Pro:jet%"));
    QCOMPARE(edit->text(), QStringLiteral("Projet"));
    QTest::keyClick(edit, ':');
    QTest::keyClick(edit, '%');
    QCOMPARE(edit->text(), QStringLiteral("Projet"));
  }

  // Ok is enabled only for a name that is not empty, not blank and not made only of refused
  // characters. When the name must differ, the comparison ignores case and trailing blanks: "dOCS"
  // and "Docs  " both count as "Docs", while "Docs 2" is accepted.
  void okFollowsTheName_data() {
    QTest::addColumn<QString>("proposal");
    QTest::addColumn<bool>("mustDiffer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("okEnabled");
    QTest::newRow("plain name") << QString() << false << QStringLiteral("Docs") << true;
    QTest::newRow("empty") << QString() << false << QStringLiteral("") << false;
    QTest::newRow("blanks only") << QString() << false << QStringLiteral("   ") << false;
    QTest::newRow("forbidden characters only")
        << QString() << false << QStringLiteral(":;%@'=") << false;
    QTest::newRow("must differ, same name in other case")
        << QStringLiteral("Docs") << true << QStringLiteral("dOCS") << false;
    QTest::newRow("must differ, trailing blanks")
        << QStringLiteral("Docs") << true << QStringLiteral("Docs  ") << false;
    QTest::newRow("must differ, another name")
        << QStringLiteral("Docs") << true << QStringLiteral("Docs 2") << true;
    QTest::newRow("same name allowed without the rule")
        << QStringLiteral("Docs") << false << QStringLiteral("Docs") << true;
  }

  void okFollowsTheName() {
    QFETCH(QString, proposal);
    QFETCH(bool, mustDiffer);
    QFETCH(QString, text);
    QFETCH(bool, okEnabled);
    TFrm_New form(nullptr, proposal, QStringLiteral("Nom"), mustDiffer);
    form.startEditing();
    // setText skips the key filter, so refused characters do reach the field and the Ok rule alone
    // has to judge them.
    form.findChild<QLineEdit*>(QStringLiteral("Chp_Nom"))->setText(text);
    QCOMPARE(form.findChild<QPushButton*>(QStringLiteral("Nbt_Ok"))->isEnabled(), okEnabled);
  }

  // The proposal equals itself, so with the must-differ rule Ok starts disabled before anything is
  // typed.
  void proposalIsJudgedBeforeShowing() {
    TFrm_New form(nullptr, QStringLiteral("Docs"), QStringLiteral("Nom"), true);
    form.startEditing();
    QVERIFY(!form.findChild<QPushButton*>(QStringLiteral("Nbt_Ok"))->isEnabled());
  }

  // F12 confirms. The trailing blanks typed here are cut from the returned name, so "Mes documents
  // " comes back as "Mes documents".
  void confirmedNameComesBackCleaned() {
    test::whenModal<TFrm_New>([](TFrm_New* form) {
      QCOMPARE(form->windowTitle(), QStringLiteral("Nom de la sauvegarde"));
      auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Chp_Nom"));
      edit->setText(QStringLiteral("Mes documents   "));
      QTest::keyClick(edit, Qt::Key_F12);
    });
    QString name;
    QVERIFY(AskName(nullptr, name, QStringLiteral("Nom de la sauvegarde"), 0, false));
    QCOMPARE(name, QStringLiteral("Mes documents"));
  }

  // Return in the field only moves focus to Ok; a second Return, on Ok, confirms the name.
  void enterMovesToOkWhichConfirms() {
    test::whenModal<TFrm_New>([](TFrm_New* form) {
      auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Chp_Nom"));
      edit->setFocus();
      QTest::keyClicks(edit, QStringLiteral("Photos"));
      QTest::keyClick(edit, Qt::Key_Return);
      QCOMPARE(QApplication::focusWidget(),
               form->findChild<QPushButton*>(QStringLiteral("Nbt_Ok")));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    QString name;
    QVERIFY(AskName(nullptr, name, QStringLiteral("Nom"), 0, false));
    QCOMPARE(name, QStringLiteral("Photos"));
  }

  // Escape abandons: AskName returns false and the caller's "Avant" survives, even though the
  // field held "Autre".
  void abandonLeavesTheNameAlone() {
    test::whenModal<TFrm_New>([](TFrm_New* form) {
      form->findChild<QLineEdit*>(QStringLiteral("Chp_Nom"))->setText(QStringLiteral("Autre"));
      QTest::keyClick(form, Qt::Key_Escape);
    });
    QString name = QStringLiteral("Avant");
    QVERIFY(!AskName(nullptr, name, QStringLiteral("Nom"), 0, false));
    QCOMPARE(name, QStringLiteral("Avant"));
  }

  // The field starts empty, so Ok is disabled and F12 leaves the box open. reject() then closes it
  // so that AskName can return.
  void f12DoesNothingWhileOkIsDisabled() {
    test::whenModal<TFrm_New>([](TFrm_New* form) {
      auto* edit = form->findChild<QLineEdit*>(QStringLiteral("Chp_Nom"));
      QTest::keyClick(edit, Qt::Key_F12);
      QVERIFY(form->isVisible());
      form->reject();
    });
    QString name;
    QVERIFY(!AskName(nullptr, name, QStringLiteral("Nom"), 0, false));
  }

  // An offset of 20 places the box 20 pixels right of and below the owner's position: an owner at
  // 300,200 gives 320,220.
  void offsetPlacesTheBoxFromItsOwnersCorner() {
    QWidget owner;
    owner.setGeometry(300, 200, 600, 400);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QPoint placed;
    test::whenModal<TFrm_New>([&placed](TFrm_New* form) {
      placed = form->pos();
      form->reject();
    });
    QString name;
    // The result is ignored; only where the box appeared is checked.
    AskName(&owner, name, QStringLiteral("Nom"), 20, false);
    QCOMPARE(placed, owner.pos() + QPoint(20, 20));

    owner.move(2, 2);  // too close to the screen's edge: centred instead
    test::whenModal<TFrm_New>([&placed](TFrm_New* form) {
      placed = form->pos();
      form->reject();
    });
    AskName(&owner, name, QStringLiteral("Nom"), 20, false);
    // Only checks that the offset spot was not used; where the centred box lands is not measured.
    QVERIFY(placed != owner.pos() + QPoint(20, 20));
  }

  // The responder answers with no window, and its text goes through the same cleanup as typing.
  // "Sauve:garde  " loses its ':' and trailing blanks and becomes "Sauvegarde". The request
  // carries the caption.
  void responderAnswersWithoutAWindow() {
    AskNameRequest seen;
    setAskNameResponder([&seen](const AskNameRequest& request) -> std::optional<QString> {
      seen = request;
      return QStringLiteral("Sauve:garde  ");
    });
    QString name;
    QVERIFY(AskName(nullptr, name, QStringLiteral("Nom de la sauvegarde"), 0, false));
    QCOMPARE(name, QStringLiteral("Sauvegarde"));
    QCOMPARE(seen.caption, QStringLiteral("Nom de la sauvegarde"));

    // An empty optional counts as abandoning, so AskName returns false and the name keeps its
    // earlier value.
    setAskNameResponder([](const AskNameRequest&) { return std::optional<QString>(); });
    QVERIFY(!AskName(nullptr, name, QStringLiteral("Nom"), 0, false));
    QCOMPARE(name, QStringLiteral("Sauvegarde"));
  }
};

BRELUNE_QTEST_MAIN(TestNewFrm)
#include "test_new_frm.moc"
