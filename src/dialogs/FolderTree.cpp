/*
 * Builds a folder tree on QTreeWidget that fills itself lazily. Each item keeps its full path,
 * ending with '/', under one data role and a "children listed" flag under the next. fillRoots adds
 * the home folder, '/' and device-backed mounted volumes as top items. Expanding an item lists its
 * sub-folders once, through the itemExpanded connection. selectFolder walks down from the longest
 * matching root one name at a time, loading each level and adding a hidden folder by hand when the
 * listing lacks it. refreshFolder drops and re-lists the children of items that were already
 * loaded.
 */
#include "FolderTree.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QStorageInfo>
#include <QStyle>

namespace brelune {

namespace {
// Item data roles: the folder's path with a trailing '/', and whether its sub-folders have been
// listed.
constexpr int kPathRole = Qt::UserRole;
constexpr int kLoadedRole = Qt::UserRole + 1;

// Adds '/' only when missing, so '/' stays '/' and every stored path can be compared and extended
// the same way.
QString withSeparator(const QString& path) {
  return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

// Volumes the user mounted or plugged in: real devices mounted on a folder
// other than the root.
QList<QStorageInfo> mountedVolumes() {
  QList<QStorageInfo> volumes;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    const QString rootPath = volume.rootPath();
    // Skips unusable volumes and the root, which fillRoots adds on its own.
    if (!volume.isValid() || !volume.isReady() || rootPath == QLatin1String("/")) continue;
    // Keeps only mounts backed by a /dev device, which leaves out pseudo file systems, and leaves
    // out anything under /boot.
    if (!volume.device().startsWith("/dev/") || rootPath.startsWith(QLatin1String("/boot")))
      continue;
    if (!QFileInfo(rootPath).isDir()) continue;
    volumes.append(volume);
  }
  return volumes;
}
}  // namespace

FolderTree::FolderTree(QWidget* parent) : QTreeWidget(parent) {
  setObjectName(QStringLiteral("Dir_T"));
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setFocusPolicy(Qt::ClickFocus);
  setUniformRowHeights(true);
  header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  header()->setStretchLastSection(false);
  // Sub-folders are read on the first expansion, not when the item is created.
  connect(this, &QTreeWidget::itemExpanded, this, &FolderTree::loadChildren);
}

void FolderTree::fillRoots() {
  clear();
  // Home comes first, then '/', then the volumes; rootFor picks the longest matching root, so a
  // folder under home resolves to the home item and not to '/'.
  addRoot(QDir::homePath(), QDir::homePath());
  addRoot(QStringLiteral("/"), QStringLiteral("/"));
  for (const QStorageInfo& volume : mountedVolumes()) {
    const QString name = volume.displayName();
    const QString label =
        name == volume.rootPath() ? name : name + QStringLiteral("  (") + volume.rootPath() + ')';
    addRoot(volume.rootPath(), label);
  }
}

QTreeWidgetItem* FolderTree::addRoot(const QString& path, const QString& label) {
  auto* item = new QTreeWidgetItem(this, QStringList(label));
  item->setData(0, kPathRole, withSeparator(path));
  item->setIcon(0, style()->standardIcon(path == QLatin1String("/") ? QStyle::SP_DriveHDIcon
                                                                    : QStyle::SP_DirHomeIcon));
  // Shows an expand arrow before the folder has been read, because its contents are unknown until
  // loadChildren runs.
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

QTreeWidgetItem* FolderTree::addChild(QTreeWidgetItem* parent, const QString& name) {
  auto* item = new QTreeWidgetItem(parent, QStringList(name));
  // The parent path already ends with '/', so '/home/a/' + 'docs' + '/' gives '/home/a/docs/'.
  item->setData(0, kPathRole, parent->data(0, kPathRole).toString() + name + QLatin1Char('/'));
  item->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
  item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
  return item;
}

void FolderTree::loadChildren(QTreeWidgetItem* item) {
  // The flag is set before listing, so a repeated expansion or a call from selectFolder does not
  // add the children twice.
  if (item->data(0, kLoadedRole).toBool()) return;
  item->setData(0, kLoadedRole, true);
  const QDir folder(item->data(0, kPathRole).toString());
  // Without QDir::Hidden, hidden folders are not listed; names are sorted ignoring case and
  // following the locale.
  const QStringList names = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                             QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  for (const QString& name : names) addChild(item, name);
  // A folder found to have no sub-folders loses its expand arrow.
  item->setChildIndicatorPolicy(names.isEmpty() ? QTreeWidgetItem::DontShowIndicator
                                                : QTreeWidgetItem::ShowIndicator);
}

QTreeWidgetItem* FolderTree::findChild(QTreeWidgetItem* parent, const QString& name) const {
  for (int i = 0; i < parent->childCount(); ++i) {
    // Compares the shown text, which for a child is its folder name; the match is exact and
    // case-sensitive.
    if (parent->child(i)->text(0) == name) return parent->child(i);
  }
  return nullptr;
}

QTreeWidgetItem* FolderTree::rootFor(const QString& folder) const {
  QTreeWidgetItem* best = nullptr;
  int bestLength = -1;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    QTreeWidgetItem* root = topLevelItem(i);
    const QString rootPath = root->data(0, kPathRole).toString();
    // The longest prefix wins: for '/home/a/x/', both '/' and '/home/a/' match, and '/home/a/' is
    // kept. The trailing '/' on stored paths stops '/home/a/' from matching '/home/ab/'.
    if (folder.startsWith(rootPath) && rootPath.size() > bestLength) {
      best = root;
      bestLength = rootPath.size();
    }
  }
  return best;
}

bool FolderTree::selectFolder(const QString& path) {
  // cleanPath removes a trailing '/' and resolves '..'; one '/' is then added back to match the
  // stored form.
  const QString folder = withSeparator(QDir::cleanPath(path));
  QTreeWidgetItem* item = rootFor(folder);
  if (item == nullptr) return false;
  const QString rootPath = item->data(0, kPathRole).toString();
  // For example, folder '/home/a/x/y/' under root '/home/a/' gives the names ['x', 'y'].
  const QStringList parts = folder.mid(rootPath.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
  bool reached = true;
  for (const QString& name : parts) {
    loadChildren(item);
    QTreeWidgetItem* child = findChild(item, name);
    // A hidden folder is missing from the listing, so it is added by hand when it exists on disk.
    if (child == nullptr && QFileInfo(item->data(0, kPathRole).toString() + name).isDir()) {
      child = addChild(item, name);
      item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (child == nullptr) {
      reached = false;
      break;
    }
    // By now the parent is already loaded, so the loadChildren call that expansion triggers
    // returns at once.
    item->setExpanded(true);
    item = child;
  }
  // On failure the deepest item reached is still selected and shown.
  setCurrentItem(item);
  scrollToItem(item);
  return reached;
}

QString FolderTree::selectedFolder() const {
  const QTreeWidgetItem* item = currentItem();
  return item == nullptr ? QString() : item->data(0, kPathRole).toString();
}

void FolderTree::refreshFolder(const QString& path) {
  const QString folder = withSeparator(QDir::cleanPath(path));
  QList<QTreeWidgetItem*> opened;
  // Several items can hold the same path (for example, a folder reached under both '/' and home),
  // so every loaded one is collected before any change is made.
  for (QTreeWidgetItemIterator it(this); *it != nullptr; ++it) {
    if ((*it)->data(0, kPathRole).toString() == folder && (*it)->data(0, kLoadedRole).toBool())
      opened.append(*it);
  }
  for (QTreeWidgetItem* item : opened) {
    qDeleteAll(item->takeChildren());
    // The flag is cleared so that loadChildren reads the folder again instead of returning early.
    item->setData(0, kLoadedRole, false);
    loadChildren(item);
  }
}

}  // namespace brelune
