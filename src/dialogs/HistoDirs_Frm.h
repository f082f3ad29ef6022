// The list of recent working folders offered by the folder picker.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;
class QStatusBar;

namespace brelune {

class TFrm_HistoDirs : public QDialog {
  Q_OBJECT
 public:
  TFrm_HistoDirs(QWidget* owner, const QStringList& folders);

  // The selected line; empty when none is selected.
  QString selectedFolder() const;

 private slots:
  void Nbt_OkClick();

 private:
  QListWidget* m_Lbx_Dir = nullptr;
  QPushButton* m_Nbt_Ok = nullptr;
  QPushButton* m_Nbt_Cancel = nullptr;
  QStatusBar* m_statusBar = nullptr;
};

// Offers the folders of the list Name (a file Name + ".Txt" in the data
// folder: its first 31 existing folders). On true, Folder is the chosen one.
// An empty list gives a short "Désolé..." box and false.
bool PickRecentFolder(QWidget* owner, const QString& name, QString& folder);

}  // namespace brelune
