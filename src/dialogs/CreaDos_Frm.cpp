/*
 * Builds the new-folder dialog in code and keeps it in step with the typed name and the chosen
 * place. On confirmation it stores the full path of the folder to create. The constructor builds
 * the controls first, because it then fills the read-only memo with the current folder. Ok stays
 * disabled until the name has a non-blank character, and Ok, Enter and F12 all lead to
 * Nbt_OkClick, which checks the name and that the folder does not exist yet before accepting.
 * AskNewFolder runs the dialog modally, places it from the offsets and copies the path out only
 * when it was accepted.
 */
#include "CreaDos_Frm.h"

#include "DialogLook.h"
#include "DialogPlacement.h"
#include "Dlg.h"
#include "NameEdit.h"
#include "common/CommonTools.h"
#include "common/widgets/LiveTexts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

namespace brelune {

namespace {
constexpr int kWidth = 457;
constexpr int kHeight = 280;
constexpr int kBandHeight = 34;
constexpr int kInfoDelaySeconds = 5;
constexpr int kCentreOnMainForm = -1;
}  // namespace

TFrm_CreaDos::TFrm_CreaDos(QWidget* owner, const QString& currentFolder) : QDialog(owner) {
  setObjectName(QStringLiteral("Frm_CreaDos"));
  buildControls();
  m_baseFolder = ExtractFolder(currentFolder);
  // Until the dialog is confirmed, newFolder() returns the base folder.
  m_newFolder = m_baseFolder;
  m_Chp_Dossier->setPlainText(currentFolder);
}

void TFrm_CreaDos::buildControls() {
  setFixedSize(kWidth, kHeight);

  m_Lab_Dossier = new QLabel(this);
  m_Pan_Memo = new QFrame(this);
  m_Pan_Memo->setObjectName(QStringLiteral("Pan_Memo"));
  // A disabled panel disables the memo inside it, so the user cannot focus or edit the shown
  // folder.
  m_Pan_Memo->setEnabled(false);
  m_Chp_Dossier = new QPlainTextEdit(m_Pan_Memo);
  m_Chp_Dossier->setObjectName(QStringLiteral("Chp_Dossier"));
  m_Chp_Dossier->setReadOnly(true);
  m_Chp_Dossier->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
  auto* memoLayout = new QVBoxLayout(m_Pan_Memo);
  memoLayout->setContentsMargins(0, 0, 0, 0);
  memoLayout->addWidget(m_Chp_Dossier);
  m_Pan_Memo->setFixedHeight(52);

  m_Lab_NomDossier = new QLabel(this);
  m_Chp_noM = new NameEdit(this);
  m_Chp_noM->setObjectName(QStringLiteral("Chp_noM"));
  m_Lab_NomDossier->setBuddy(m_Chp_noM);

  m_Rgr_Tip = new QGroupBox(this);
  m_Rgr_Tip->setObjectName(QStringLiteral("Rgr_Tip"));
  m_subFolderChoice = new QRadioButton(m_Rgr_Tip);
  m_subFolderChoice->setObjectName(QStringLiteral("Rgr_Tip_0"));
  m_sameLevelChoice = new QRadioButton(m_Rgr_Tip);
  m_sameLevelChoice->setObjectName(QStringLiteral("Rgr_Tip_1"));
  // Sub-folder is the default place; chosenPlace reads only the second button.
  m_subFolderChoice->setChecked(true);
  auto* choices = new QVBoxLayout(m_Rgr_Tip);
  choices->addWidget(m_subFolderChoice);
  choices->addWidget(m_sameLevelChoice);

  m_Pan_BB = makeBottomBand(this, kBandHeight);
  m_Nbt_Ok = new QPushButton(m_Pan_BB);
  m_Nbt_Ok->setObjectName(QStringLiteral("Nbt_Ok"));
  // Chp_noMChange enables it once the name has a non-blank character.
  m_Nbt_Ok->setEnabled(false);
  m_Nbt_Cancel = new QPushButton(m_Pan_BB);
  m_Nbt_Cancel->setObjectName(QStringLiteral("Nbt_Cancel"));
  // Enter in the name confirms, and does nothing while "Ok" is disabled.
  m_Nbt_Ok->setDefault(true);
  // Cancel never becomes the default when it takes the focus, so Enter keeps meaning Ok.
  m_Nbt_Cancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout(m_Pan_BB);
  buttons->setContentsMargins(4, 3, 4, 3);
  buttons->addStretch(1);
  buttons->addWidget(m_Nbt_Ok);
  buttons->addWidget(m_Nbt_Cancel);

  m_Stb_1 = new QStatusBar(this);
  m_Stb_1->setObjectName(QStringLiteral("Stb_1"));
  m_Stb_1->setSizeGripEnabled(false);

  // The texts, set again when the language changes.
  (new TLiveTexts(this))->add([this] {
    setWindowTitle(QLatin1Char(' ') + tr("Créer un nouveau dossier..."));
    m_Lab_Dossier->setText(tr("Dossier en cours"));
    m_Lab_NomDossier->setText(tr("Nom du nouveau dossier"));
    m_subFolderChoice->setText(tr("Créer un sous-dossier de celui sélectionné"));
    m_sameLevelChoice->setText(tr("Créer un dossier de même niveau que celui sélectionné"));
    m_Nbt_Ok->setText(tr("Ok"));
    m_Nbt_Cancel->setText(tr("Abandonner"));
    // The title is read back after it is set, so the status bar shows it in the new language,
    // leading blank included.
    m_Stb_1->showMessage(windowTitle());
  });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* fields = new QVBoxLayout;
  fields->setContentsMargins(8, 6, 8, 6);
  fields->addWidget(m_Lab_Dossier);
  fields->addWidget(m_Pan_Memo);
  fields->addSpacing(4);
  fields->addWidget(m_Lab_NomDossier);
  fields->addWidget(m_Chp_noM);
  fields->addSpacing(4);
  fields->addWidget(m_Rgr_Tip);
  column->addLayout(fields, 1);
  column->addWidget(m_Pan_BB);
  column->addWidget(m_Stb_1);

  connect(m_Chp_noM, &QLineEdit::textChanged, this, &TFrm_CreaDos::Chp_noMChange);
  connect(m_subFolderChoice, &QRadioButton::clicked, this, &TFrm_CreaDos::Rgr_TipClick);
  connect(m_sameLevelChoice, &QRadioButton::clicked, this, &TFrm_CreaDos::Rgr_TipClick);
  connect(m_Nbt_Ok, &QPushButton::clicked, this, &TFrm_CreaDos::Nbt_OkClick);
  connect(m_Nbt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* confirmKey = new QShortcut(QKeySequence(Qt::Key_F12), this);
  // F12 confirms like Ok, but only while Ok is enabled, so a blank name never reaches the check.
  connect(confirmKey, &QShortcut::activated, this, [this] {
    if (m_Nbt_Ok->isEnabled()) Nbt_OkClick();
  });
}

void TFrm_CreaDos::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The name field takes the focus each time the dialog is shown, after the base class has shown
  // it.
  m_Chp_noM->setFocus();
}

NewFolderPlace TFrm_CreaDos::chosenPlace() const {
  return m_sameLevelChoice->isChecked() ? NewFolderPlace::SameLevel : NewFolderPlace::SubFolder;
}

// Example: "   " trims to empty and leaves Ok disabled, while " a " enables it.
void TFrm_CreaDos::Chp_noMChange() { m_Nbt_Ok->setEnabled(!m_Chp_noM->text().trimmed().isEmpty()); }

void TFrm_CreaDos::Rgr_TipClick() { m_Chp_noM->setFocus(); }

void TFrm_CreaDos::Nbt_OkClick() {
  const QString clean = CheckFileName(m_Chp_noM->text());
  // An empty result means the name was refused, and the dialog stays open.
  if (clean.isEmpty()) {
    DlgInfo(this, QLatin1Char('\n') + tr("Nom de fichier ou de dossier non valide..."),
            kInfoDelaySeconds);
    return;
  }
  const QString path = newFolderPath(m_baseFolder, clean, chosenPlace());
  // An existing folder is refused too, with its full path in the message.
  if (DirExists(path)) {
    DlgInfo(this, FormatMsg(tr("§0\nCe dossier existe déjà..."), path), kInfoDelaySeconds);
    return;
  }
  // The path is stored before accept(), so newFolder() holds it once exec returns.
  m_newFolder = path;
  accept();
}

bool AskNewFolder(QWidget* owner, const QString& currentFolder, QString& newFolder, int leftOffset,
                  int topOffset) {
  TFrm_CreaDos form(owner, currentFolder);
  // The dialog is centred first, so the offsets below replace only the axes they give.
  centreOnMainForm(&form, owner);
  const bool useOwnerCorner = leftOffset != 0 || topOffset != 0;
  // Example: offsets (30, 0) put the dialog 30 pixels right of the owner window's left edge at the
  // centred height, while (-1, 50) leaves it centred.
  const bool centre = leftOffset == kCentreOnMainForm || topOffset == kCentreOnMainForm;
  if (useOwnerCorner && !centre && owner != nullptr) {
    const QPoint ownerPos = owner->window()->pos();
    QPoint place = form.pos();
    if (leftOffset != 0) place.setX(ownerPos.x() + leftOffset);
    if (topOffset != 0) place.setY(ownerPos.y() + topOffset);
    form.move(place);
  }
  // Whatever the placement, the dialog is moved back wholly onto its monitor.
  keepOnItsScreen(&form);
  const bool confirmed = form.exec() == QDialog::Accepted;
  QCoreApplication::processEvents();
  // newFolder is left untouched when the dialog is abandoned.
  if (confirmed) newFolder = form.newFolder();
  bringOwnerToFront(owner);
  return confirmed;
}

}  // namespace brelune
