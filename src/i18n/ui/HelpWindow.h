// The help window: shows the pages of the active help file (a zip archive of
// HTML pages, unpacked with the zip reader into a private temporary folder),
// with a contents list, back and forward, and a search over every page.
// Windows ask for help by topic number: a widget's dynamic property
// "HelpContext" (an int) gives the topic of F1 for it and its children.
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QTemporaryDir;
class QTextBrowser;
class QToolButton;
class QUrl;

namespace brelune {

class THelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit THelpWindow(QWidget* parent = nullptr);
  ~THelpWindow() override;

  // Unpacks File and shows Page of it (its contents page when it has no
  // such page); false (and nothing shown) when File cannot be read as a help
  // file.
  bool OpenHelp(const QString& File, const QString& Page);
  // Runs the search over the pages: the list of found pages shows each page
  // holding Text (without regard to case), in contents order.
  void Search(const QString& Text);
  // The page shown, as named inside the help file ("start.html").
  QString CurrentPage() const;

  QListWidget* Lst_Contents;
  QTextBrowser* Brw_Page;
  QToolButton* Nbt_Back;
  QToolButton* Nbt_Forward;
  QLineEdit* Chp_Search;
  QListWidget* Lst_Found;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void retranslate();
  // The window is captioned with the title of the page shown.
  void showTitle(const QString& PageTitle);
  void loadContents();
  void showPage(const QString& Page);
  void pageShown(const QUrl& source);
  void openListedPage(QListWidgetItem* item);

  QLabel* m_Lab_Contents;
  QLabel* m_Lab_Found;
  std::unique_ptr<QTemporaryDir> m_pages;
  QString m_file;
  QString m_pageTitle;
};

// Opens the help window on the page of Topic in the help file fixed at
// start-up; with no help file nothing visible happens. While a modal window
// is open the help window is modal too, so that it can be used.
void ShowHelpContext(int Topic);
// The help window, when one was opened (for tests); nullptr otherwise.
THelpWindow* HelpWindow();

// F1 anywhere in the program asks for the topic of the focused widget (the
// "HelpContext" of it or of its nearest parent that has one); a right click
// on a widget with a topic offers the one-item menu "Qu'est-ce que c'est ?"
// (not on controls with a menu of their own, nor when there is no help file).
void InstallHelpKey();
// That topic for Widget; 0 when neither it nor a parent has one.
int HelpContextOf(const QWidget* Widget);

}  // namespace brelune
