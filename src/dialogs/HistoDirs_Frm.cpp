/*
 * Shows a fixed-size dialog that lists recent working folders, with Ok, Cancel and a hint in the
 * status bar. Ok, a double click on a line and F12 all reach one slot, which accepts only when a
 * line is selected; the caller then reads that line's text. PickRecentFolder loads the named
 * history, shows a timed info box instead of the dialog when the history is empty, and hands back
 * a folder only when the dialog is accepted.
 */
#include "HistoDirs_Frm.h"

#include "DialogLook.h"
#include "DialogPlacement.h"
#include "Dlg.h"
#include "common/CommonTools.h"
#include "common/widgets/LiveTexts.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

namespace brelune {

namespace {
constexpr int kClientWidth = 492;
constexpr int kClientHeight = 330;
constexpr int kLineHeight = 18;
// Number of seconds passed to DlgInfo for the empty-history message.
constexpr int kEmptyInfoDelaySeconds = 5;
}  // namespace

TFrm_HistoDirs::TFrm_HistoDirs(QWidget* owner, const QStringList& folders) : QDialog(owner) {
  setObjectName(QStringLiteral("Frm_HistoDirs"));
  setFixedSize(kClientWidth, kClientHeight);

  auto* listPanel = new QFrame(this);
  listPanel->setFrameShape(QFrame::StyledPanel);
  m_Lbx_Dir = new QListWidget(listPanel);
  m_Lbx_Dir->setObjectName(QStringLiteral("Lbx_Dir"));
  m_Lbx_Dir->setUniformItemSizes(true);
  m_Lbx_Dir->setStyleSheet(
      QStringLiteral("QListWidget::item { height: %1px; padding-left: 4px; }").arg(kLineHeight));
  m_Lbx_Dir->addItems(folders);
  auto* listLayout = new QVBoxLayout(listPanel);
  listLayout->setContentsMargins(1, 1, 1, 1);
  listLayout->addWidget(m_Lbx_Dir);

  m_Nbt_Ok = new QPushButton(this);
  m_Nbt_Ok->setObjectName(QStringLiteral("Nbt_Ok"));
  m_Nbt_Cancel = new QPushButton(this);
  m_Nbt_Cancel->setObjectName(QStringLiteral("Nbt_Cancel"));
  // Ok is the default button, so Return in the list confirms; Cancel does not become the default
  // when it has the focus.
  m_Nbt_Ok->setDefault(true);
  m_Nbt_Cancel->setAutoDefault(false);
  m_statusBar = new QStatusBar(this);
  m_statusBar->setSizeGripEnabled(false);

  // The texts, set again when the language changes.
  (new TLiveTexts(this))->add([this] {
    setWindowTitle(QLatin1Char(' ') + tr("Historique des dossiers de travail..."));
    m_Nbt_Ok->setText(tr("Ok"));
    m_Nbt_Cancel->setText(tr("Abandonner"));
    m_statusBar->showMessage(
        tr("Double clic sur un dossier pour quitter l'historique en validant ce dossier"));
  });

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 0, 4, 0);
  buttons->addStretch(1);
  buttons->addWidget(m_Nbt_Ok);
  buttons->addWidget(m_Nbt_Cancel);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(4, 4, 4, 0);
  column->addWidget(listPanel, 1);
  column->addLayout(buttons);
  column->addWidget(m_statusBar);

  connect(m_Nbt_Ok, &QPushButton::clicked, this, &TFrm_HistoDirs::Nbt_OkClick);
  connect(m_Nbt_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_Lbx_Dir, &QListWidget::itemDoubleClicked, this, &TFrm_HistoDirs::Nbt_OkClick);
  auto* confirmKey = new QShortcut(QKeySequence(Qt::Key_F12), this);
  connect(confirmKey, &QShortcut::activated, this, &TFrm_HistoDirs::Nbt_OkClick);

  // Selecting the first line lets Ok work at once; with an empty list nothing is selected, and Ok
  // does nothing.
  if (m_Lbx_Dir->count() > 0) m_Lbx_Dir->setCurrentRow(0);
  m_Lbx_Dir->setFocus();
}

QString TFrm_HistoDirs::selectedFolder() const {
  const QListWidgetItem* item = m_Lbx_Dir->currentItem();
  return item == nullptr ? QString() : item->text();
}

void TFrm_HistoDirs::Nbt_OkClick() {
  // An empty text means there is no current item, so the dialog stays open.
  if (!selectedFolder().isEmpty()) accept();
}

bool PickRecentFolder(QWidget* owner, const QString& name, QString& folder) {
  QStringList folders;
  LoadFolderHistory(name, folders);
  bool chosen = false;
  // For an empty history the dialog is never built, false is returned and folder is left
  // unchanged.
  if (folders.isEmpty()) {
    DlgInfo(owner, TFrm_HistoDirs::tr("Désolé...\nL'historique des dossiers est vide"),
            kEmptyInfoDelaySeconds);
  } else {
    TFrm_HistoDirs form(owner, folders);
    centreOnMainForm(&form, owner);
    keepOnItsScreen(&form);
    chosen = form.exec() == QDialog::Accepted;
    if (chosen) folder = form.selectedFolder();
  }
  // Runs pending events before the owner is brought to the front.
  QCoreApplication::processEvents();
  bringOwnerToFront(owner);
  return chosen;
}

}  // namespace brelune
