// The wildcard matcher of the file operations: "*" and "?" only (brackets are
// ordinary characters in file names), case folded as file masks are.
#include "common/Wildcards.h"

#include <QDir>
#include <QFileInfo>

namespace brelune {

bool WildcardMatch(const QString& Mask, const QString& Name) {
  const QString mask = Mask.toCaseFolded();
  const QString name = Name.toCaseFolded();
  qsizetype m = 0, n = 0;
  qsizetype starMask = -1, starName = 0;
  // Greedy scan; on a mismatch, let the last "*" swallow one more character.
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == u'?' || mask[m] == name[n])) {
      ++m;
      ++n;
    } else if (m < mask.size() && mask[m] == u'*') {
      starMask = m++;
      starName = n;
    } else if (starMask >= 0) {
      m = starMask + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == u'*') ++m;
  return m == mask.size();
}

QStringList MatchingEntries(const QString& Mask, bool FilesOnly) {
  const qsizetype slash = Mask.lastIndexOf(u'/');
  const QString folder = slash >= 0 ? Mask.left(slash + 1) : QString();
  const QString pattern = Mask.mid(slash + 1);
  QStringList matches;
  const QFileInfoList entries =
      QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
          .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (FilesOnly && entry.isDir()) continue;
    if (WildcardMatch(pattern, entry.fileName())) matches << folder + entry.fileName();
  }
  return matches;
}

}  // namespace brelune
