/*
 * Runs the folder picker dialog over a FolderTree. The tree is filled only when a short
 * single-shot timer fires after startLoading; until then a label covers the dialog. From then on,
 * each change of selection judges again, through the write test, whether Ok and the new-folder
 * button are enabled. Making a new folder asks for a name, creates the folder, re-lists its parent
 * and selects it, while a flag keeps the selection handler quiet. Ok stores the choice for the
 * purpose key. SelectFolder builds, places and runs the dialog, or passes the question to a
 * responder when one is installed.
 */
#include "SelDir_Frm.h"

#include "CreaDos_Frm.h"
#include "DialogLook.h"
#include "DialogPlacement.h"
#include "DialogResponders.h"
#include "FolderPickerRules.h"
#include "FolderTree.h"
#include "HistoDirs_Frm.h"
#include "common/CommonTools.h"
#include "common/widgets/LiveTexts.h"
#include "common/widgets/WindowTools.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace brelune {

namespace {
constexpr int kClientWidth = 461;
constexpr int kClientHeight = 397;
constexpr int kLoadDelayMs = 50;
constexpr int kMinOwnerCoord = 100;
constexpr int kNewFolderLeftOffset = 200;
constexpr int kNewFolderTopOffset = 50;
// Name of the history list offered by the history button.
const QString kRecentFoldersList = QStringLiteral("WorkDir");

QPushButton* makeGlyphButton(QWidget* parent, const char* name, QStyle::StandardPixmap glyph) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setIcon(parent->style()->standardIcon(glyph));
  // Glyph buttons never act as the default, so Return does not press them.
  button->setAutoDefault(false);
  return button;
}

void setHint(QPushButton* button, const QString& hint) {
  button->setToolTip(hint);
  // The same text serves as tooltip and accessible name, since the button shows only an icon.
  button->setAccessibleName(hint);
}
}  // namespace

TFrm_seldir::TFrm_seldir(QWidget* owner, const QString& pathKey, bool allowNewFolder)
    : QDialog(owner), m_pathKey(pathKey) {
  setObjectName(QStringLiteral("Frm_seldir"));
  setProperty("HelpContext", 1000);
  buildControls(allowNewFolder);
}

void TFrm_seldir::buildControls(bool allowNewFolder) {
  setFixedSize(kClientWidth, kClientHeight);

  m_Pan_Dir = new QFrame(this);
  m_Pan_Dir->setObjectName(QStringLiteral("Pan_Dir"));
  m_Pan_Dir->setFrameShape(QFrame::StyledPanel);
  m_Pan_Dir->setGeometry(7, 4, 447, 358);
  m_Dir_T = new FolderTree(m_Pan_Dir);
  auto* treeLayout = new QVBoxLayout(m_Pan_Dir);
  treeLayout->setContentsMargins(1, 1, 1, 1);
  treeLayout->addWidget(m_Dir_T);

  m_Nbt_HistoDir = makeGlyphButton(this, "Nbt_HistoDir", QStyle::SP_FileDialogDetailedView);
  m_Nbt_HistoDir->setGeometry(7, 365, 30, 28);
  m_Nbt_NewDir = makeGlyphButton(this, "Nbt_NewDir", QStyle::SP_FileDialogNewFolder);
  m_Nbt_NewDir->setGeometry(40, 365, 30, 28);
  m_Nbt_NewDir->setVisible(allowNewFolder);
  // Enabled only once a writable folder is selected; see judgeSelection.
  m_Nbt_NewDir->setEnabled(false);

  m_Nbt_Ok = new QPushButton(this);
  m_Nbt_Ok->setObjectName(QStringLiteral("Nbt_Ok"));
  // Ok sits left of Cancel: 461 - 7 - 101 - 4 - 101 = 248, which leaves a 4-pixel gap before
  // Cancel at 353.
  m_Nbt_Ok->setGeometry(kClientWidth - 7 - 101 - 4 - 101, 365, 101, 28);
  m_Nbt_Ok->setEnabled(false);
  m_Nbt_Cancel = new QPushButton(this);
  m_Nbt_Cancel->setObjectName(QStringLiteral("Nbt_Cancel"));
  m_Nbt_Cancel->setGeometry(kClientWidth - 7 - 101, 365, 101, 28);
  m_Nbt_Ok->setAutoDefault(false);
  m_Nbt_Cancel->setAutoDefault(false);

  m_Pan_Start = new QLabel(this);
  m_Pan_Start->setObjectName(QStringLiteral("Pan_Start"));
  m_Pan_Start->setAlignment(Qt::AlignCenter);
  m_Pan_Start->setAutoFillBackground(true);
  // Covers the whole client area until Timer1Timer fills the tree and hides it.
  m_Pan_Start->setGeometry(rect());
  m_Pan_Start->raise();

  // The texts, set again when the language changes (the caller's caption
  // is already in the language of the moment).
  (new TLiveTexts(this))->add([this] {
    setHint(m_Nbt_HistoDir, tr("Historique des derniers dossiers de travail ( CTRL + H )"));
    setHint(m_Nbt_NewDir, tr("Créer un nouveau dossier ( INS )"));
    m_Nbt_Ok->setText(tr("Ok"));
    m_Nbt_Ok->setToolTip(tr("Valider le dossier sélectionné ( F12 )"));
    m_Nbt_Cancel->setText(tr("Abandonner"));
    m_Nbt_Cancel->setToolTip(tr("Fermer l'expert sans valider de dossier ( ESC )"));
    m_Pan_Start->setText(tr("Chargement de la liste des dossiers...."));
  });

  m_Timer1 = new QTimer(this);
  m_Timer1->setObjectName(QStringLiteral("Timer1"));
  m_Timer1->setSingleShot(true);
  m_Timer1->setInterval(kLoadDelayMs);

  connect(m_Timer1, &QTimer::timeout, this, &TFrm_seldir::Timer1Timer);
  connect(m_Dir_T, &QTreeWidget::currentItemChanged, this, &TFrm_seldir::Dir_TChange);
  connect(m_Nbt_NewDir, &QPushButton::clicked, this, &TFrm_seldir::Nbt_NewDirClick);
  connect(m_Nbt_HistoDir, &QPushButton::clicked, this, &TFrm_seldir::Nbt_HistoDirClick);
  connect(m_Nbt_Ok, &QPushButton::clicked, this, &TFrm_seldir::Nbt_OkClick);
  connect(m_Nbt_Cancel, &QPushButton::clicked, this, &QDialog::reject);

  const auto onKey = [this](QKeySequence keys, QPushButton* button) {
    auto* shortcut = new QShortcut(keys, this);
    connect(shortcut, &QShortcut::activated, this, [button] {
      // A key acts only as a click on a visible, enabled button, so Insert does nothing when new
      // folders are not allowed.
      if (button->isVisible() && button->isEnabled()) button->click();
    });
  };
  onKey(QKeySequence(Qt::Key_Insert), m_Nbt_NewDir);
  onKey(QKeySequence(Qt::Key_F12), m_Nbt_Ok);
  onKey(QKeySequence(Qt::CTRL | Qt::Key_H), m_Nbt_HistoDir);
}

// The timer can fire only inside exec's event loop, so the dialog and its loading label appear
// before the tree is filled.
void TFrm_seldir::startLoading() { m_Timer1->start(); }

void TFrm_seldir::Timer1Timer() {
  m_Timer1->stop();
  // Selection changes made while filling are judged as well; the judgeSelection call below sets
  // the buttons for the start folder in any case.
  m_loaded = true;
  m_Dir_T->fillRoots();
  // When the start folder is missing, the deepest ancestor that was reached is selected.
  m_Dir_T->selectFolder(pickerStartFolder(m_pathKey, m_presetDir));
  m_Pan_Start->hide();
  judgeSelection();
  m_Dir_T->setFocus();
}

void TFrm_seldir::Dir_TChange() {
  if (m_treeChanging || !m_loaded) return;
  judgeSelection();
}

void TFrm_seldir::judgeSelection() {
  const QString folder = m_Dir_T->selectedFolder();
  // An empty folder means nothing is selected, so both buttons are disabled.
  const bool choosable = !folder.isEmpty() && isFolderChoosable(folder);
  m_Nbt_NewDir->setEnabled(choosable);
  m_Nbt_Ok->setEnabled(choosable);
}

void TFrm_seldir::Nbt_NewDirClick() {
  if (!m_Nbt_NewDir->isEnabled()) return;
  const QString current = m_Dir_T->selectedFolder();
  QString newFolder;
  if (AskNewFolder(this, current, newFolder, kNewFolderLeftOffset, kNewFolderTopOffset)) {
    // Keeps Dir_TChange quiet while items are deleted and added again; judgeSelection runs once
    // afterwards.
    m_treeChanging = true;
    LockRedraw(m_Pan_Dir);
    // Creation is skipped when the folder already exists.
    if (!DirExists(newFolder)) CreateFolder(newFolder);
    // cleanPath drops a trailing separator, so QFileInfo::path gives the parent: '/data/new/'
    // becomes '/data', which refreshFolder turns back into '/data/'.
    m_Dir_T->refreshFolder(QFileInfo(QDir::cleanPath(newFolder)).path());
    m_Dir_T->selectFolder(newFolder);
    UnlockRedraw(m_Pan_Dir, false);
    m_treeChanging = false;
    QCoreApplication::processEvents();
    judgeSelection();
  }
  m_Dir_T->setFocus();
}

void TFrm_seldir::Nbt_HistoDirClick() {
  QString folder;
  // An abandoned or empty history leaves the selection unchanged; otherwise the tree opens as far
  // down the chosen path as it can reach.
  if (PickRecentFolder(this, kRecentFoldersList, folder)) m_Dir_T->selectFolder(folder);
}

void TFrm_seldir::Nbt_OkClick() {
  // Keeps a call made while no writable folder is selected from confirming anything.
  if (!m_Nbt_Ok->isEnabled()) return;
  m_chosenFolder = confirmFolderChoice(m_pathKey, m_Dir_T->selectedFolder());
  accept();
}

bool SelectFolder(QWidget* owner, QString& folder, const QString& caption, const QString& pathKey,
                  int offset, bool allowNewFolder) {
  // A blank key becomes 'CopyMove' before it reaches either the responder or the dialog.
  const QString key = resolvePathKey(pathKey);
  if (const SelectFolderResponder& responder = selectFolderResponder()) {
    const std::optional<QString> selected = responder({caption, key, folder, allowNewFolder});
    // The responder's answer must pass the same write test as a folder picked in the tree.
    if (!selected || !isFolderChoosable(*selected)) return false;
    folder = confirmFolderChoice(key, *selected);
    return true;
  }

  TFrm_seldir form(owner, key, allowNewFolder);
  // Only a restore gets the handed-in folder, and only when that folder exists.
  if (key == kRestorePathKey && DirExists(folder)) form.setPresetDir(folder);
  const QString title =
      caption.trimmed().isEmpty() ? TFrm_seldir::tr("Sélectionner un dossier...") : caption;
  form.setWindowTitle(QLatin1Char(' ') + title);
  placeByOffset(&form, owner, offset, kMinOwnerCoord);
  // Called before exec so that the timer fires inside the dialog's event loop.
  form.startLoading();
  const bool confirmed = form.exec() == QDialog::Accepted;
  QCoreApplication::processEvents();
  if (confirmed) folder = form.chosenFolder();
  bringOwnerToFront(owner);
  return confirmed;
}

}  // namespace brelune
