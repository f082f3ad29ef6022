// TFrm_MainVaze: the one main window. It owns the option table and shows it
// (the list sorted by name, the detail panel of the current option), holds
// the guard flags that keep its handlers from running into each other, maps
// the keys to commands, and manages the notification-area icon.
//
// Every command handler starts with the guard (Busy False, Tag 1) and ends
// with UpdateCommands. The handlers of the option commands, the run, the
// history, the restore and the language items live in companion files
// (MainVaze_*.cpp) so each subsystem fills its own.
#pragma once

#include "options/OptionTable.h"

#include <QMainWindow>
#include <QStringList>

#include <functional>

class QAction;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSortFilterProxyModel;
class QSystemTrayIcon;
class QTimer;
class QTreeView;

namespace brelune {

class TLiveTexts;
class TMaskMemo;
class TRunCloseGuard;

class TFrm_MainVaze : public QMainWindow {
  Q_OBJECT

 public:
  // Outer size of the window (without the frame of the window manager).
  static constexpr int kWidth = 716;
  static constexpr int kHeight = 580;
  static constexpr int kListWidth = 236;
  static constexpr int kDelayedSaveMs = 300;
  static constexpr int kBalloonMs = 2500;

  // Runs the whole start-up (FormCreate).
  explicit TFrm_MainVaze(QWidget* parent = nullptr);
  ~TFrm_MainVaze() override;

  // True when the list has rows and its focused row is the current option.
  bool IsOptionSelected() const;
  // Refreshes the enabled state of the option commands.
  void UpdateCommands();
  // Posts a pending edit of the option list and writes the file (errors
  // ignored); then UpdateCommands.
  void PostAndSave();
  // The delayed save: stops Tmr_S, posts a pending edit, writes the file in
  // any case (errors ignored), then UpdateCommands. Commands call it to save
  // at once.
  void Tmr_STimer();
  // Deletes the option of the focused row; the focus moves to the next row
  // of the list, or to the previous one when the deleted row was the last.
  // Nothing is written here (the caller saves).
  void DeleteFocusedOption();
  // Brings the window forward, restored (a second copy of the program asks).
  void ActivateFromOtherInstance();

  // Window state.
  int Tag = 0;
  bool Busy = true;
  bool InTray = false;
  bool ScanRunning = false;
  // The icon's HideOnMinimize: False at start; the backup and restore
  // commands set it False while they run and True when they end.
  bool HideOnMinimize = false;

  // The option list and its controls.
  TOptionTable* Memd_S;
  QSortFilterProxyModel* DS_S;
  QTreeView* Dbg_S;
  QFrame* Pan_Top;
  QLabel* Lab_Nom;
  QLabel* Lab_Date;
  QLabel* Lab_Dure;
  QPlainTextEdit* Chp_Dir;
  QPlainTextEdit* Chp_Dest;
  QButtonGroup* Chp_Type;
  QRadioButton* Chp_TypeCopy;
  QRadioButton* Chp_TypeZip;
  QCheckBox* Chp_SousDos;
  QCheckBox* Chp_Version;
  TMaskMemo* Chp_Exclu;
  QFrame* Pan_Que;
  TMaskMemo* Chp_Que;
  QPushButton* Nbt_Save2;
  QFrame* Pan_Tempo;
  QLabel* Lab_Ekoul;
  QLabel* Lab_Estim;
  QPushButton* Nbt_Exit;
  QLabel* fcStatusBar1;

  // Menus and their items.
  QMenu* Dxb_Ges;
  QMenu* Dxb_Conf;
  QAction* Dxb_New;
  QAction* Nbt_Save;
  QAction* Dxb_ChangeDest;
  QAction* Dxb_gesHisto;
  QAction* Dxb_Histo;
  QAction* DXb_Del;
  QMenu* Dxb_Lang;
  QAction* Chp_French;
  QAction* Chp_Eng;
  QAction* Dxb_Help;
  QAction* Dxb_ConfVaze;
  QAction* Dxb_DerConf;
  QAction* Dxb_VerifySave;
  QAction* Dxb_AutoMini;
  QAction* Dxb_Rak;

  QTimer* Tmr_S;
  QTimer* Tmr_Hint;
  QSystemTrayIcon* Tray_1 = nullptr;

 public slots:
  // The command handlers are virtual so that widget tests can watch which
  // command a key or an item starts.
  // Option commands (new, change destination, delete) and preferences.
  virtual void Dxb_NewClick();
  virtual void Dxb_ChangeDestClick();
  virtual void DXb_DelClick();
  virtual void Dxb_ConfVazeClick();
  virtual void Dxb_AutoMiniClick();
  virtual void Dxb_VerifySaveClick();
  virtual void Dxb_RakClick();
  // Run the selected option.
  virtual void Nbt_SaveClick();
  // History and restore of the selected option, and the restore warning item.
  virtual void Dxb_gesHistoClick();
  virtual void Dxb_HistoClick();
  virtual void Dxb_DerConfClick();
  // Language and help.
  virtual void Chp_FrenchClick();
  virtual void Chp_EngClick();
  virtual void Dxb_HelpClick();

 protected:
  // Guard of every command handler: false while busy or not ready; else
  // pending events are processed and the handler may go on.
  bool commandAllowed();

  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class TRunCloseGuard;

  void buildMenus();
  void buildListPanel(QWidget* parent);
  QWidget* buildDetailPanel(QWidget* parent);
  QWidget* buildBottomBar(QWidget* parent);
  void buildTrayIcon();
  void Skn_MainAfterSkinForm();
  void FormCreate();

  // Runs a handler; an exception it raises is shown in a message box and
  // the window stays usable.
  void runGuarded(const std::function<void()>& handler);
  // Starts a row of the option table (append or edit) and sets its fields
  // through setFields, then posts it with the list's redraw held back and
  // the commands brought up to date afterwards.
  void storeOption(const std::function<void()>& setFields);

  // The keyboard map; true when the key started something.
  bool FormKeyDown(int key, QObject* target);
  void Dbg_SChangeNodeEx();
  void Dbg_SDblClick(const QModelIndex& index);
  void selectCurrentInList();
  void showCurrentOption();
  void Chp_TypeChange();
  void Chp_CheckBoxClick(QCheckBox* box, int field);
  void maskEdited(TMaskMemo* memo, int field);
  void Chp_QueExit();
  void Dxb_GesPopup();
  void Tray_1MinimizeApp();
  void Tray_1RestoreApp();
  void Tray_1LButtonDown();
  void Tmr_HintTimer();
  void fcStatusBar1Panels0DrawText(const QString& hint);

  // The window's texts, set again when the language changes.
  TLiveTexts* m_texts = nullptr;
  // The running command's hold on closing (RunCloseGuard.h); null when idle.
  TRunCloseGuard* m_runCloseGuard = nullptr;
  bool m_balloonShown = false;
  int m_trayFrame = 0;
  QTimer* m_trayAnimation = nullptr;
};

}  // namespace brelune
