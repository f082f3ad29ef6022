// The name entry: one name for a new backup option. Refused characters are
// dropped as they are typed and "Ok" is enabled only for a name that passes
// CheckFileName (and, on request, differs from the proposal in any case).
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace brelune {

class NameEdit;

class TFrm_New : public QDialog {
  Q_OBJECT
 public:
  TFrm_New(QWidget* owner, const QString& name, const QString& caption, bool mustDiffer);

  // Ends the initialising phase, in which the handlers do nothing, and
  // judges the proposal once so that "Ok" starts in the right state.
  void startEditing();

  // The text of the field, cleaned by CheckFileName (empty when refused).
  QString cleanedName() const;

 private slots:
  void Chp_NomChange();
  void Nbt_OkClick();

 private:
  void buildControls();

  QLabel* m_Lab_NomDossier = nullptr;
  NameEdit* m_Chp_Nom = nullptr;
  QFrame* m_Pan_BB = nullptr;
  QPushButton* m_Nbt_Ok = nullptr;
  QPushButton* m_Nbt_Cancel = nullptr;
  bool m_mustDiffer;
  QString m_initialName;
  bool m_initialising = true;
};

// Asks for a name. Name comes in as the proposal and goes out, on true, as
// the cleaned name; false (abandoned) leaves it unchanged. Offset, when not
// 0, places the box that far below and right of Owner's corner.
bool AskName(QWidget* owner, QString& name, const QString& caption, int offset, bool mustDiffer);

}  // namespace brelune
