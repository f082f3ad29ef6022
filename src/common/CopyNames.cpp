// Copy names and the extension case rule. Both look at the text after the
// last "/" only, so a folder path (ending in "/") has no extension.
#include "common/CopyNames.h"

#include "common/Folders.h"
#include "common/PathTools.h"

#include <QFileInfo>

namespace brelune {
namespace {

struct NameParts {
  QString folder;     // up to and including the last "/"
  QString base;       // the name before its last "."
  QString extension;  // from the last "." (dot included), or ""
};

NameParts split(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  NameParts parts;
  parts.folder = path.left(slash + 1);
  const QString name = path.mid(slash + 1);
  const qsizetype dot = name.lastIndexOf(u'.');
  parts.base = dot >= 0 ? name.left(dot) : name;
  parts.extension = dot >= 0 ? name.mid(dot) : QString();
  return parts;
}

// Taken: the name itself or, on a file system that tells case apart, the
// lower-case-extension name the copy will really get.
bool isTaken(const QString& candidate) {
  return QFileInfo::exists(candidate) || QFileInfo::exists(NormalizeExt(candidate));
}

}  // namespace

QString NormalizeExt(const QString& FileName) {
  const NameParts parts = split(FileName);
  if (parts.extension.size() <= 1) return FileName;
  return parts.folder + parts.base + parts.extension.toLower();
}

QString UniqueCopyName(const QString& FileName) {
  if (!QFileInfo(FileName).isFile()) return NormalizeExt(FileName);
  const QString suffix = CopySuffix.isEmpty() ? QStringLiteral(" - Copie") : CopySuffix;
  const QString numbered =
      CopySuffixNumbered.isEmpty() ? QStringLiteral(" - Copie (§0)") : CopySuffixNumbered;
  const NameParts parts = split(FileName);
  QString base = FileNameNoExt(FileName);
  const qsizetype previous = base.indexOf(suffix);
  if (previous >= 0) base.truncate(previous);

  QString candidate = parts.folder + base + suffix + parts.extension;
  for (int n = 2; isTaken(candidate); ++n) {
    QString numberedSuffix = numbered;
    numberedSuffix.replace(QStringLiteral("§0"), QString::number(n));
    candidate = parts.folder + base + numberedSuffix + parts.extension;
  }
  return NormalizeExt(candidate);
}

}  // namespace brelune
