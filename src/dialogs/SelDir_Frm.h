// The folder picker: a tree of the file system's folders that opens on the
// folder remembered for its purpose, lets the user confirm only folders that
// can be written, create a new folder in place, or take a recent folder.
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace brelune {

class FolderTree;

class TFrm_seldir : public QDialog {
  Q_OBJECT
 public:
  TFrm_seldir(QWidget* owner, const QString& pathKey, bool allowNewFolder);

  // The folder handed in for a restore, opened when nothing is remembered.
  void setPresetDir(const QString& folder) { m_presetDir = folder; }

  // Starts the short timer that fills the tree once the picker is shown.
  void startLoading();

  // The confirmed folder, ending with the separator.
  QString chosenFolder() const { return m_chosenFolder; }

 private slots:
  void Timer1Timer();
  void Dir_TChange();
  void Nbt_NewDirClick();
  void Nbt_HistoDirClick();
  void Nbt_OkClick();

 private:
  void buildControls(bool allowNewFolder);
  void judgeSelection();

  QFrame* m_Pan_Dir = nullptr;
  FolderTree* m_Dir_T = nullptr;
  QPushButton* m_Nbt_HistoDir = nullptr;
  QPushButton* m_Nbt_NewDir = nullptr;
  QPushButton* m_Nbt_Ok = nullptr;
  QPushButton* m_Nbt_Cancel = nullptr;
  QLabel* m_Pan_Start = nullptr;
  QTimer* m_Timer1 = nullptr;
  QString m_pathKey;
  QString m_presetDir;
  QString m_chosenFolder;
  bool m_loaded = false;        // the tree shows its start folder
  bool m_treeChanging = false;  // the picker itself is changing the tree
};

// Lets the user choose a folder for a purpose (PathKey; blank means
// "CopyMove"). On true, Folder is the chosen folder ending with the
// separator; on false it is unchanged. Offset, when not 0, places the picker
// that far below and right of Owner's corner.
bool SelectFolder(QWidget* owner, QString& folder, const QString& caption, const QString& pathKey,
                  int offset, bool allowNewFolder);

}  // namespace brelune
