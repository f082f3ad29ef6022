// The new-folder dialog: the name of a folder to create below or beside the
// folder selected in the folder picker. It creates nothing itself.
#pragma once

#include <QDialog>
#include <QString>

#include "NameRules.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QGroupBox;
class QStatusBar;

namespace brelune {

class NameEdit;

class TFrm_CreaDos : public QDialog {
  Q_OBJECT
 public:
  TFrm_CreaDos(QWidget* owner, const QString& currentFolder);

  // The full path of the folder to create, once the dialog was confirmed.
  QString newFolder() const { return m_newFolder; }

 protected:
  void showEvent(QShowEvent* event) override;

 private slots:
  void Chp_noMChange();
  void Rgr_TipClick();
  void Nbt_OkClick();

 private:
  void buildControls();
  NewFolderPlace chosenPlace() const;

  QLabel* m_Lab_Dossier = nullptr;
  QFrame* m_Pan_Memo = nullptr;
  QPlainTextEdit* m_Chp_Dossier = nullptr;
  QLabel* m_Lab_NomDossier = nullptr;
  NameEdit* m_Chp_noM = nullptr;
  QGroupBox* m_Rgr_Tip = nullptr;
  QRadioButton* m_subFolderChoice = nullptr;
  QRadioButton* m_sameLevelChoice = nullptr;
  QStatusBar* m_Stb_1 = nullptr;
  QFrame* m_Pan_BB = nullptr;
  QPushButton* m_Nbt_Ok = nullptr;
  QPushButton* m_Nbt_Cancel = nullptr;
  QString m_baseFolder;
  QString m_newFolder;
};

// Asks for a new folder below or beside CurrentFolder. On true, NewFolder is
// the full path of the folder to create. LeftOffset and TopOffset, when not
// 0, place the dialog relative to Owner's corner; -1 in either centres it on
// the main window.
bool AskNewFolder(QWidget* owner, const QString& currentFolder, QString& newFolder, int leftOffset,
                  int topOffset);

}  // namespace brelune
