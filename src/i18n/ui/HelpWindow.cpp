// The help window and the F1 key.
#include "i18n/ui/HelpWindow.h"

#include "i18n/HelpFiles.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QContextMenuEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace brelune {
namespace {

// QPointer goes null when the window is deleted at aboutToQuit, so ShowHelpContext then builds a
// new one, and the key filter's comparison never uses a dangling pointer.
QPointer<THelpWindow> g_window;

QString readPage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QString();
  return QString::fromUtf8(file.readAll());
}

// Only the first <title> is used; with none, captured(1) is "" and the result is "". fromHtml
// decodes entities, so "Options &amp; noms" gives "Options & noms".
QString pageTitle(const QString& html) {
  static const QRegularExpression title(QStringLiteral("<title>([^<]*)</title>"),
                                        QRegularExpression::CaseInsensitiveOption);
  return QTextDocumentFragment::fromHtml(title.match(html).captured(1)).toPlainText().trimmed();
}

// Controls that bring their own right-click menu keep it.
bool hasOwnContextMenu(const QWidget* widget) {
  const Qt::ContextMenuPolicy policy = widget->contextMenuPolicy();
  if (policy == Qt::CustomContextMenu || policy == Qt::ActionsContextMenu) return true;
  if (policy != Qt::DefaultContextMenu) return false;
  const QWidget* editor = widget;
  // Text editors receive their mouse events on a viewport whose parent is the scroll-area editor,
  // so the parent is the widget tested.
  if (qobject_cast<const QAbstractScrollArea*>(widget->parentWidget())) editor = widget->parentWidget();
  return qobject_cast<const QLineEdit*>(editor) || qobject_cast<const QTextEdit*>(editor) ||
         qobject_cast<const QPlainTextEdit*>(editor) || qobject_cast<const QAbstractSpinBox*>(editor);
}

// F1, and the right-click menu "Qu'est-ce que c'est ?", in any window of
// the program but the help window.
class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keys and clicks inside the help window itself are left to it, so F1 there does not unpack
    // and reload the help file.
    if (!widget || (g_window && widget->window() == g_window)) return false;
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Only bare F1 counts; Shift+F1 or Ctrl+F1 pass through unchanged.
      if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
      const int topic = HelpContextOf(widget);
      // Without a topic the event is not consumed, so the widget can still use F1 itself.
      if (topic == 0) return false;
      ShowHelpContext(topic);
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      const int topic = HelpContextOf(widget);
      // Returning false lets the widget's normal menu, or none, appear as before.
      if (topic == 0 || HelpFile().isEmpty() || hasOwnContextMenu(widget)) return false;
      auto* menu = new QMenu(widget);
      menu->setObjectName(QStringLiteral("Pop_WhatsThis"));
      // The menu is parented to the widget and deletes itself once closed, so each right click
      // builds a fresh one.
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->addAction(THelpWindow::tr("Qu'est-ce que c'est ?"), [topic] { ShowHelpContext(topic); });
      menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    return false;
  }
};

}  // namespace

// Qt::Window keeps this a top-level window even when it is given a parent.
THelpWindow::THelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("Frm_Help"));
  // The program ends with its main window, even while the help is open.
  setAttribute(Qt::WA_QuitOnClose, false);

  Nbt_Back = new QToolButton(this);
  Nbt_Back->setObjectName(QStringLiteral("Nbt_Back"));
  Nbt_Back->setArrowType(Qt::LeftArrow);
  Nbt_Back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Nbt_Forward = new QToolButton(this);
  Nbt_Forward->setObjectName(QStringLiteral("Nbt_Forward"));
  Nbt_Forward->setArrowType(Qt::RightArrow);
  Nbt_Forward->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  Chp_Search = new QLineEdit(this);
  Chp_Search->setObjectName(QStringLiteral("Chp_Search"));
  Chp_Search->setClearButtonEnabled(true);

  auto* bar = new QHBoxLayout;
  bar->addWidget(Nbt_Back);
  bar->addWidget(Nbt_Forward);
  bar->addStretch(1);
  bar->addWidget(Chp_Search, 1);

  auto* side = new QWidget(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->setContentsMargins(0, 0, 0, 0);
  m_Lab_Contents = new QLabel(side);
  Lst_Contents = new QListWidget(side);
  Lst_Contents->setObjectName(QStringLiteral("Lst_Contents"));
  Lst_Contents->setWordWrap(true);
  m_Lab_Found = new QLabel(side);
  Lst_Found = new QListWidget(side);
  Lst_Found->setObjectName(QStringLiteral("Lst_Found"));
  Lst_Found->setWordWrap(true);
  sideLayout->addWidget(m_Lab_Contents);
  sideLayout->addWidget(Lst_Contents, 2);
  sideLayout->addWidget(m_Lab_Found);
  sideLayout->addWidget(Lst_Found, 1);

  Brw_Page = new QTextBrowser(this);
  Brw_Page->setObjectName(QStringLiteral("Brw_Page"));
  Brw_Page->setOpenExternalLinks(false);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(side);
  splitter->addWidget(Brw_Page);
  splitter->setStretchFactor(1, 1);
  // Initial split: 240 pixels for the lists, 620 for the page; the page takes any extra width.
  splitter->setSizes({240, 620});

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(splitter, 1);
  resize(900, 640);

  // Both start disabled; from then on the browser's history signals keep them in step.
  Nbt_Back->setEnabled(false);
  Nbt_Forward->setEnabled(false);
  connect(Nbt_Back, &QToolButton::clicked, Brw_Page, &QTextBrowser::backward);
  connect(Nbt_Forward, &QToolButton::clicked, Brw_Page, &QTextBrowser::forward);
  connect(Brw_Page, &QTextBrowser::backwardAvailable, Nbt_Back, &QToolButton::setEnabled);
  connect(Brw_Page, &QTextBrowser::forwardAvailable, Nbt_Forward, &QToolButton::setEnabled);
  connect(Brw_Page, &QTextBrowser::sourceChanged, this, &THelpWindow::pageShown);
  // A click can emit both itemClicked and itemActivated; openListedPage skips reloading a page
  // that is already shown, so a double call does no harm.
  connect(Lst_Contents, &QListWidget::itemActivated, this, &THelpWindow::openListedPage);
  connect(Lst_Contents, &QListWidget::itemClicked, this, &THelpWindow::openListedPage);
  connect(Lst_Found, &QListWidget::itemActivated, this, &THelpWindow::openListedPage);
  connect(Lst_Found, &QListWidget::itemClicked, this, &THelpWindow::openListedPage);
  connect(Chp_Search, &QLineEdit::returnPressed, this, [this] { Search(Chp_Search->text()); });
  // Runs last because it sets texts on the widgets created above.
  retranslate();
}

THelpWindow::~THelpWindow() = default;

void THelpWindow::showTitle(const QString& PageTitle) {
  m_pageTitle = PageTitle;
  // With a page title of "Options" the caption becomes "Aide de Brelune - Options"; with an empty
  // title it is the prefix alone.
  setWindowTitle(m_pageTitle.isEmpty() ? tr("Aide de Brelune")
                                       : tr("Aide de Brelune") + QStringLiteral(" - ") + m_pageTitle);
}

void THelpWindow::retranslate() {
  // Reuses the stored page title, so only the translated prefix changes.
  showTitle(m_pageTitle);
  Nbt_Back->setText(tr("Précédent"));
  Nbt_Forward->setText(tr("Suivant"));
  Chp_Search->setPlaceholderText(tr("Rechercher dans l'aide (Entrée)"));
  m_Lab_Contents->setText(tr("Sommaire"));
  m_Lab_Found->setText(tr("Pages trouvées"));
}

void THelpWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::LanguageChange) return;
  retranslate();
  // The switch copies the guide of the new language over the active help
  // file after the texts change: the same page is shown again from it once
  // the switch is done.
  QTimer::singleShot(0, this, [this] {
    // Only a visible window that has already opened a file reloads; a hidden one gets the new
    // guide at the next ShowHelpContext, which unpacks again anyway.
    if (!m_file.isEmpty() && isVisible()) OpenHelp(m_file, CurrentPage());
  });
}

bool THelpWindow::OpenHelp(const QString& File, const QString& Page) {
  // The new folder is built on the side: on any failure it is destroyed here, and the window keeps
  // its previous pages and page.
  auto pages = std::make_unique<QTemporaryDir>();
  if (!pages->isValid() || !UnpackHelpFile(File, pages->path())) return false;
  // A guide without the page asked for opens on its contents.
  const QString shown = QFile::exists(pages->filePath(Page)) ? Page : HelpContentsPage();
  // Fails when neither the asked page nor the contents page exists in the archive.
  if (!QFile::exists(pages->filePath(shown))) return false;
  // Replacing the pointer destroys the previous QTemporaryDir, which by default removes the old
  // unpacked pages.
  m_pages = std::move(pages);
  m_file = File;
  // Lets relative links and images in the pages resolve inside the unpacked folder.
  Brw_Page->setSearchPaths({m_pages->path()});
  loadContents();
  Lst_Found->clear();
  showPage(shown);
  // The pages of the previous unpacking are gone: each request starts a
  // new history.
  Brw_Page->clearHistory();
  return true;
}

void THelpWindow::loadContents() {
  Lst_Contents->clear();
  const QString contents = HelpContentsPage();
  const QString index = readPage(m_pages->filePath(contents));
  // The contents page is always row 0, even when its title is empty.
  auto* first = new QListWidgetItem(pageTitle(index), Lst_Contents);
  first->setData(Qt::UserRole, contents);
  // Every page the contents page links to, in its order, once.
  static const QRegularExpression link(
      QStringLiteral("<a\\s+href=\"([A-Za-z0-9_-]+\\.html)\"[^>]*>(.*?)</a>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  // Seeded with the contents page, so links back to it do not add a second row.
  QStringList listed{contents};
  for (auto it = link.globalMatch(index); it.hasNext();) {
    const auto match = it.next();
    const QString page = match.captured(1);
    // The pattern accepts only plain names such as "start.html"; "sub/x.html" or an http link
    // never match. Named pages missing from the archive are skipped.
    if (listed.contains(page) || !QFile::exists(m_pages->filePath(page))) continue;
    listed << page;
    // The page's own title is the short name of the page.
    QString title = pageTitle(readPage(m_pages->filePath(page)));
    // A page without a title is listed under its link text, with tags removed and whitespace
    // collapsed.
    if (title.isEmpty()) title = QTextDocumentFragment::fromHtml(match.captured(2)).toPlainText().simplified();
    auto* item = new QListWidgetItem(title, Lst_Contents);
    item->setData(Qt::UserRole, page);
  }
}

void THelpWindow::showPage(const QString& Page) {
  // Pages are addressed by absolute local path; setting the source emits sourceChanged, which runs
  // pageShown.
  Brw_Page->setSource(QUrl::fromLocalFile(m_pages->filePath(Page)));
}

QString THelpWindow::CurrentPage() const {
  // Only the file name is kept, so ".../start.html" gives "start.html"; before any page has been
  // shown the result is "".
  return QFileInfo(Brw_Page->source().toLocalFile()).fileName();
}

void THelpWindow::pageShown(const QUrl& source) {
  // Emitted before source() changes: the page is taken from the signal.
  const QString page = QFileInfo(source.toLocalFile()).fileName();
  // The title is read from the page file on disk each time a page is shown, including through back
  // and forward.
  showTitle(pageTitle(readPage(source.toLocalFile())));
  for (int row = 0; row < Lst_Contents->count(); ++row) {
    if (Lst_Contents->item(row)->data(Qt::UserRole).toString() == page) {
      Lst_Contents->setCurrentRow(row);
      return;
    }
  }
  // A page that the contents list does not hold clears the selection.
  Lst_Contents->setCurrentRow(-1);
}

void THelpWindow::openListedPage(QListWidgetItem* item) {
  if (!item || !m_pages) return;
  const QString page = item->data(Qt::UserRole).toString();
  if (page != CurrentPage()) showPage(page);
  if (item->listWidget() == Lst_Found) {
    // For a found page, the view jumps to the first occurrence of the search box's current text,
    // searching from the top of the page.
    Brw_Page->moveCursor(QTextCursor::Start);
    Brw_Page->find(Chp_Search->text().trimmed());
  }
}

void THelpWindow::Search(const QString& Text) {
  Lst_Found->clear();
  const QString wanted = Text.trimmed();
  // An empty search, or a window that has not yet opened any help, leaves the found list empty,
  // without even the "none" row.
  if (wanted.isEmpty() || !m_pages) return;
  // Only the pages in the contents list are searched, in their list order, so a page reached only
  // through links is never found.
  for (int row = 0; row < Lst_Contents->count(); ++row) {
    const QListWidgetItem* entry = Lst_Contents->item(row);
    const QString html = readPage(m_pages->filePath(entry->data(Qt::UserRole).toString()));
    // Matches against the plain text, so tag names and attribute values never count as hits.
    if (!QTextDocumentFragment::fromHtml(html).toPlainText().contains(wanted, Qt::CaseInsensitive)) continue;
    auto* found = new QListWidgetItem(entry->text(), Lst_Found);
    found->setData(Qt::UserRole, entry->data(Qt::UserRole));
  }
  if (Lst_Found->count() == 0) {
    auto* none = new QListWidgetItem(tr("Aucune page ne contient ce texte."), Lst_Found);
    // The message row is given no flags, so it cannot be selected or activated.
    none->setFlags(Qt::NoItemFlags);
  }
}

void ShowHelpContext(int Topic) {
  const QString file = HelpFile();
  if (file.isEmpty()) return;
  if (!g_window) {
    // The window has no parent, and it does not end the program when closed; it is deleted when
    // the application quits.
    g_window = new THelpWindow;
    // Deleting the window removes its unpacked pages.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, g_window, [] { delete g_window; });
  }
  // Each request unpacks the file again; when that fails, the window is left as it was and is not
  // shown.
  if (!g_window->OpenHelp(file, HelpPageForTopic(Topic))) return;
  // While another modal window is active, a non-modal help window could receive no input, so it
  // becomes application modal; otherwise it stays non-modal.
  const Qt::WindowModality modality =
      QApplication::activeModalWidget() && QApplication::activeModalWidget() != g_window
          ? Qt::ApplicationModal
          : Qt::NonModal;
  if (g_window->windowModality() != modality) {
    // Qt ignores a modality change on a visible window until it is hidden and shown again.
    g_window->hide();
    g_window->setWindowModality(modality);
  }
  g_window->show();
  g_window->raise();
  g_window->activateWindow();
}

THelpWindow* HelpWindow() { return g_window; }

void InstallHelpKey() {
  // The static pointer keeps the filter from being installed twice; qApp owns the filter.
  static HelpKeyFilter* filter = nullptr;
  if (filter) return;
  filter = new HelpKeyFilter(qApp);
  qApp->installEventFilter(filter);
}

// Walks up from Widget and takes the first non-zero int. Example: with a dialog at 1000 and a line
// edit inside it that has no property, the result is 1000. A value that is 0, or that does not
// convert to int, is skipped.
int HelpContextOf(const QWidget* Widget) {
  for (const QWidget* w = Widget; w; w = w->parentWidget()) {
    bool ok = false;
    const int topic = w->property("HelpContext").toInt(&ok);
    if (ok && topic != 0) return topic;
  }
  return 0;
}

}  // namespace brelune
