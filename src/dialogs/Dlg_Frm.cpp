// The message box form: controls, layout for each kind, keys and clicks.
#include "Dlg_Frm.h"

#include "Dlg.h"
#include "common/widgets/BlendColor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <algorithm>

namespace brelune {
namespace {

// Button geometry in pixels; layOutControls uses it to set the buttons in a row leftwards from the
// bottom-right corner.
constexpr int kButtonWidth = 115;
constexpr int kButtonHeight = 24;
constexpr int kButtonBottomGap = 4;
constexpr int kButtonRightGap = 7;
constexpr int kButtonSpacing = 3;
constexpr int kGaugeWidth = 241;
constexpr int kGaugeHeight = 18;
constexpr int kTextMargin = 8;
// Only this many characters of the text decide the width of the box.
constexpr int kMeasuredChars = 255;
// Text up to this measured width gets a box fitted to it: 400 pixels gives 450. Anything wider
// takes kMaxWidth, so 601 gives 650.
constexpr int kWidestText = 600;
constexpr int kWidthPadding = 50;
// Bottom bands: 45 holds the button row under a question, information or choice; 15 is the margin
// under a wait box's text.
constexpr int kQuestionBand = 45;
constexpr int kWaitBand = 15;
// A box centred this close to the top or left of the screen is centred on
// the main form instead.
constexpr int kMinCentredOffset = 80;

// $006F0000: dark blue message text; 213: dark red; $00400040: button captions.
const QColor kMessageText = ColorFromBgr(0x006F0000);
const QColor kDarkRed = ColorFromBgr(213);
const QColor kButtonText = ColorFromBgr(0x00400040);

// A tint blended from white towards the accent colour.
QColor themeTint(int step, int steps) { return BlendColor(Qt::white, ThemeColor, step, steps); }

// Sizes are in pixels, the same unit as the layout constants such as kTextLineHeight.
QFont arialFont(int pixelSize, bool bold) {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

void paintBackground(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The colour goes into all three groups, so text keeps it while the box is inactive or the control
// is disabled.
void setTextColour(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::WindowText, colour);
    palette.setColor(group, QPalette::Text, colour);
    palette.setColor(group, QPalette::ButtonText, colour);
  }
  widget->setPalette(palette);
}

// The face is white; setUpButtons may later recolour a caption, as it does with "Non" in red.
QPushButton* makeButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(QLatin1String(name));
  button->setFont(arialFont(12, true));
  button->resize(kButtonWidth, kButtonHeight);
  QPalette palette = button->palette();
  palette.setColor(QPalette::Button, Qt::white);
  button->setPalette(palette);
  setTextColour(button, kButtonText);
  return button;
}

}  // namespace

// Builds every control once, mostly hidden; setUpButtons, DlgBuild and layOutControls later show,
// wire and place them for each call.
TFrm_Dlg::TFrm_Dlg(QWidget* parent, bool noSystemMenu) : QDialog(parent) {
  setObjectName(QStringLiteral("Frm_Dlg"));
  // Without the system menu and close hints the caption bar keeps only its title, so noSystemMenu
  // leaves no close box.
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (!noSystemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  setWindowFlags(flags);
  setFont(arialFont(12, false));
  setMaximumWidth(kMaxWidth);

  // Background at step 4 of 8 from white to the accent colour; the check-box band, gauge band and
  // footer use step 6, and the footer border uses the full accent.
  const QColor fond = themeTint(4, 8);
  const QColor band = themeTint(6, 8);

  Pan_Fd = new QFrame(this);
  Pan_Fd->setObjectName(QStringLiteral("Pan_Fd"));
  paintBackground(Pan_Fd, fond);

  // Never shown; DlgBuild only borrows its bold font and text to measure the widest line.
  Lab_Mess = new QLabel(Pan_Fd);
  Lab_Mess->setObjectName(QStringLiteral("Lab_Mess"));
  Lab_Mess->setProperty("HelpContext", 1000);
  Lab_Mess->setFont(arialFont(13, true));
  Lab_Mess->hide();

  Pan_Text = new QFrame(Pan_Fd);
  Pan_Text->setObjectName(QStringLiteral("Pan_Text"));
  // The message can be neither selected nor clicked.
  Pan_Text->setAttribute(Qt::WA_TransparentForMouseEvents);
  // Read-only, unfocusable and without scroll bars, so the whole text must fit the height DlgBuild
  // derives from the wrapped line count.
  Chp_Text = new QTextEdit(Pan_Text);
  Chp_Text->setObjectName(QStringLiteral("Chp_Text"));
  Chp_Text->setReadOnly(true);
  Chp_Text->setFrameShape(QFrame::NoFrame);
  Chp_Text->setFocusPolicy(Qt::NoFocus);
  Chp_Text->setTextInteractionFlags(Qt::NoTextInteraction);
  Chp_Text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Chp_Text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Chp_Text->setLineWrapMode(QTextEdit::WidgetWidth);
  Chp_Text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Chp_Text->setFont(arialFont(13, true));
  // A zero margin makes the wrap width in countWrappedLines equal the memo width that
  // layOutControls sets (width minus two kTextMargin).
  Chp_Text->document()->setDocumentMargin(0);
  Chp_Text->viewport()->setAutoFillBackground(false);
  Chp_Text->setStyleSheet(QStringLiteral("QTextEdit { background: transparent; }"));
  setTextColour(Chp_Text, kMessageText);

  Pan_NePlus = new QFrame(Pan_Fd);
  Pan_NePlus->setObjectName(QStringLiteral("Pan_NePlus"));
  paintBackground(Pan_NePlus, band);
  Pan_NePlus->hide();
  Chp_NePlus = new QCheckBox(tr("  Ne plus poser cette question"), Pan_NePlus);
  Chp_NePlus->setObjectName(QStringLiteral("Chp_NePlus"));
  Chp_NePlus->setFont(arialFont(13, true));
  Chp_NePlus->setFocusPolicy(Qt::NoFocus);
  setTextColour(Chp_NePlus, kDarkRed);
  // Its natural size lets layOutControls centre it in its band.
  Chp_NePlus->adjustSize();
  // Ticking the box leaves no control of the box focused (Chp_NePlusClick).
  connect(Chp_NePlus, &QCheckBox::clicked, this, [this] {
    if (QWidget* focused = focusWidget()) focused->clearFocus();
  });

  Pan_GGE = new QFrame(Pan_Fd);
  Pan_GGE->setObjectName(QStringLiteral("Pan_GGE"));
  paintBackground(Pan_GGE, band);
  Pan_GGE->hide();
  // Range 0..100, so the value is read directly as a percentage.
  gge_1 = new QProgressBar(Pan_GGE);
  gge_1->setObjectName(QStringLiteral("gge_1"));
  gge_1->setRange(0, 100);
  gge_1->setValue(0);
  gge_1->setTextVisible(false);
  gge_1->resize(kGaugeWidth, kGaugeHeight);

  // Footer strip spanning the bottom kContinueHeight pixels. Created before the buttons, it lies
  // beneath them. It stays hidden until applyContinueRule or setUpInfoFooter shows it.
  Lab_Continue = new QLabel(tr("Clic ou pressez une touche pour continuer..."), Pan_Fd);
  Lab_Continue->setObjectName(QStringLiteral("Lab_Continue"));
  Lab_Continue->setAlignment(Qt::AlignCenter);
  Lab_Continue->setFont(arialFont(12, true));
  Lab_Continue->setStyleSheet(
      QStringLiteral("QLabel { background: %1; color: %2; border-top: 2px solid %3; }")
          .arg(band.name(), kDarkRed.name(), themeTint(8, 8).name()));
  // Lets eventFilter see mouse presses on the strip, which close an information box.
  Lab_Continue->installEventFilter(this);
  Lab_Continue->hide();

  // Created right to left so that the tab order runs Nbt_3, Nbt_2, Nbt_1, Nbt_0.
  Nbt_3 = makeButton(Pan_Fd, "Nbt_3");
  Nbt_2 = makeButton(Pan_Fd, "Nbt_2");
  Nbt_1 = makeButton(Pan_Fd, "Nbt_1");
  Nbt_0 = makeButton(Pan_Fd, "Nbt_0");
  // Tab moves from left to right through the buttons that are shown.
  setTabOrder(Nbt_3, Nbt_2);
  setTabOrder(Nbt_2, Nbt_1);
  setTabOrder(Nbt_1, Nbt_0);

  // Takes the focus when no visible button should react to Enter or Space.
  Nbt_Bidon = new QPushButton(Pan_Fd);
  Nbt_Bidon->setObjectName(QStringLiteral("Nbt_Bidon"));
  Nbt_Bidon->setFocusPolicy(Qt::ClickFocus);
  // Placed far above the visible area so it is never seen; ClickFocus keeps Tab from reaching it.
  Nbt_Bidon->setGeometry(0, -500, kButtonWidth, kButtonHeight);

  // Single-shot: one timeout rejects the box, closing an information box after its delay.
  Tmr_Delai = new QTimer(this);
  Tmr_Delai->setObjectName(QStringLiteral("Tmr_Delai"));
  Tmr_Delai->setSingleShot(true);
  connect(Tmr_Delai, &QTimer::timeout, this, [this] {
    Tmr_Delai->stop();
    reject();
  });

  // Key preview: the box sees every key before the focused control.
  qApp->installEventFilter(this);
}

TFrm_Dlg::~TFrm_Dlg() = default;

// Hides all four buttons and cuts their signals to this box first, so a box set up for another
// kind keeps no old handler. It then shows and wires the buttons of this kind and sets
// m_bottomBand, which DlgBuild uses for the height.
void TFrm_Dlg::setUpButtons(DlgKind kind, int delaySeconds, bool fourthButton) {
  for (QPushButton* button : {Nbt_0, Nbt_1, Nbt_2, Nbt_3}) {
    button->hide();
    button->disconnect(this);
  }
  switch (kind) {
    case DlgKind::dkQuestion:
      Nbt_1->setText(tr("Oui"));
      Nbt_1->show();
      connect(Nbt_1, &QPushButton::clicked, this, &QDialog::accept);
      Nbt_0->setText(tr("Non"));
      setTextColour(Nbt_0, Qt::red);
      Nbt_0->show();
      connect(Nbt_0, &QPushButton::clicked, this, &QDialog::reject);
      m_bottomBand = kQuestionBand;
      break;
    case DlgKind::dkInfo:
      Nbt_0->setText(tr("Ok"));
      Nbt_0->show();
      connect(Nbt_0, &QPushButton::clicked, this, &QDialog::reject);
      // This caption stays unless the caller gives one, since DlgBuild has fallback captions only
      // for question, choice, wait and progress boxes.
      setWindowTitle(tr("Une touche pour continuer..."));
      // -1 keeps the Ok button and waits; any other value is loaded into the timer, which starts
      // only when the value is positive.
      if (delaySeconds != -1) {
        Tmr_Delai->setInterval(delaySeconds * 1000);
        // A delay of 0 never closes the box by itself.
        if (delaySeconds > 0) Tmr_Delai->start();
      }
      m_bottomBand = kQuestionBand;
      break;
    case DlgKind::dkChoice: {
      const std::pair<QPushButton*, int> choices[] = {{Nbt_1, 1}, {Nbt_2, 2}, {Nbt_3, 3}};
      // Buttons 1..3 store their number in Choice and accept. Nbt_0 rejects and leaves Choice at
      // 0. Clicking Nbt_2 gives Choice 2.
      for (auto [button, value] : choices) {
        connect(button, &QPushButton::clicked, this, [this, value = value] {
          Choice = value;
          accept();
        });
      }
      Nbt_1->show();
      Nbt_2->show();
      // Nbt_3 shows only with fourthButton; its caption is not set here.
      Nbt_3->setVisible(fourthButton);
      Nbt_0->setText(tr("Abandonner"));
      Nbt_0->show();
      connect(Nbt_0, &QPushButton::clicked, this, &QDialog::reject);
      m_bottomBand = kQuestionBand;
      break;
    }
    case DlgKind::dkWait:
      m_bottomBand = kWaitBand;
      break;
    case DlgKind::dkProgress:
      Pan_GGE->show();
      // The gauge band plus 20: 26 + 20 = 46.
      m_bottomBand = kGaugeBandHeight + 20;
      break;
  }
  // Wait and progress boxes always lose the system menu and close box, whatever noSystemMenu
  // asked.
  if (kind == DlgKind::dkWait || kind == DlgKind::dkProgress)
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

// Splits at most the first kMeasuredChars characters on line feeds and returns the advance of the
// widest piece. Wrapping is ignored here.
int TFrm_Dlg::measureTextWidth(const QString& text) const {
  // The widest line of the first characters, in the message's bold font.
  const QFontMetrics metrics(Lab_Mess->font());
  int widest = 0;
  for (const QString& line : text.left(kMeasuredChars).split(QLatin1Char('\n')))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// Fixes the document width, forces a layout so every block has its line count, and adds them up;
// an empty block still counts as one line.
int TFrm_Dlg::countWrappedLines(int memoWidth) {
  QTextDocument* document = Chp_Text->document();
  document->setTextWidth(memoWidth);
  document->documentLayout()->documentSize();
  int lines = 0;
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    lines += std::max(1, block.layout()->lineCount());
  return lines;
}

// The order matters: setUpButtons sets m_bottomBand before the height is computed, the size is
// fixed before placeOverOwner centres the box, and layOutControls runs last on the final size.
void TFrm_Dlg::DlgBuild(const QString& text, const QString& caption, DlgKind kind, int focusButton,
                        int delaySeconds, int top, int left, bool fourthButton) {
  Kind = kind;
  setUpButtons(kind, delaySeconds, fourthButton);

  Lab_Mess->setText(text.left(kMeasuredChars));
  const int textWidth = measureTextWidth(text);
  // A widest line of 300 pixels gives 350, which the clamp below raises to 390; 620 pixels gives
  // 650.
  int clientWidth = textWidth <= kWidestText ? textWidth + kWidthPadding : kMaxWidth;
  // Three buttons of 115 plus gaps need 485 pixels.
  if (fourthButton) clientWidth = std::max(clientWidth, kThreeButtonWidth);
  Lab_Mess->clear();
  Lab_Mess->hide();

  // Line feeds at the end of the text make no empty lines.
  QString shown = text;
  while (shown.endsWith(QLatin1Char('\n'))) shown.chop(1);
  Chp_Text->setPlainText(shown);
  // Centres every paragraph of the message.
  QTextCursor all(Chp_Text->document());
  all.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  all.mergeBlockFormat(centred);

  // Width ends within 390..650 whatever the text.
  clientWidth = std::clamp(clientWidth, kMinClientWidth, kMaxWidth);
  // Wrapping width is the client width less two margins: 390 gives 374.
  m_lineCount = countWrappedLines(clientWidth - 2 * kTextMargin);
  // Three lines in a question give 3*15 + 45 + 20 = 110. One line in a wait box gives 15 + 15 + 20
  // = 50, which is raised to 70.
  const int clientHeight =
      std::max(m_lineCount * kTextLineHeight + m_bottomBand + 20, kMinClientHeight);
  // The area above the bottom band: 110 - 45 = 65 for that question. A progress box loses the
  // 26-pixel gauge band, and a wait box keeps its whole height.
  m_textHeight = clientHeight - (kind == DlgKind::dkWait         ? 0
                                 : kind == DlgKind::dkProgress ? kGaugeBandHeight
                                                               : kQuestionBand);
  setFixedSize(clientWidth, clientHeight);

  // A blank caption keeps the title already set: the information title from setUpButtons, or a
  // fallback by kind. Captions get two leading spaces.
  if (!caption.trimmed().isEmpty()) {
    setWindowTitle(QStringLiteral("  ") + caption);
  } else if (kind == DlgKind::dkQuestion || kind == DlgKind::dkChoice) {
    setWindowTitle(QStringLiteral("  ") + tr("Confirmation..."));
  } else if (kind == DlgKind::dkWait || kind == DlgKind::dkProgress) {
    setWindowTitle(QStringLiteral("  ") + tr("Merci de votre patience..."));
  }

  // Focus is chosen before the box is shown. Wait and progress boxes have no visible button and
  // get none here.
  applyFocus(focusButton);
  placeOverOwner(top, left);
  setStatusTip(windowTitle());
  layOutControls();
}

// 5 is treated as 0; any value outside 0..3 and 5 gives nullptr, which means default focus.
QPushButton* TFrm_Dlg::buttonForFocus(int focusButton) const {
  switch (focusButton) {
    case 0:
    case 5:
      return Nbt_0;
    case 1:
      return Nbt_1;
    case 2:
      return Nbt_2;
    case 3:
      return Nbt_3;
    default:
      return nullptr;
  }
}

// Falls back to the leftmost visible button. A question asked with -1 focuses "Oui", because Nbt_3
// and Nbt_2 are hidden.
void TFrm_Dlg::applyFocus(int focusButton) {
  QPushButton* wanted = buttonForFocus(focusButton);
  if (wanted && !wanted->isHidden()) {
    wanted->setFocus();
    return;
  }
  for (QPushButton* button : {Nbt_3, Nbt_2, Nbt_1, Nbt_0}) {
    if (!button->isHidden()) {
      button->setFocus();
      return;
    }
  }
}

// Starts centred on the owner's window, or else on the main form or the desktop. -1 in either
// coordinate beats -2. Other non-zero values replace just that coordinate. A centred box landing
// less than 80 pixels from the top or left moves to the main form.
void TFrm_Dlg::placeOverOwner(int top, int left) {
  const auto centreOn = [this](const QRect& area) {
    return QPoint(area.left() + (area.width() - width()) / 2,
                  area.top() + (area.height() - height()) / 2);
  };
  const auto desktop = [this] {
    QScreen* screen = DlgOwner() ? DlgOwner()->screen() : QGuiApplication::primaryScreen();
    // Without any screen a 1024x768 area is assumed.
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
  };
  const auto mainFormOrDesktop = [&] {
    QWidget* form = DlgMainForm();
    return form ? centreOn(form->window()->frameGeometry()) : centreOn(desktop());
  };

  QPoint place = DlgOwner() ? centreOn(DlgOwner()->window()->frameGeometry()) : mainFormOrDesktop();
  if (top != 0 || left != 0) {
    if (top == -1 || left == -1) {
      place = mainFormOrDesktop();
    } else if (top == -2 || left == -2) {
      place = centreOn(desktop());
    } else {
      if (top != 0) place.setY(top);
      if (left != 0) place.setX(left);
    }
  } else if (place.y() < kMinCentredOffset || place.x() < kMinCentredOffset) {
    place = mainFormOrDesktop();
  }

  // The whole box stays on its monitor.
  QScreen* screen = QGuiApplication::screenAt(place + QPoint(width() / 2, height() / 2));
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect area = screen->availableGeometry();
    // The max keeps the upper bound at or above the lower one. A box larger than the area
    // therefore starts at the area's left or top edge.
    place.setX(std::clamp(place.x(), area.left(), std::max(area.left(), area.right() + 1 - width())));
    place.setY(std::clamp(place.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
  }
  move(place);
}

// Adds kNePlusHeight to the box; m_textHeight is unchanged, so the band sits just under the text
// and the buttons move down.
void TFrm_Dlg::showNePlus() {
  setFixedSize(width(), height() + kNePlusHeight);
  Pan_NePlus->show();
  Nbt_0->setText(tr("Non"));
  layOutControls();
}

// An already visible footer is left as it is. Otherwise an empty footer shows only when Nbt_0 is
// visible and neither the gauge band nor the check-box band is up.
void TFrm_Dlg::applyContinueRule() {
  if (!Lab_Continue->isHidden()) return;
  Lab_Continue->clear();
  Lab_Continue->setVisible(!Nbt_0->isHidden() && Pan_GGE->isHidden() && Pan_NePlus->isHidden());
}

// With "Ok" the strip stays empty and the button is centred. Without it the strip holds the
// prompt, and a click or key closes the box.
void TFrm_Dlg::setUpInfoFooter(bool withOkButton) {
  Nbt_0->setVisible(withOkButton);
  Lab_Continue->show();
  m_infoOkCentred = withOkButton;
  if (withOkButton)
    Lab_Continue->clear();
  else
    Lab_Continue->setText(tr("Clic ou pressez une touche pour continuer..."));
  layOutControls();
}

void TFrm_Dlg::centreGauge() {
  gge_1->move((Pan_GGE->width() - gge_1->width()) / 2, (Pan_GGE->height() - gge_1->height()) / 2);
}

// Recomputed from the current size on every resize. The memo is as tall as its document plus 2,
// capped at the text area, and centred in it. For a width of 485, Nbt_0..Nbt_3 sit at x 363, 245,
// 127 and 9.
void TFrm_Dlg::layOutControls() {
  const int w = width();
  const int h = height();
  Pan_Fd->setGeometry(0, 0, w, h);

  const int textHeight = m_textHeight;
  Pan_Text->setGeometry(0, 0, w, textHeight);
  const int documentHeight = static_cast<int>(Chp_Text->document()->size().height()) + 2;
  const int memoHeight = std::min(documentHeight, textHeight);
  Chp_Text->setGeometry(kTextMargin, (textHeight - memoHeight) / 2, w - 2 * kTextMargin, memoHeight);

  Pan_NePlus->setGeometry(0, textHeight, w, kNePlusHeight);
  Chp_NePlus->move((w - Chp_NePlus->width()) / 2, (kNePlusHeight - Chp_NePlus->height()) / 2);

  Pan_GGE->setGeometry(0, h - kGaugeBandHeight, w, kGaugeBandHeight);
  centreGauge();
  Lab_Continue->setGeometry(0, h - kContinueHeight, w, kContinueHeight);

  const int buttonTop = h - kButtonBottomGap - kButtonHeight;
  int x = w - kButtonRightGap - kButtonWidth;
  for (QPushButton* button : {Nbt_0, Nbt_1, Nbt_2, Nbt_3}) {
    button->move(x, buttonTop);
    x -= kButtonWidth + kButtonSpacing;
  }
  if (m_infoOkCentred) Nbt_0->move((w - kButtonWidth) / 2, buttonTop);
}

// Returns the text without its trailing line feeds, since DlgBuild drops them.
QString TFrm_Dlg::text() const { return Chp_Text->toPlainText(); }

// True means the key is consumed. In an information box any key closes it. A wait box swallows
// every key. A progress box stays up but clears Dlg_Running. In questions and choices only Esc
// rejects; other keys reach the focused button.
bool TFrm_Dlg::handleKey(QKeyEvent* key) {
  switch (Kind) {
    case DlgKind::dkInfo:
      Tmr_Delai->stop();
      reject();
      return true;
    case DlgKind::dkWait:
      return true;
    case DlgKind::dkProgress:
      Dlg_Running = false;
      return true;
    case DlgKind::dkQuestion:
    case DlgKind::dkChoice:
      if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
      }
      return false;
  }
  return false;
}

bool TFrm_Dlg::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // The filter sees keys for the whole application, so only keys aimed at a widget of this
    // visible box are handled.
    if (widget && widget->window() == this && isVisible())
      return handleKey(static_cast<QKeyEvent*>(event));
  } else if (watched == Lab_Continue && event->type() == QEvent::MouseButtonPress &&
             Kind == DlgKind::dkInfo) {
    Tmr_Delai->stop();
    reject();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// A close attempt stops the delay and clears Dlg_Running, so a work loop polling it stops at its
// next item.
void TFrm_Dlg::closeEvent(QCloseEvent* event) {
  Tmr_Delai->stop();
  Dlg_Running = false;
  QDialog::closeEvent(event);
}

// When Nbt_0 is hidden, as in wait and progress boxes or an information box without Ok, the unseen
// Nbt_Bidon takes focus, so Enter or Space presses no visible button.
void TFrm_Dlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (Nbt_0->isHidden()) Nbt_Bidon->setFocus();
}

// Fixed sizes change through setFixedSize, including in showNePlus; each change places the
// controls again.
void TFrm_Dlg::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  layOutControls();
}

}  // namespace brelune
