// The folder tree of the folder picker: the home folder, the root and the
// mounted volumes at the top, each folder's sub-folders listed when it is
// first opened. Hidden folders are left out of the listings but can still
// be selected by their path. Every folder path it gives ends with "/".
#pragma once

#include <QString>
#include <QTreeWidget>

namespace brelune {

class FolderTree : public QTreeWidget {
  Q_OBJECT
 public:
  explicit FolderTree(QWidget* parent = nullptr);

  // Puts the top-level folders in place; the tree is empty until then.
  void fillRoots();

  // Opens the tree down to an existing folder and selects it. Returns false
  // (and selects the deepest folder reached) when the path is not a folder.
  bool selectFolder(const QString& path);

  // The selected folder, ending with "/"; empty when nothing is selected.
  QString selectedFolder() const;

  // Lists a folder's sub-folders again, when it has been opened already.
  void refreshFolder(const QString& path);

 private:
  QTreeWidgetItem* addRoot(const QString& path, const QString& label);
  QTreeWidgetItem* addChild(QTreeWidgetItem* parent, const QString& name);
  void loadChildren(QTreeWidgetItem* item);
  QTreeWidgetItem* findChild(QTreeWidgetItem* parent, const QString& name) const;
  QTreeWidgetItem* rootFor(const QString& folder) const;
};

}  // namespace brelune
