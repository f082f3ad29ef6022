/*
 * A fixed-size dialog that shows an option's backups as a two-level tree: one bold group row per
 * kind, with one child row per backup. Each child row stores its index into m_backups, which never
 * changes after sorting, so deleting removes only rows. The constructor builds the widgets and
 * starts a single-shot timer, and the tree is filled when it fires, once exec() runs the event
 * loop. m_busy makes the buttons, the keys and closing ignored while the tree is filled or a
 * backup is deleted. In restore mode, "Restaurer" accepts with the chosen backup's path, which
 * ShowBackupHistory hands back.
 */
#include "HistoSauvegarde_Frm.h"

#include "common/LocaleStore.h"
#include "common/TextTools.h"
#include "common/widgets/BlendColor.h"
#include "common/widgets/WindowTools.h"
#include "dialogs/Dlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace brelune {
namespace {

// Rows are removed on deletion but m_backups is not, so a stored index stays valid for the
// dialog's whole life.
constexpr int kEntryRole = Qt::UserRole + 1;  // index into the backups; none on group rows
constexpr int kDateColumnWidth = 134;
constexpr int kFillDelayMs = 150;
// Top-left corner of the deletion question, from the window's own.
constexpr int kChoiceTop = 200;
// Added to y() and x() respectively when the deletion question is placed.
constexpr int kChoiceLeft = 150;
constexpr int kFocusSpare = 4;

// For example, 3 gives " 3 Sauvegardes", with the suffix translated.
QString countText(int count) {
  return QStringLiteral(" ") + QString::number(count) + TFrm_HistoSauvegarde::tr(" Sauvegardes");
}

QString groupText(bool archive) {
  return archive ? TFrm_HistoSauvegarde::tr("Sauvegardes dans des archives Zip")
                 : TFrm_HistoSauvegarde::tr("Sauvegardes par copie");
}

}  // namespace

TFrm_HistoSauvegarde::TFrm_HistoSauvegarde(QWidget* owner, const QString& destText,
                                           const QString& optionName,
                                           std::vector<restore::TBackupEntry> backups,
                                           bool forRestore)
    : QDialog(owner), m_backups(std::move(backups)), m_forRestore(forRestore) {
  setObjectName(QStringLiteral("Frm_HistoSauvegarde"));
  setProperty("HelpContext", 95000);
  setFixedSize(kWidth, kHeight);
  // Sorted here too, so the tree's order holds whatever order the caller passes.
  restore::SortForHistory(m_backups);
  const QColor headerColour = BlendColor(Qt::white, ThemeColor, 4, 8);

  Pan_Top = new QFrame(this);
  Pan_Top->setObjectName(QStringLiteral("Pan_Top"));
  Pan_Top->setProperty("tag", 99);
  Pan_Top->setAutoFillBackground(true);
  QPalette headerPalette = Pan_Top->palette();
  headerPalette.setColor(QPalette::Window, headerColour);
  headerPalette.setColor(QPalette::Base, headerColour);
  Pan_Top->setPalette(headerPalette);
  auto* label = new QLabel(tr("Dossier défini pour les sauvegardes"), Pan_Top);
  auto* destPanel = new QFrame(Pan_Top);
  destPanel->setProperty("tag", 99);
  // A disabled parent disables its children in Qt, so the destination text can be neither focused
  // nor selected.
  destPanel->setEnabled(false);
  Chp_Dest = new QPlainTextEdit(destPanel);
  Chp_Dest->setObjectName(QStringLiteral("Chp_Dest"));
  Chp_Dest->setProperty("tag", 99);
  Chp_Dest->setReadOnly(true);
  Chp_Dest->setFrameShape(QFrame::NoFrame);
  Chp_Dest->setPalette(headerPalette);
  Chp_Dest->setFixedHeight(36);
  auto* destLayout = new QVBoxLayout(destPanel);
  destLayout->setContentsMargins(0, 0, 0, 0);
  destLayout->addWidget(Chp_Dest);
  auto* topLayout = new QVBoxLayout(Pan_Top);
  topLayout->setContentsMargins(6, 4, 6, 4);
  topLayout->setSpacing(2);
  topLayout->addWidget(label);
  topLayout->addWidget(destPanel);

  m_model = new QStandardItemModel(0, 2, this);
  m_model->setHorizontalHeaderLabels({tr(" Sauvegardes du dossier"), tr("  Date")});
  m_model->horizontalHeaderItem(1)->setTextAlignment(Qt::AlignCenter);
  Dbg_H = new QTreeView(this);
  Dbg_H->setObjectName(QStringLiteral("Dbg_H"));
  Dbg_H->setProperty("HelpContext", 1025);
  Dbg_H->setModel(m_model);
  Dbg_H->setToolTip(tr("Liste par type et dans l'ordre décroissant des dates de sauvegarde"));
  Dbg_H->setSelectionBehavior(QAbstractItemView::SelectRows);
  Dbg_H->setSelectionMode(QAbstractItemView::SingleSelection);
  Dbg_H->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Dbg_H->setAllColumnsShowFocus(true);
  Dbg_H->setUniformRowHeights(true);
  Dbg_H->header()->setSectionsClickable(false);
  Dbg_H->header()->setStretchLastSection(false);
  Dbg_H->header()->setSectionResizeMode(0, QHeaderView::Stretch);
  Dbg_H->header()->setSectionResizeMode(1, QHeaderView::Fixed);
  Dbg_H->header()->resizeSection(1, kDateColumnWidth + 16);
  // Every change of the current row updates the buttons, which are enabled only on a backup row.
  connect(Dbg_H->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { Dbg_HChangeNodeEx(); });

  Lab_Footer = new QLabel(countText(0), this);
  Lab_Footer->setObjectName(QStringLiteral("Lab_Footer"));

  Nbt_Restore = new QPushButton(tr("Restaurer"), this);
  Nbt_Restore->setObjectName(QStringLiteral("Nbt_Restore"));
  Nbt_Restore->setToolTip(tr("Restaurer la sauvegarde sélectionnée ( F12 )"));
  Nbt_Delete = new QPushButton(tr("Supprimer"), this);
  Nbt_Delete->setObjectName(QStringLiteral("Nbt_Delete"));
  Nbt_Delete->setToolTip(tr("Supprimer la sauvegarde sélectionnée ( Suppr )"));
  Nbt_0 = new QPushButton(tr("Quitter"), this);
  Nbt_0->setObjectName(QStringLiteral("Nbt_0"));
  Nbt_0->setToolTip(tr("Quitter ( Esc )"));
  for (QPushButton* button : {Nbt_Restore, Nbt_Delete, Nbt_0}) {
    button->setAutoDefault(false);
    // The buttons never take focus, so the keys always reach the tree or keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
  }
  connect(Nbt_Restore, &QPushButton::clicked, this, [this] { Nbt_RestoreClick(); });
  connect(Nbt_Delete, &QPushButton::clicked, this, [this] { Nbt_DeleteClick(); });
  connect(Nbt_0, &QPushButton::clicked, this, [this] { Nbt_0Click(); });

  // "Restaurer" and "Supprimer" sit side by side for a restore; the history
  // alone shows "Supprimer" where "Restaurer" would be.
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Nbt_Restore);
  buttons->addWidget(Nbt_Delete);
  buttons->addStretch(1);
  buttons->addWidget(Nbt_0);
  // Hidden in history mode. keyPressEvent checks visibility, so F12 does nothing there.
  Nbt_Restore->setVisible(forRestore);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 6);
  layout->setSpacing(4);
  layout->addWidget(Pan_Top);
  layout->addWidget(Dbg_H, 1);
  layout->addWidget(Lab_Footer);
  auto* buttonMargins = new QVBoxLayout;
  buttonMargins->setContentsMargins(6, 0, 6, 0);
  buttonMargins->addLayout(buttons);
  layout->addLayout(buttonMargins);
  FitControlsWidth(this, kFocusSpare);

  const QString caption =
      forRestore ? tr(" Restaurations possibles...") : QStringLiteral(" ") + tr("Historique §0");
  // Only the history caption holds §0, so only it shows the option name.
  setWindowTitle(FormatMsg(caption, optionName));
  setToolTip(windowTitle());
  Chp_Dest->setPlainText(destText);

  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(kFillDelayMs);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // The tree is still empty here, so both buttons start disabled.
  Dbg_HChangeNodeEx();
  m_busy = false;
  // The tree is filled kFillDelayMs (150 ms) after the event loop starts, so the window appears
  // before the list.
  Timer1->start();
}

// Looks up a group by its translated text and creates it on first use. Its second cell holds the
// count that refreshCounts writes.
QStandardItem* TFrm_HistoSauvegarde::groupRow(bool archive) {
  const QString text = groupText(archive);
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (m_model->item(row, 0)->text() == text) return m_model->item(row, 0);
  }
  QFont bold = font();
  bold.setBold(true);
  QList<QStandardItem*> cells{new QStandardItem(text), new QStandardItem};
  for (QStandardItem* cell : cells) {
    cell->setFont(bold);
    cell->setForeground(Qt::red);
  }
  // Archives come before copies, as their texts sort.
  m_model->insertRow(archive ? 0 : m_model->rowCount(), cells);
  // The first cell is returned because backup rows are appended as its children.
  return cells.front();
}

void TFrm_HistoSauvegarde::Timer1Timer() {
  Timer1->stop();
  m_busy = true;
  // Repainting is suspended while every row is added, then resumed once.
  Dbg_H->setUpdatesEnabled(false);
  for (std::size_t i = 0; i < m_backups.size(); ++i) {
    const restore::TBackupEntry& backup = m_backups[i];
    auto* name = new QStandardItem(backup.Nom);
    name->setData(int(i), kEntryRole);
    name->setToolTip(backup.Complet);
    // An unreadable date leaves the date cell empty.
    auto* date = new QStandardItem(backup.Date.isValid() ? FormatDateTime(backup.Date) : QString());
    date->setTextAlignment(Qt::AlignCenter);
    groupRow(backup.isArchive)->appendRow({name, date});
  }
  refreshCounts();
  Dbg_H->expandAll();
  Dbg_H->setUpdatesEnabled(true);
  // With no backups, firstBackupRow is invalid, so no row is current and both buttons stay
  // disabled.
  Dbg_H->setCurrentIndex(firstBackupRow());
  Dbg_H->setFocus();
  m_busy = false;
  Dbg_HChangeNodeEx();
}

// Each group's second cell shows its own number of backups, and the footer shows the sum.
void TFrm_HistoSauvegarde::refreshCounts() {
  int total = 0;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    const int count = m_model->item(row, 0)->rowCount();
    m_model->item(row, 1)->setText(countText(count));
    total += count;
  }
  Lab_Footer->setText(countText(total));
}

bool TFrm_HistoSauvegarde::isBackupRow(const QModelIndex& index) const {
  // Backup rows are the only ones with a parent, and group rows are top-level.
  return index.isValid() && index.parent().isValid();
}

QModelIndex TFrm_HistoSauvegarde::firstBackupRow() const {
  for (int row = 0; row < m_model->rowCount(); ++row) {
    if (m_model->item(row, 0)->rowCount() > 0) return m_model->item(row, 0)->child(0)->index();
  }
  return {};
}

// Finds the row to select after a deletion: the next backup in shown order, across groups, or else
// the previous one. With order [a1, a2, c1], deleting a2 gives c1, deleting c1 gives a2, and
// deleting the only row gives an invalid index.
QModelIndex TFrm_HistoSauvegarde::neighbourBackupRow(const QModelIndex& index) const {
  std::vector<QModelIndex> order;
  for (int group = 0; group < m_model->rowCount(); ++group) {
    const QStandardItem* groupItem = m_model->item(group, 0);
    for (int row = 0; row < groupItem->rowCount(); ++row)
      order.push_back(groupItem->child(row)->index());
  }
  // The current index may sit in the date column, so the comparison is made on column 0.
  const auto at = std::find(order.begin(), order.end(), index.siblingAtColumn(0));
  if (at == order.end()) return {};
  if (at + 1 != order.end()) return *(at + 1);
  return at == order.begin() ? QModelIndex() : *(at - 1);
}

void TFrm_HistoSauvegarde::removeBackupRow(const QModelIndex& index) {
  // A persistent index follows its row when the rows before it go, for example when the archive
  // group at row 0 is removed.
  const QPersistentModelIndex next = neighbourBackupRow(index);
  const QModelIndex group = index.parent();
  m_model->removeRow(index.row(), group);
  // A group left with no backup is removed too, so an empty group never shows.
  if (!m_model->hasChildren(group)) m_model->removeRow(group.row());
  refreshCounts();
  Dbg_H->setCurrentIndex(next);
}

void TFrm_HistoSauvegarde::Dbg_HChangeNodeEx() {
  const bool onBackup = isBackupRow(Dbg_H->currentIndex());
  Nbt_Delete->setEnabled(onBackup);
  Nbt_Restore->setEnabled(onBackup);
}

void TFrm_HistoSauvegarde::Nbt_DeleteClick() {
  const QModelIndex current = Dbg_H->currentIndex().siblingAtColumn(0);
  // The current row may be in the date column, so column 0 carries kEntryRole.
  if (m_busy || !isBackupRow(current)) return;
  const restore::TBackupEntry& backup = m_backups[std::size_t(current.data(kEntryRole).toInt())];
  const QString text = tr("Confirmez la suppression de la sauvegarde sélectionnée") +
                       QStringLiteral("\n\" ") + backup.Nom + QStringLiteral(" \"\n\n") +
                       tr("Indiquez le type de suppression souhaitée...\n"
                          "( Fichiers mis dans la corbeille ou pas )");
  const int choice = DlgChoice(this, text, QString(), tr("Supprimés"), tr("Poubelle"), QString(),
                               y() + kChoiceTop, x() + kChoiceLeft);
  // Any answer other than 1 or 2 leaves the backup and the list unchanged.
  if (choice != 1 && choice != 2) return;

  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The window is disabled and marked busy, so no second click, key or close can start another
  // action during the deletion.
  setEnabled(false);
  m_busy = true;
  // A deletion that fails is not shown: the backup comes back in the list
  // the next time the history is opened.
  restore::DeleteBackup(backup, choice == 1);
  removeBackupRow(current);
  // Lets the tree repaint before the wait cursor goes. m_busy is still set, so queued keys and
  // closes are ignored.
  QCoreApplication::processEvents();
  QApplication::restoreOverrideCursor();
  // Once the last group is gone, the dialog closes as "Quitter" would, with m_busy cleared first.
  if (m_model->rowCount() == 0) {
    m_busy = false;
    reject();
    return;
  }
  // When the neighbour was invalid, the first remaining backup is selected instead.
  if (!isBackupRow(Dbg_H->currentIndex())) Dbg_H->setCurrentIndex(firstBackupRow());
  setEnabled(true);
  Dbg_H->setFocus();
  m_busy = false;
  Dbg_HChangeNodeEx();
}

void TFrm_HistoSauvegarde::Nbt_RestoreClick() {
  const QModelIndex current = Dbg_H->currentIndex().siblingAtColumn(0);
  if (m_busy || !m_forRestore || !isBackupRow(current)) return;
  // Keeps the full path. ShowBackupHistory reads it through selected() after exec() returns.
  m_selected = m_backups[std::size_t(current.data(kEntryRole).toInt())].Complet;
  accept();
}

void TFrm_HistoSauvegarde::Nbt_0Click() {
  if (!m_busy) reject();
}

void TFrm_HistoSauvegarde::keyPressEvent(QKeyEvent* event) {
  // While busy, every key is swallowed, Esc included.
  if (m_busy) {
    event->accept();
    return;
  }
  switch (event->key()) {
    case Qt::Key_Escape:
      reject();
      return;
    case Qt::Key_Delete:
      // Delete acts only when the button is usable, that is, when a backup row is current.
      if (Nbt_Delete->isVisible() && Nbt_Delete->isEnabled()) Nbt_DeleteClick();
      return;
    case Qt::Key_F12:
      if (Nbt_Restore->isVisible() && Nbt_Restore->isEnabled()) Nbt_RestoreClick();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void TFrm_HistoSauvegarde::closeEvent(QCloseEvent* event) {
  // Closing from the title bar is refused while busy.
  if (m_busy) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

bool ShowBackupHistory(QWidget* owner, const QString& destText, const QString& optionName,
                       const std::vector<restore::TBackupEntry>& backups, QString& selected,
                       bool forRestore) {
  // Cleared first, so a false result always leaves selected empty.
  selected.clear();
  TFrm_HistoSauvegarde form(owner, destText, optionName, backups, forRestore);
  const bool chosen = form.exec() == QDialog::Accepted;
  // Pending events run after the dialog has gone and before the owner is raised and activated.
  QCoreApplication::processEvents();
  if (owner) {
    owner->raise();
    owner->activateWindow();
  }
  if (chosen) selected = form.selected();
  // True only when the dialog was accepted with a non-empty path.
  return chosen && !selected.isEmpty();
}

}  // namespace brelune
