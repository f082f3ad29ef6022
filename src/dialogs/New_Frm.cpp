/*
 * Builds the name entry dialog and runs it through AskName. The field drops forbidden characters
 * as they are typed, and every text change judges the cleaned name again and enables or disables
 * Ok. The handlers do nothing until startEditing ends the initialising phase, so the constructor's
 * setText does not judge the proposal early. When a responder is installed, AskName skips the
 * window and applies the same cleaning and acceptance rules to the responder's answer.
 */
#include "New_Frm.h"

#include "DialogLook.h"
#include "DialogPlacement.h"
#include "DialogResponders.h"
#include "NameEdit.h"
#include "NameRules.h"
#include "common/CommonTools.h"
#include "common/widgets/LiveTexts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace brelune {

namespace {
constexpr int kClientWidth = 349;
constexpr int kClientHeight = 73;
constexpr int kBandHeight = 34;
constexpr int kMinOwnerCoord = 3;
}  // namespace

TFrm_New::TFrm_New(QWidget* owner, const QString& name, const QString& caption, bool mustDiffer)
    : QDialog(owner), m_mustDiffer(mustDiffer), m_initialName(name) {
  setObjectName(QStringLiteral("Frm_New"));
  setProperty("HelpContext", 1000);
  buildControls();
  // This fires textChanged, but Chp_NomChange returns at once because m_initialising is still
  // true.
  m_Chp_Nom->setText(name);
  setWindowTitle(caption);
}

void TFrm_New::buildControls() {
  setFixedSize(kClientWidth, kClientHeight);

  m_Lab_NomDossier = new QLabel(this);
  m_Lab_NomDossier->setObjectName(QStringLiteral("Lab_NomDossier"));
  // Enter moves the focus onward instead of confirming the dialog.
  m_Chp_Nom = new NameEdit(this, NameEdit::EnterKey::MovesToNextControl);
  m_Chp_Nom->setObjectName(QStringLiteral("Chp_Nom"));
  m_Chp_Nom->setStyleSheet(QStringLiteral("background-color: #fcfcfc;"));
  m_Lab_NomDossier->setBuddy(m_Chp_Nom);

  m_Pan_BB = makeBottomBand(this, kBandHeight);
  m_Nbt_Ok = new QPushButton(m_Pan_BB);
  m_Nbt_Ok->setObjectName(QStringLiteral("Nbt_Ok"));
  m_Nbt_Cancel = new QPushButton(m_Pan_BB);
  m_Nbt_Cancel->setObjectName(QStringLiteral("Nbt_Cancel"));

  // The texts, set again when the language changes (the caller's caption
  // is already in the language of the moment).
  (new TLiveTexts(this))->add([this] {
    m_Lab_NomDossier->setText(tr("Nom"));
    m_Nbt_Ok->setText(tr("Ok"));
    m_Nbt_Cancel->setText(tr("Abandonner"));
  });

  auto* nameRow = new QHBoxLayout;
  nameRow->setContentsMargins(8, 8, 8, 0);
  nameRow->addWidget(m_Lab_NomDossier);
  nameRow->addWidget(m_Chp_Nom, 1);

  auto* buttons = new QHBoxLayout(m_Pan_BB);
  buttons->setContentsMargins(4, 3, 4, 3);
  buttons->addStretch(1);
  buttons->addWidget(m_Nbt_Ok);
  buttons->addWidget(m_Nbt_Cancel);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(nameRow);
  column->addStretch(1);
  column->addWidget(m_Pan_BB);

  connect(m_Chp_Nom, &QLineEdit::textChanged, this, &TFrm_New::Chp_NomChange);
  connect(m_Nbt_Ok, &QPushButton::clicked, this, &TFrm_New::Nbt_OkClick);
  connect(m_Nbt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* confirmKey = new QShortcut(QKeySequence(Qt::Key_F12), this);
  // F12 confirms only while Ok is enabled, so a name that was refused cannot be accepted by key.
  connect(confirmKey, &QShortcut::activated, this, [this] {
    if (m_Nbt_Ok->isEnabled()) Nbt_OkClick();
  });
}

void TFrm_New::startEditing() {
  m_initialising = false;
  Chp_NomChange();
}

QString TFrm_New::cleanedName() const { return CheckFileName(m_Chp_Nom->text()); }

void TFrm_New::Chp_NomChange() {
  if (m_initialising) return;
  // For example, with proposal 'Daily' and mustDiffer set, typing 'Daily' again keeps Ok disabled,
  // while 'Daily2' enables it.
  m_Nbt_Ok->setEnabled(isNameAcceptable(cleanedName(), m_initialName, m_mustDiffer));
}

void TFrm_New::Nbt_OkClick() {
  if (m_initialising) return;
  // Checks only that the cleaned name is not empty; the difference test is enforced through Ok's
  // enabled state.
  if (!cleanedName().isEmpty()) accept();
}

bool AskName(QWidget* owner, QString& name, const QString& caption, int offset, bool mustDiffer) {
  // With a responder installed, the window is not shown; its answer is cleaned as if it had been
  // typed, then by CheckFileName.
  if (const AskNameResponder& responder = askNameResponder()) {
    const std::optional<QString> typed = responder({caption, name, mustDiffer});
    // No answer means the entry was abandoned, and name stays unchanged.
    if (!typed) return false;
    const QString clean = CheckFileName(dropForbiddenNameChars(*typed));
    if (!isNameAcceptable(clean, name, mustDiffer)) return false;
    name = clean;
    return true;
  }

  TFrm_New form(owner, name, caption, mustDiffer);
  placeByOffset(&form, owner, offset, kMinOwnerCoord);
  // Must run before exec so that Ok starts enabled or disabled according to the proposal.
  form.startEditing();
  const bool confirmed = form.exec() == QDialog::Accepted;
  QCoreApplication::processEvents();
  // Read after exec, while the form is still alive.
  if (confirmed) name = form.cleanedName();
  bringOwnerToFront(owner);
  return confirmed;
}

}  // namespace brelune
