// TFrm_Dlg: the one message box of the program. The entry procedures of
// Dlg.h create it for one call (or, for the wait and progress boxes, until
// DlgClose); DlgBuild sizes it to its text, picks its buttons and caption and
// places it over its owner.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

class QCheckBox;
class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;

namespace brelune {

// Layout kind of a box.
enum class DlgKind { dkQuestion, dkInfo, dkWait, dkChoice, dkProgress };

class TFrm_Dlg : public QDialog {
  Q_OBJECT

 public:
  // Builds the controls; NoSystemMenu removes every caption-bar icon.
  explicit TFrm_Dlg(QWidget* parent, bool noSystemMenu);
  ~TFrm_Dlg() override;

  // Heights of the fixed bands, in pixels.
  static constexpr int kTextLineHeight = 15;
  static constexpr int kNePlusHeight = 23;
  static constexpr int kGaugeBandHeight = 26;
  static constexpr int kContinueHeight = 32;
  static constexpr int kMaxWidth = 650;
  static constexpr int kMinClientWidth = 390;
  static constexpr int kMinClientHeight = 70;
  static constexpr int kThreeButtonWidth = 485;

  // Sets the box up for one call: buttons, width from the text, height from
  // the wrapped lines, caption, focus and position. FocusButton: 0..3 the
  // button Nbt_0..Nbt_3, 5 Nbt_0, anything else the default focus. Top and
  // Left: 0 centre on the owner, -1 on the main form, -2 on the desktop,
  // other values are screen coordinates.
  void DlgBuild(const QString& text, const QString& caption, DlgKind kind, int focusButton,
                int delaySeconds, int top, int left, bool fourthButton);

  // Adds the "Ne plus poser cette question" band under the text.
  void showNePlus();
  // Applies the rule that shows the empty footer band behind the buttons.
  void applyContinueRule();
  // Shows the footer strip of an information box, with or without "Ok".
  void setUpInfoFooter(bool withOkButton);
  // Centres the progress bar in its band.
  void centreGauge();

  // The text as the memo shows it (line feeds between lines).
  QString text() const;
  // Number of lines the memo shows, wrapped lines included.
  int shownLineCount() const { return m_lineCount; }

  DlgKind Kind = DlgKind::dkInfo;
  // The button chosen in a choice box (1..3), 0 otherwise.
  int Choice = 0;
  // Started when a modeless box is shown.
  QElapsedTimer ShownAt;

  QFrame* Pan_Fd;
  QLabel* Lab_Mess;
  QFrame* Pan_Text;
  QTextEdit* Chp_Text;
  QFrame* Pan_NePlus;
  QCheckBox* Chp_NePlus;
  QFrame* Pan_GGE;
  QProgressBar* gge_1;
  QLabel* Lab_Continue;
  QPushButton* Nbt_0;
  QPushButton* Nbt_1;
  QPushButton* Nbt_2;
  QPushButton* Nbt_3;
  QPushButton* Nbt_Bidon;
  QTimer* Tmr_Delai;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void setUpButtons(DlgKind kind, int delaySeconds, bool fourthButton);
  int measureTextWidth(const QString& text) const;
  int countWrappedLines(int memoWidth);
  void layOutControls();
  void placeOverOwner(int top, int left);
  void applyFocus(int focusButton);
  bool handleKey(QKeyEvent* key);
  QPushButton* buttonForFocus(int focusButton) const;

  int m_bottomBand = 45;
  int m_lineCount = 0;
  bool m_infoOkCentred = false;
  int m_textHeight = 0;
};

}  // namespace brelune
