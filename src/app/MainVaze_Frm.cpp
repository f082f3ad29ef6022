// The main window: start-up, layout, the option list and its detail panel,
// guards, keys, the delayed save, the tray icon and closing.
#include "MainVaze_Frm.h"

#include "AppIcon.h"
#include "Dlg.h"
#include "MaskMemo.h"
#include "RunChecks.h"
#include "RunCloseGuard.h"
#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/InstallMerge.h"
#include "common/widgets/BlendColor.h"
#include "common/widgets/LiveTexts.h"
#include "common/widgets/WindowTools.h"
#include "i18n/LanguageStartup.h"
#include "i18n/Localizer.h"
#include "i18n/ui/HelpWindow.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QGuiApplication>
#include <QSortFilterProxyModel>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <exception>
#include <functional>

namespace brelune {
namespace {

// Fixed heights in pixels: mask memos and the header's path memos never grow with their text.
constexpr int kMemoHeight = 38;
constexpr int kPathMemoHeight = 34;
// With two frames, the tray icon's blink repeats every 1.4 seconds.
constexpr int kTrayFrameMs = 700;

// Fonts are sized in pixels rather than points, to fit the window's fixed pixel layout.
QFont arialFont(int pixelSize, bool bold = false) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QFont courierFont(int pixelSize) {
  QFont font(QStringLiteral("Courier New"));
  font.setPixelSize(pixelSize);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

// Both the Window and Base roles are set, so frames and text fields alike take the colour;
// autofill makes the widget paint it.
void tint(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// A blend of white and the theme colour chosen by step out of steps, so the panels, menu bar and
// menus differ only in how far they sit along it.
QColor themeTint(int step, int steps) { return BlendColor(Qt::white, ThemeColor, step, steps); }

// The same text as tooltip and status tip, so hovering also shows it in the status bar through the
// StatusTip event.
void setHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setStatusTip(hint);
}

// The texts below are set now and again after each change of language.
template <class Widget>
Widget* liveText(TLiveTexts* texts, Widget* widget, const char* source) {
  // The lambda keeps the raw `source` pointer, so it must be a string that lives as long as the
  // window; tr runs at each refresh and so looks up the current language.
  texts->add([widget, source] { widget->setText(TFrm_MainVaze::tr(source)); });
  return widget;
}

void liveHint(TLiveTexts* texts, QWidget* widget, const char* source) {
  texts->add([widget, source] { setHint(widget, TFrm_MainVaze::tr(source)); });
}

// The menu's own action takes its title as status tip, so hovering the menu bar entry shows it
// too.
void liveTitle(TLiveTexts* texts, QMenu* menu, const char* source) {
  texts->add([menu, source] {
    menu->setTitle(TFrm_MainVaze::tr(source));
    menu->menuAction()->setStatusTip(menu->title());
  });
}

QLabel* wrappedLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setWordWrap(true);
  return label;
}

// A read-only memo of the header: the text can be neither selected nor
// changed, as in a disabled panel, but stays readable.
QPlainTextEdit* headerMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setReadOnly(true);
  memo->setFocusPolicy(Qt::NoFocus);
  memo->setTextInteractionFlags(Qt::NoTextInteraction);
  memo->setAttribute(Qt::WA_TransparentForMouseEvents);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  memo->setFixedHeight(kPathMemoHeight);
  memo->document()->setDocumentMargin(1);
  return memo;
}

// A missing date or duration shows as an empty label.
QString dateText(const std::optional<QDateTime>& value, const QString& format) {
  return value ? value->toString(format) : QString();
}

}  // namespace

TFrm_MainVaze::TFrm_MainVaze(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("Frm_MainVaze"));
  // The help key reads this property to choose the help page.
  setProperty("HelpContext", 95000);
  InstallHelpKey();
  setWindowTitle(QStringLiteral("Brelune"));
  // No maximise button: the window has a fixed size.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  // FormCanResize: every size change is refused.
  setFixedSize(kWidth, kHeight);
  // Centred on the available area of the primary screen; with no screen it stays where Qt put it.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - QPoint(kWidth / 2, kHeight / 2));
  setFont(arialFont(13));
  setContextMenuPolicy(Qt::NoContextMenu);
  setWindowIcon(AppIcon(0));

  // The view never sees the table directly: DS_S sorts it case-insensitively and locale-aware, and
  // dynamic sorting moves a renamed row to its new place.
  Memd_S = new TOptionTable(this);
  DS_S = new QSortFilterProxyModel(this);
  DS_S->setSourceModel(Memd_S);
  DS_S->setSortCaseSensitivity(Qt::CaseInsensitive);
  DS_S->setSortLocaleAware(true);
  DS_S->setDynamicSortFilter(true);

  // Single-shot delayed save: each change restarts it, so the list is saved kDelayedSaveMs after
  // the last change only.
  Tmr_S = new QTimer(this);
  Tmr_S->setInterval(kDelayedSaveMs);
  Tmr_S->setSingleShot(true);
  // Through runGuarded an exception in the save shows a message box instead of leaving the event
  // loop.
  connect(Tmr_S, &QTimer::timeout, this, [this] { runGuarded([this] { Tmr_STimer(); }); });
  Tmr_Hint = new QTimer(this);
  Tmr_Hint->setInterval(kBalloonMs);
  connect(Tmr_Hint, &QTimer::timeout, this, [this] { Tmr_HintTimer(); });

  // Must exist before the build functions, which register their texts in it.
  m_texts = new TLiveTexts(this);
  buildMenus();
  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->setContentsMargins(2, 2, 2, 0);
  columns->setSpacing(4);
  // Creates Dbg_S, so it comes before the layout adds it.
  buildListPanel(central);
  columns->addWidget(Dbg_S);
  auto* right = new QVBoxLayout;
  right->setSpacing(2);
  right->addWidget(buildDetailPanel(central), 1);
  right->addWidget(buildBottomBar(central));
  columns->addLayout(right, 1);
  setCentralWidget(central);

  fcStatusBar1 = new QLabel(statusBar());
  fcStatusBar1->setObjectName(QStringLiteral("fcStatusBar1"));
  fcStatusBar1->setFont(arialFont(11));
  QPalette hintPalette = fcStatusBar1->palette();
  hintPalette.setColor(QPalette::WindowText, Qt::red);
  fcStatusBar1->setPalette(hintPalette);
  statusBar()->addWidget(fcStatusBar1, 1);
  statusBar()->setSizeGripEnabled(false);
  // The window's own status tip is the default hint the status label falls back to when a widget's
  // hint is empty.
  m_texts->add([this] {
    setStatusTip(
        tr("( F5 ) Lancer la sauvegarde de l'option sélectionnée  ( INS ) Creér une "
           "nouvelle option de sauvegarde"));
    fcStatusBar1Panels0DrawText(QString());
  });

  buildTrayIcon();
  // Needs the panels and menus built above.
  Skn_MainAfterSkinForm();

  // Model signals keep the list's selection and the detail panel in step with the table's current
  // record.
  connect(Memd_S, &TMemTable::currentChanged, this, [this] { selectCurrentInList(); });
  connect(Memd_S, &TMemTable::currentValuesChanged, this, [this] { showCurrentOption(); });

  // Key preview: the window sees every key before its controls.
  qApp->installEventFilter(this);
  DlgSetMainForm(this);
  // Runs last, once every widget it touches exists.
  FormCreate();
}

// The filter goes first so the application no longer calls into this window; the dialogs' main
// form is cleared only if it is still this window.
TFrm_MainVaze::~TFrm_MainVaze() {
  qApp->removeEventFilter(this);
  if (DlgMainForm() == this) DlgSetMainForm(nullptr);
}

void TFrm_MainVaze::FormCreate() {
  // Busy stays true during start-up, so handlers that test it ignore the widget changes made here.
  Busy = true;
  OpenProgramFolders();
  const bool installMerged = MergeInstallFolder();

  // The language comes before anything is shown; English is offered only
  // when both language files are there.
  Chp_Eng->setEnabled(StartLanguage(installMerged));
  const bool english = CurrentLang == QStringLiteral("ENG");
  Chp_Eng->setChecked(english);
  Chp_French->setChecked(!english);

  // Prepares the table before loadList fills it.
  Memd_S->Memd_SBeforeOpen();
  // A file that cannot be read leaves the list empty; a bad line never
  // stops the load.
  Memd_S->loadList();

  Dlg_Running = false;
  ScanRunning = false;
  Pan_Tempo->hide();
  InTray = false;
  Dxb_AutoMini->setChecked(
      ReadIniBool(QStringLiteral("BRELUNE"), QStringLiteral("AUTOMINISOVE"), false));

  Busy = false;
  // Tag 1 lets the handlers act; it is set only now, after the list is loaded, and closeEvent sets
  // it back to 0.
  Tag = 1;
  // The first record becomes current when there is one; selectCurrentInList maps it to its sorted
  // row in the view.
  if (Memd_S->recordCount() > 0) Memd_S->first();
  selectCurrentInList();
  showCurrentOption();
  UpdateCommands();
}

void TFrm_MainVaze::buildMenus() {
  Dxb_Ges = menuBar()->addMenu(QString());
  liveTitle(m_texts, Dxb_Ges, QT_TR_NOOP("Gestion des sauvegardes"));
  Dxb_Ges->setObjectName(QStringLiteral("Dxb_Ges"));
  Dxb_Conf = menuBar()->addMenu(QString());
  liveTitle(m_texts, Dxb_Conf, QT_TR_NOOP("Configuration"));
  Dxb_Conf->setObjectName(QStringLiteral("Dxb_Conf"));

  // Makes one action: its text and status tip follow the language, and its trigger calls the given
  // member through runGuarded.
  const auto item = [this](QMenu* menu, const char* name, const char* caption,
                           void (TFrm_MainVaze::*handler)(), bool checkable = false) {
    QAction* action = menu->addAction(QString());
    action->setObjectName(QLatin1String(name));
    m_texts->add([action, caption] {
      action->setText(tr(caption));
      action->setStatusTip(action->text());
    });
    action->setCheckable(checkable);
    connect(action, &QAction::triggered, this,
            [this, handler] { runGuarded([this, handler] { (this->*handler)(); }); });
    return action;
  };

  Dxb_New = item(Dxb_Ges, "Dxb_New", QT_TR_NOOP("Créer une nouvelle option de sauvegarde ( INS )"),
                 &TFrm_MainVaze::Dxb_NewClick);
  Dxb_Ges->addSeparator();
  Nbt_Save =
      item(Dxb_Ges, "Nbt_Save",
           QT_TR_NOOP("Lancer la sauvegarde sélectionnée ( F5 ou Double clic sur une option de la "
                      "liste )"),
           &TFrm_MainVaze::Nbt_SaveClick);
  Dxb_ChangeDest =
      item(Dxb_Ges, "Dxb_ChangeDest",
           QT_TR_NOOP("Changer la destination de l'option de sauvegarde sélectionnée ( F2 )"),
           &TFrm_MainVaze::Dxb_ChangeDestClick);
  Dxb_Ges->addSeparator();
  Dxb_gesHisto = item(Dxb_Ges, "Dxb_gesHisto",
                      QT_TR_NOOP("Historique des sauvegardes de l'option sélectionnée"),
                      &TFrm_MainVaze::Dxb_gesHistoClick);
  Dxb_Histo = item(Dxb_Ges, "Dxb_Histo",
                   QT_TR_NOOP("Restaurer une sauvegarde de l'option sélectionnée ( F9 )"),
                   &TFrm_MainVaze::Dxb_HistoClick);
  Dxb_Ges->addSeparator();
  DXb_Del = item(Dxb_Ges, "DXb_Del",
                 QT_TR_NOOP("Supprimer l'option de sauvegarde séléctionnée ( Suppr )"),
                 &TFrm_MainVaze::DXb_DelClick);

  Dxb_Lang = Dxb_Conf->addMenu(QString());
  Dxb_Lang->setObjectName(QStringLiteral("Dxb_Lang"));
  liveTitle(m_texts, Dxb_Lang, QT_TR_NOOP("Langue du programme"));
  Chp_French =
      item(Dxb_Lang, "Chp_French", QT_TR_NOOP("Français"), &TFrm_MainVaze::Chp_FrenchClick, true);
  Chp_Eng = item(Dxb_Lang, "Chp_Eng", QT_TR_NOOP("Anglais"), &TFrm_MainVaze::Chp_EngClick, true);
  Dxb_Conf->addSeparator();
  Dxb_Help = item(Dxb_Conf, "Dxb_Help", QT_TR_NOOP("Prise en main du programme"),
                  &TFrm_MainVaze::Dxb_HelpClick);
  Dxb_Conf->addSeparator();
  Dxb_ConfVaze = item(Dxb_Conf, "Dxb_ConfVaze",
                      QT_TR_NOOP("Demander confirmation avant de lancer une sauvegarde"),
                      &TFrm_MainVaze::Dxb_ConfVazeClick, true);
  Dxb_DerConf = item(Dxb_Conf, "Dxb_DerConf",
                     QT_TR_NOOP("Afficher le message préventif avant toute restauration"),
                     &TFrm_MainVaze::Dxb_DerConfClick, true);
  Dxb_VerifySave = item(Dxb_Conf, "Dxb_VerifySave",
                        QT_TR_NOOP("Vérifier chaque sauvegarde après sa création"),
                        &TFrm_MainVaze::Dxb_VerifySaveClick, true);
  Dxb_Conf->addSeparator();
  Dxb_AutoMini =
      item(Dxb_Conf, "Dxb_AutoMini",
           QT_TR_NOOP("Réduire l'écran au démarrage d'une sauvegarde ou d'un restauration"),
           &TFrm_MainVaze::Dxb_AutoMiniClick, true);
  Dxb_Rak = item(Dxb_Conf, "Dxb_Rak", QT_TR_NOOP("Afficher le raccourci de Brelune sur le bureau"),
                 &TFrm_MainVaze::Dxb_RakClick, true);

  for (QMenu* menu : {Dxb_Ges, Dxb_Conf}) {
    // Each time either menu opens, its check marks are read again from the settings.
    connect(menu, &QMenu::aboutToShow, this, [this] { runGuarded([this] { Dxb_GesPopup(); }); });
    // The check items keep their menu open when clicked.
    menu->installEventFilter(this);
  }
}

void TFrm_MainVaze::buildListPanel(QWidget* parent) {
  Dbg_S = new QTreeView(parent);
  Dbg_S->setObjectName(QStringLiteral("Dbg_S"));
  Dbg_S->setFixedWidth(kListWidth);
  Dbg_S->setModel(DS_S);
  Dbg_S->setRootIsDecorated(false);
  Dbg_S->setItemsExpandable(false);
  Dbg_S->setUniformRowHeights(true);
  Dbg_S->setSelectionBehavior(QAbstractItemView::SelectRows);
  Dbg_S->setSelectionMode(QAbstractItemView::SingleSelection);
  Dbg_S->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Dbg_S->setAllColumnsShowFocus(true);
  Dbg_S->setMouseTracking(true);
  Dbg_S->setContextMenuPolicy(Qt::NoContextMenu);
  // Every column but Nom is hidden; the other fields show in the detail panel.
  for (int column = 0; column < Memd_S->columnCount(); ++column)
    Dbg_S->setColumnHidden(column, column != TOptionTable::Nom);
  m_texts->add([this] {
    Memd_S->setHeaderData(TOptionTable::Nom, Qt::Horizontal, tr(" Sauvegardes configurées"));
  });
  Dbg_S->header()->setSectionsClickable(false);
  Dbg_S->header()->setStretchLastSection(true);
  Dbg_S->setSortingEnabled(false);
  // Sorting is set on the proxy, and the header is not clickable, so the list stays in ascending
  // name order.
  DS_S->sort(TOptionTable::Nom, Qt::AscendingOrder);
  liveHint(m_texts, Dbg_S,
           QT_TR_NOOP("( F5 ou Double clic ) Pour lancer la sauvegarde de l'option sélectionnée"));

  connect(Dbg_S->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this] { runGuarded([this] { Dbg_SChangeNodeEx(); }); });
  connect(Dbg_S, &QTreeView::doubleClicked, this,
          [this](const QModelIndex& index) { runGuarded([this, index] { Dbg_SDblClick(index); }); });
}

QWidget* TFrm_MainVaze::buildDetailPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(3);

  Pan_Top = new QFrame(panel);
  Pan_Top->setObjectName(QStringLiteral("Pan_Top"));
  Pan_Top->setFrameShape(QFrame::StyledPanel);
  liveHint(m_texts, Pan_Top,
           QT_TR_NOOP("Entête de l'option de sauvegarde sélectionnées ( non modifiable )"));
  auto* header = new QGridLayout(Pan_Top);
  header->setContentsMargins(6, 4, 6, 4);
  header->setHorizontalSpacing(4);
  header->setVerticalSpacing(2);
  header->addWidget(liveText(m_texts, new QLabel(Pan_Top), QT_TR_NOOP("Nom : ")), 0, 0);
  Lab_Nom = new QLabel(Pan_Top);
  Lab_Nom->setObjectName(QStringLiteral("Lab_Nom"));
  Lab_Nom->setFont(arialFont(13, true));
  QPalette red = Lab_Nom->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  Lab_Nom->setPalette(red);
  header->addWidget(Lab_Nom, 0, 1, 1, 3);
  header->addWidget(liveText(m_texts, new QLabel(Pan_Top), QT_TR_NOOP("Dernière sauvegarde le :")),
                    1, 0);
  Lab_Date = new QLabel(Pan_Top);
  Lab_Date->setObjectName(QStringLiteral("Lab_Date"));
  header->addWidget(Lab_Date, 1, 1);
  header->addWidget(liveText(m_texts, new QLabel(Pan_Top), QT_TR_NOOP("Durée :")), 1, 2,
                    Qt::AlignRight);
  Lab_Dure = new QLabel(Pan_Top);
  Lab_Dure->setObjectName(QStringLiteral("Lab_Dure"));
  header->addWidget(Lab_Dure, 1, 3);
  header->addWidget(liveText(m_texts, new QLabel(Pan_Top), QT_TR_NOOP("Dossier à sauvegarder : ")),
                    2, 0, Qt::AlignTop);
  Chp_Dir = headerMemo(Pan_Top);
  Chp_Dir->setObjectName(QStringLiteral("Chp_Dir"));
  header->addWidget(Chp_Dir, 2, 1, 1, 3);
  header->addWidget(
      liveText(m_texts, new QLabel(Pan_Top), QT_TR_NOOP("Destination de la sauvegarde : ")), 3, 0,
      Qt::AlignTop);
  Chp_Dest = headerMemo(Pan_Top);
  Chp_Dest->setObjectName(QStringLiteral("Chp_Dest"));
  header->addWidget(Chp_Dest, 3, 1, 1, 3);
  header->setColumnStretch(1, 1);
  column->addWidget(Pan_Top);

  auto* typeRow = new QHBoxLayout;
  // The ids 0 and 1 are the values of the option's Type: showCurrentOption checks a button by them
  // and Chp_TypeChange stores checkedId.
  Chp_Type = new QButtonGroup(panel);
  Chp_TypeCopy =
      liveText(m_texts, new QRadioButton(panel), QT_TR_NOOP("Sauvegarde par simple copie"));
  Chp_TypeCopy->setObjectName(QStringLiteral("Chp_TypeCopy"));
  Chp_TypeZip =
      liveText(m_texts, new QRadioButton(panel), QT_TR_NOOP("Sauvegarde dans un fichier Zip"));
  Chp_TypeZip->setObjectName(QStringLiteral("Chp_TypeZip"));
  Chp_Type->addButton(Chp_TypeCopy, 0);
  Chp_Type->addButton(Chp_TypeZip, 1);
  typeRow->addWidget(Chp_TypeCopy);
  typeRow->addWidget(Chp_TypeZip);
  typeRow->addStretch(1);
  column->addLayout(typeRow);
  connect(Chp_Type, &QButtonGroup::idClicked, this,
          [this] { runGuarded([this] { Chp_TypeChange(); }); });

  auto* checkRow = new QHBoxLayout;
  Chp_SousDos = liveText(m_texts, new QCheckBox(panel), QT_TR_NOOP("Inclure les sous-dossiers"));
  Chp_SousDos->setObjectName(QStringLiteral("Chp_SousDos"));
  liveHint(
      m_texts, Chp_SousDos,
      QT_TR_NOOP("Cocher pour que la sauvegarde enregistre aussi les fichiers des sous-dossiers"));
  Chp_Version = liveText(m_texts, new QCheckBox(panel), QT_TR_NOOP("Sauvegarde versionnée"));
  Chp_Version->setObjectName(QStringLiteral("Chp_Version"));
  checkRow->addWidget(Chp_SousDos);
  checkRow->addWidget(Chp_Version);
  checkRow->addStretch(1);
  column->addLayout(checkRow);
  // Each box writes its own field only: a value the box cannot show (a
  // hand-edited Version of 2) stays as it is when the other box is clicked.
  const std::pair<QCheckBox*, int> boxFields[] = {{Chp_SousDos, TOptionTable::SousDos},
                                                  {Chp_Version, TOptionTable::Version}};
  for (const auto& [box, field] : boxFields) {
    connect(box, &QCheckBox::clicked, this, [this, box, field] {
      runGuarded([this, box, field] { Chp_CheckBoxClick(box, field); });
    });
  }

  column->addWidget(liveText(
      m_texts, wrappedLabel(panel),
      QT_TR_NOOP("Sauvegarde versionnée : un nouveau dossier ( ou fichier zip ) est créé à chaque "
                 "sauvegarde. Le N° d'indice est automatiquement défini par le programme")));

  column->addWidget(
      liveText(m_texts, new QLabel(panel),
               QT_TR_NOOP("Fichiers à exclure ( masques séparés par un point virgule )")));
  Chp_Exclu = new TMaskMemo(panel);
  Chp_Exclu->setObjectName(QStringLiteral("Chp_Exclu"));
  Chp_Exclu->setFont(courierFont(13));
  Chp_Exclu->setFixedHeight(kMemoHeight);
  liveHint(m_texts, Chp_Exclu,
           QT_TR_NOOP(
               "Les fichiers correspondants à l'un des masques définis ne seront pas sauvegardés"));
  column->addWidget(Chp_Exclu);

  Pan_Que = new QFrame(panel);
  Pan_Que->setObjectName(QStringLiteral("Pan_Que"));
  auto* que = new QVBoxLayout(Pan_Que);
  que->setContentsMargins(6, 3, 6, 3);
  que->setSpacing(2);
  auto* queTitle =
      liveText(m_texts, new QLabel(Pan_Que),
               QT_TR_NOOP("Ne sauver que les fichiers ( tous les fichiers par défaut )"));
  queTitle->setFont(arialFont(13, true));
  que->addWidget(queTitle);
  que->addWidget(
      liveText(m_texts, new QLabel(Pan_Que),
               QT_TR_NOOP("A ne définir que pour des sauvegardes partielles ou ciblées...")));
  Chp_Que = new TMaskMemo(Pan_Que);
  Chp_Que->setObjectName(QStringLiteral("Chp_Que"));
  Chp_Que->setFont(courierFont(13));
  Chp_Que->setFixedHeight(kMemoHeight);
  liveHint(m_texts, Chp_Que,
           QT_TR_NOOP(
               "Seuls les fichiers correspondants à l'un des masques définies seront sauvegardés"));
  que->addWidget(Chp_Que);
  auto* help = new QLabel(Pan_Que);
  help->setObjectName(QStringLiteral("Lab_MaskHelp"));
  help->setWordWrap(true);
  help->setTextFormat(Qt::RichText);
  // Rich text collapses runs of blanks: keep the texts' double spaces.
  const auto html = [](const QString& text) {
    // Example: "a  b" becomes "a &nbsp;b", so the two blanks still show.
    return text.toHtmlEscaped().replace(QStringLiteral("  "), QStringLiteral(" &nbsp;"));
  };
  m_texts->add([help, html] {
    help->setText(
        html(tr("Pour définir les masques utilisez les caractères de substitution  (  * et ? )")) +
        QStringLiteral("<br>") +
        html(
            tr("Les masques sont indépendants de la casse mais attention à ne pas créer de conflit "
               "entre les fichiers à sauver et ceux à exclure ( prioritaire )")) +
        QStringLiteral("<br>") + html(tr("Exemple de masque :")) +
        QStringLiteral(" <span style=\"font-family:'Courier New'\">*.tmp;c*.*.*;?p*.*</span>"));
  });
  que->addWidget(help);
  column->addWidget(Pan_Que);
  column->addStretch(1);

  // Each edit writes the memo's text into its field; the list is saved when focus leaves either
  // memo.
  connect(Chp_Exclu, &TMaskMemo::edited, this, [this] { maskEdited(Chp_Exclu, TOptionTable::Exclus); });
  connect(Chp_Que, &TMaskMemo::edited, this, [this] { maskEdited(Chp_Que, TOptionTable::Inclus); });
  for (TMaskMemo* memo : {Chp_Exclu, Chp_Que})
    connect(memo, &TMaskMemo::focusLeft, this, [this] { runGuarded([this] { Chp_QueExit(); }); });
  return panel;
}

QWidget* TFrm_MainVaze::buildBottomBar(QWidget* parent) {
  auto* bar = new QWidget(parent);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 2, 0, 2);
  Nbt_Save2 =
      liveText(m_texts, new QPushButton(bar), QT_TR_NOOP("Lancer la sauvegarde sélectionnée"));
  Nbt_Save2->setObjectName(QStringLiteral("Nbt_Save2"));
  // Click focus only: Tab never stops on the button.
  Nbt_Save2->setFocusPolicy(Qt::ClickFocus);
  liveHint(m_texts, Nbt_Save2,
           QT_TR_NOOP("Lancer la sauvegarde sélectionnée ( F5 ou Double clic sur une option de "
                      "la liste )"));
  connect(Nbt_Save2, &QPushButton::clicked, this, [this] { runGuarded([this] { Nbt_SaveClick(); }); });
  row->addWidget(Nbt_Save2);

  Pan_Tempo = new QFrame(bar);
  Pan_Tempo->setObjectName(QStringLiteral("Pan_Tempo"));
  auto* tempo = new QHBoxLayout(Pan_Tempo);
  tempo->setContentsMargins(0, 0, 0, 0);
  tempo->addWidget(liveText(m_texts, new QLabel(Pan_Tempo), QT_TR_NOOP("Durée : ")));
  // Starts at zero; the run updates both labels through the host.
  Lab_Ekoul = new QLabel(QStringLiteral("00:00:00"), Pan_Tempo);
  Lab_Ekoul->setObjectName(QStringLiteral("Lab_Ekoul"));
  tempo->addWidget(Lab_Ekoul);
  tempo->addSpacing(12);
  tempo->addWidget(liveText(m_texts, new QLabel(Pan_Tempo), QT_TR_NOOP("Estimée à : ")));
  Lab_Estim = new QLabel(QStringLiteral("00:00:00"), Pan_Tempo);
  Lab_Estim->setObjectName(QStringLiteral("Lab_Estim"));
  tempo->addWidget(Lab_Estim);
  row->addWidget(Pan_Tempo);
  row->addStretch(1);

  Nbt_Exit = liveText(m_texts, new QPushButton(bar), QT_TR_NOOP("Quitter"));
  Nbt_Exit->setObjectName(QStringLiteral("Nbt_Exit"));
  liveHint(m_texts, Nbt_Exit, QT_TR_NOOP("Quitter le programme de sauvegarde ( ESC )"));
  // Quitting goes through closeEvent, like the close button and Esc.
  connect(Nbt_Exit, &QPushButton::clicked, this, &QWidget::close);
  row->addWidget(Nbt_Exit);
  return bar;
}

void TFrm_MainVaze::buildTrayIcon() {
  // Without a notification area the window only minimises.
  if (!QSystemTrayIcon::isSystemTrayAvailable()) return;
  Tray_1 = new QSystemTrayIcon(AppIcon(0), this);
  Tray_1->setObjectName(QStringLiteral("Tray_1"));
  m_texts->add(
      [this] { Tray_1->setToolTip(tr("Clic sur l'icône pour Afficher / Réduire le programme")); });
  connect(Tray_1, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason why) {
    if (why == QSystemTrayIcon::Trigger) Tray_1LButtonDown();
  });
  m_trayAnimation = new QTimer(this);
  m_trayAnimation->setInterval(kTrayFrameMs);
  connect(m_trayAnimation, &QTimer::timeout, this, [this] {
    // Frames cycle 0, 1, 0, 1 with AppIconFrameCount at 2.
    m_trayFrame = (m_trayFrame + 1) % AppIconFrameCount;
    Tray_1->setIcon(AppIcon(m_trayFrame));
  });
  m_trayAnimation->start();
  Tray_1->show();
}

void TFrm_MainVaze::Skn_MainAfterSkinForm() {
  tint(Pan_Top, themeTint(4, 8));
  const QColor que = themeTint(6, 10);
  // The object-name selector keeps the background and border on Pan_Que itself, not on its
  // children.
  Pan_Que->setStyleSheet(
      QStringLiteral("#Pan_Que { background: %1; border: 1px solid %1; }").arg(que.name()));
  tint(Chp_Que, que);
  menuBar()->setStyleSheet(QStringLiteral("QMenuBar { background: %1; }").arg(themeTint(8, 10).name()));
  const QString menuStyle = QStringLiteral("QMenu { background: %1; }").arg(themeTint(4, 10).name());
  for (QMenu* menu : {Dxb_Ges, Dxb_Conf, Dxb_Lang}) menu->setStyleSheet(menuStyle);
}

// Checks, lets pending events run, then checks again: an event handled in between may have set
// Busy or changed Tag, and then the command must not start.
bool TFrm_MainVaze::commandAllowed() {
  if (Busy || Tag != 1) return false;
  QCoreApplication::processEvents();
  return !Busy && Tag == 1;
}

void TFrm_MainVaze::runGuarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& error) {
    // The exception's text is taken as local 8-bit; any other thrown value shows a generic
    // message.
    QMessageBox::critical(this, QStringLiteral("Brelune"), QString::fromLocal8Bit(error.what()));
  } catch (...) {
    QMessageBox::critical(this, QStringLiteral("Brelune"), tr("Erreur inattendue"));
  }
}

// Selected only when the list has records, the view has a current row, and that row maps to the
// table's current row: view row 2 mapped to table row 5 counts only while the current row is 5.
bool TFrm_MainVaze::IsOptionSelected() const {
  if (Memd_S->recordCount() == 0) return false;
  const QModelIndex focused = Dbg_S->currentIndex();
  if (!focused.isValid()) return false;
  return DS_S->mapToSource(focused).row() == Memd_S->currentRow();
}

void TFrm_MainVaze::UpdateCommands() {
  // Nothing is changed while busy or once the window has closed (Tag 0).
  if (Busy || Tag == 0) return;
  const bool selected = IsOptionSelected();
  for (QAction* command : {DXb_Del, Dxb_ChangeDest, Nbt_Save, Dxb_Histo, Dxb_gesHisto})
    command->setEnabled(selected);
  Nbt_Save2->setVisible(selected);
  // Editing is allowed only with a selected option, as the detail controls below.
  Memd_S->setAutoEdit(selected);
  for (QWidget* control : std::initializer_list<QWidget*>{Chp_TypeCopy, Chp_TypeZip, Chp_SousDos,
                                                          Chp_Version, Chp_Exclu, Chp_Que})
    control->setEnabled(selected);
  // The time panel is hidden at every update; the run shows it again through the host.
  Pan_Tempo->hide();
}

void TFrm_MainVaze::PostAndSave() {
  Memd_S->PostAndSave();
  UpdateCommands();
}

void TFrm_MainVaze::Tmr_STimer() {
  Tmr_S->stop();
  // A pending edit is posted before saving, so the file gets what is on screen.
  if (Memd_S->hasPendingEdit()) Memd_S->post();
  Memd_S->saveList();
  UpdateCommands();
}

void TFrm_MainVaze::selectCurrentInList() {
  const int row = Memd_S->currentRow();
  const QModelIndex wanted =
      row < 0 ? QModelIndex() : DS_S->mapFromSource(Memd_S->index(row, TOptionTable::Nom));
  // Set only when it differs, so the view is not told to move to the row it already has.
  if (Dbg_S->currentIndex() != wanted) {
    Dbg_S->selectionModel()->setCurrentIndex(
        wanted, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  }
  if (wanted.isValid()) Dbg_S->scrollTo(wanted);
  showCurrentOption();
}

void TFrm_MainVaze::showCurrentOption() {
  // Busy is saved and restored rather than reset, so a call made while already busy stays busy
  // afterwards; meanwhile the handlers ignore the controls being filled.
  const bool wasBusy = Busy;
  Busy = true;
  // A record being inserted counts as an option even with no current row.
  const bool any = Memd_S->currentRow() >= 0 || Memd_S->state() == TMemTable::State::Insert;
  const TBackupOption option = any ? Memd_S->currentOption() : TBackupOption();
  Lab_Nom->setText(option.Nom);
  Lab_Date->setText(dateText(option.Date, QStringLiteral("dd/MM/yyyy  HH:mm")));
  Lab_Dure->setText(dateText(option.Dure, QStringLiteral("HH:mm:ss")));
  Chp_Dir->setPlainText(option.Dir);
  Chp_Dest->setPlainText(option.Dest);
  // An exclusive group cannot have both buttons unchecked; it is relaxed so no option shows both
  // clear.
  Chp_Type->setExclusive(false);
  Chp_TypeCopy->setChecked(any && option.Type == 0);
  Chp_TypeZip->setChecked(any && option.Type == 1);
  Chp_Type->setExclusive(true);
  // Only 1 checks a box; any other stored value shows it unchecked and is left as it is.
  Chp_SousDos->setChecked(option.SousDos == 1);
  Chp_Version->setChecked(option.Version == 1);
  Chp_Exclu->setTextQuietly(option.Exclus);
  Chp_Que->setTextQuietly(option.Inclus);
  Busy = wasBusy;
}

void TFrm_MainVaze::Dbg_SChangeNodeEx() {
  const QModelIndex focused = Dbg_S->currentIndex();
  // The focused row is the current record, whoever moved it.
  if (focused.isValid()) Memd_S->setCurrentRow(DS_S->mapToSource(focused).row());
  UpdateCommands();
}

void TFrm_MainVaze::DeleteFocusedOption() {
  const QModelIndex focused = Dbg_S->currentIndex();
  if (!focused.isValid()) return;
  const int listRow = focused.row();
  // The neighbour is the next list row, or the previous one for the last row: deleting row 4 of 5
  // picks row 3; deleting the only row gives -1 and no neighbour.
  const int neighbourRow = listRow + 1 < DS_S->rowCount() ? listRow + 1 : listRow - 1;
  // Taken as a record id before the delete, since the rows shift after it; id 0 stands for no
  // neighbour.
  const int neighbourRecId =
      neighbourRow < 0
          ? 0
          : Memd_S->recId(DS_S->mapToSource(DS_S->index(neighbourRow, TOptionTable::Nom)).row());
  Memd_S->setCurrentRow(DS_S->mapToSource(focused).row());
  Memd_S->deleteCurrent();
  if (neighbourRecId != 0) Memd_S->setCurrentRow(Memd_S->rowOfRecId(neighbourRecId));
  selectCurrentInList();
  UpdateCommands();
}

void TFrm_MainVaze::Dbg_SDblClick(const QModelIndex& index) {
  if (!index.isValid()) return;
  // A double click starts the backup only when the focused row is the current option and the save
  // command is enabled.
  if (IsOptionSelected() && Nbt_Save->isEnabled()) Nbt_SaveClick();
}

void TFrm_MainVaze::Chp_TypeChange() {
  if (Busy || Tag != 1) return;
  Memd_S->setFieldValue(TOptionTable::Type, Chp_Type->checkedId());
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  // Each click restarts the delayed save, so quick clicks make one save.
  Tmr_S->start();
}

void TFrm_MainVaze::Chp_CheckBoxClick(QCheckBox* box, int field) {
  if (Busy || Tag != 1) return;
  Memd_S->setFieldValue(field, box->isChecked() ? 1 : 0);
  if (QWidget* focused = focusWidget()) focused->clearFocus();
  Tmr_S->start();
}

void TFrm_MainVaze::maskEdited(TMaskMemo* memo, int field) {
  if (Busy || Tag != 1) return;
  // Only the field is set; saving waits for focus to leave the memo.
  Memd_S->setFieldValue(field, memo->text());
}

void TFrm_MainVaze::Chp_QueExit() {
  if (Busy || Tag != 1) return;
  // Focus is dropped only from a mask memo; another control keeps it.
  if (QWidget* focused = focusWidget(); focused == Chp_Que || focused == Chp_Exclu)
    focused->clearFocus();
  PostAndSave();
}

void TFrm_MainVaze::Dxb_GesPopup() {
  if (Busy || Tag != 1) return;
  // A pending edit is saved before the menu shows.
  PostAndSave();
  // Busy while the check marks are refreshed, so their handlers ignore the change.
  Busy = true;
  Dxb_DerConf->setChecked(ReadIniBool(QStringLiteral("CONFIG"), QStringLiteral("RESTORESAVE"), true));
  Dxb_ConfVaze->setChecked(
      ReadIniBool(QStringLiteral("CONFIG"), QStringLiteral("LANCESAUVEGARDE"), true));
  // The desktop shortcut item is checked only if the shortcut file exists.
  Dxb_Rak->setChecked(QFileInfo::exists(DesktopDir + QStringLiteral("Brelune.desktop")));
  Dxb_AutoMini->setChecked(
      ReadIniBool(QStringLiteral("BRELUNE"), QStringLiteral("AUTOMINISOVE"), false));
  Dxb_VerifySave->setChecked(backup::VerifyAfterBackup());
  Busy = false;
}

bool TFrm_MainVaze::FormKeyDown(int key, QObject* target) {
  // Returns true when the key is used and must go no further.
  if (Tag == 0) return false;
  // While a dialog or scan is running only Esc counts: it clears both flags and is used; every
  // other key passes on.
  if (Dlg_Running || ScanRunning) {
    if (key != Qt::Key_Escape) return false;
    Dlg_Running = false;
    ScanRunning = false;
    return true;
  }
  if (Busy) return false;
  // In a mask memo, Delete, Insert and Esc belong to the memo; Esc leaves it,
  // which saves it.
  if (auto* memo = qobject_cast<TMaskMemo*>(target)) {
    if (key == Qt::Key_Escape) {
      memo->clearFocus();
      return true;
    }
    // Delete and Insert go to the memo for text editing instead of deleting or creating an option.
    if (key == Qt::Key_Delete || key == Qt::Key_Insert) return false;
  }
  // Runs the handler through runGuarded only when allowed; a key whose command is disabled goes on
  // to the control.
  const auto runIf = [this](bool allowed, void (TFrm_MainVaze::*handler)()) {
    if (!allowed) return false;
    runGuarded([this, handler] { (this->*handler)(); });
    return true;
  };
  switch (key) {
    case Qt::Key_Escape:
      // Esc closes the window, through closeEvent.
      close();
      return true;
    case Qt::Key_Insert:
      return runIf(Dxb_New->isEnabled(), &TFrm_MainVaze::Dxb_NewClick);
    case Qt::Key_Delete:
      return runIf(IsOptionSelected() && DXb_Del->isEnabled(), &TFrm_MainVaze::DXb_DelClick);
    case Qt::Key_F2:
      return runIf(IsOptionSelected() && Dxb_ChangeDest->isEnabled(),
                   &TFrm_MainVaze::Dxb_ChangeDestClick);
    case Qt::Key_F5:
      return runIf(IsOptionSelected() && Nbt_Save->isEnabled(), &TFrm_MainVaze::Nbt_SaveClick);
    case Qt::Key_F9:
      return runIf(IsOptionSelected() && Dxb_Histo->isEnabled(), &TFrm_MainVaze::Dxb_HistoClick);
    default:
      return false;
  }
}

bool TFrm_MainVaze::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // A key reaches the focused control first, then its parents: the window
    // looks at it on its first receiver. A key that started something goes
    // no further, so no parent sees it a second time; any other key goes on
    // to the control.
    QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only the key's first receiver counts, and only in this window: keys of dialogs and other
    // windows pass untouched.
    if (widget != first || widget->window() != this) return false;
    return FormKeyDown(static_cast<QKeyEvent*>(event)->key(), watched);
  }
  if (event->type() == QEvent::MouseButtonRelease && (watched == Dxb_Conf || watched == Dxb_Ges)) {
    auto* menu = static_cast<QMenu*>(watched);
    QAction* action = menu->actionAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    // A click on an enabled check item triggers it here and is used, so the menu stays open; other
    // items close it as usual.
    if (action && action->isEnabled() && action->isCheckable()) {
      action->trigger();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TFrm_MainVaze::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    // Status tips go to the red label; an empty tip falls back to the window's default hint.
    fcStatusBar1Panels0DrawText(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QMainWindow::event(event);
}

void TFrm_MainVaze::fcStatusBar1Panels0DrawText(const QString& hint) {
  fcStatusBar1->setText(hint.isEmpty() ? statusTip() : hint);
}

void TFrm_MainVaze::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  const auto* change = static_cast<QWindowStateChangeEvent*>(event);
  // Acts only on the change into or out of minimised, not on other state changes.
  if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
    // Hidden from the task bar only when the icon can bring it back.
    if (HideOnMinimize && Tray_1) QTimer::singleShot(0, this, &QWidget::hide);
    Tray_1MinimizeApp();
  } else if (!isMinimized() && (change->oldState() & Qt::WindowMinimized)) {
    Tray_1RestoreApp();
  }
}

void TFrm_MainVaze::Tray_1MinimizeApp() {
  if (Tag != 1) return;
  InTray = true;
  // The balloon is shown only once: m_balloonShown is never cleared. The window stays on top until
  // Tmr_Hint ends after kBalloonMs.
  if (HideOnMinimize && Tray_1 && !m_balloonShown) {
    m_balloonShown = true;
    SetStayOnTop(this, true);
    Tray_1->showMessage(tr("Brelune : Outil de sauvegarde de dossiers"), Tray_1->toolTip(),
                        QSystemTrayIcon::Information, kBalloonMs);
    Tmr_Hint->start();
  }
}

void TFrm_MainVaze::Tmr_HintTimer() {
  Tmr_Hint->stop();
  SetStayOnTop(this, false);
}

void TFrm_MainVaze::Tray_1LButtonDown() {
  // A tray click shows the window when it is in the tray, or minimises it otherwise.
  if (InTray) {
    ActivateFromOtherInstance();
  } else {
    showMinimized();
  }
}

void TFrm_MainVaze::Tray_1RestoreApp() {
  if (Tag != 1) return;
  InTray = false;
}

void TFrm_MainVaze::ActivateFromOtherInstance() {
  // A hidden or minimised window is shown normally before being raised and activated.
  if (isMinimized() || isHidden()) showNormal();
  raise();
  activateWindow();
}

void TFrm_MainVaze::closeEvent(QCloseEvent* event) {
  // A command is running: it asks whether to abandon, and the window closes
  // only once the command has ended.
  if (m_runCloseGuard) {
    event->ignore();
    m_runCloseGuard->closeRequested();
    return;
  }
  // FormCloseQuery: the timers stop; a pending edit is posted and saved
  // first, and so is an edit already posted (by a move to another row) whose
  // delayed save had not come yet, so nothing the user typed is lost.
  Tmr_Hint->stop();
  // Read before stop(), which makes isActive false.
  const bool saveDue = Tmr_S->isActive();
  Tmr_S->stop();
  if (m_trayAnimation) m_trayAnimation->stop();
  // Only once start-up has finished (Tag 1) is there a loaded list to save.
  if (Tag == 1 && (saveDue || Memd_S->hasPendingEdit())) {
    if (Memd_S->hasPendingEdit()) Memd_S->post();
    Memd_S->saveList();
  }
  // FormClose: nothing else is saved.
  Tag = 0;
  Busy = true;
  // Closes any message box still up before the window goes.
  DlgClose(nullptr, 0);
  if (Tray_1) Tray_1->hide();
  event->accept();
}

}  // namespace brelune
