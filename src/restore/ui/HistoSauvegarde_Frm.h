// The backup history window: the backups of one option found in its
// destination, grouped by kind (archives before copies) and newest first,
// with their deletion to the trash or for good and, when opened for a
// restore, the choice of the backup to restore.
#pragma once

#include "BackupHistory.h"

#include <QDialog>
#include <QString>

#include <vector>

class QFrame;
class QLabel;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTimer;
class QTreeView;

namespace brelune {

class TFrm_HistoSauvegarde : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kWidth = 400;
  static constexpr int kHeight = 426;

  TFrm_HistoSauvegarde(QWidget* owner, const QString& destText, const QString& optionName,
                       std::vector<restore::TBackupEntry> backups, bool forRestore);

  // The backup chosen with "Restaurer"; empty otherwise.
  QString selected() const { return m_selected; }
  // True from creation until the window is filled and while a deletion runs:
  // the buttons and keys then do nothing.
  bool busy() const { return m_busy; }

  QFrame* Pan_Top;
  QPlainTextEdit* Chp_Dest;
  QTreeView* Dbg_H;
  QLabel* Lab_Footer;
  QPushButton* Nbt_Restore;
  QPushButton* Nbt_Delete;
  QPushButton* Nbt_0;
  QTimer* Timer1;

  void Timer1Timer();
  void Nbt_DeleteClick();
  void Nbt_RestoreClick();
  void Nbt_0Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The group row of one kind, made on first use.
  QStandardItem* groupRow(bool archive);
  bool isBackupRow(const QModelIndex& index) const;
  QModelIndex firstBackupRow() const;
  // The row after (or, at the end, before) the given backup row in display
  // order, skipping group rows.
  QModelIndex neighbourBackupRow(const QModelIndex& index) const;
  void removeBackupRow(const QModelIndex& index);
  void refreshCounts();
  void Dbg_HChangeNodeEx();

  QStandardItemModel* m_model;
  std::vector<restore::TBackupEntry> m_backups;
  QString m_selected;
  bool m_forRestore;
  bool m_busy = true;
};

// Shows the history of an option. Backups are those CollectBackups found;
// they are copied. With forRestore the window offers "Restaurer"; the
// result is then true when the user chose it, with selected the backup's
// full path. selected is empty otherwise.
bool ShowBackupHistory(QWidget* owner, const QString& destText, const QString& optionName,
                       const std::vector<restore::TBackupEntry>& backups, QString& selected,
                       bool forRestore);

}  // namespace brelune
