// The folder-history file and file dates.
#include "common/FolderHistory.h"

#include "common/Folders.h"
#include "common/PathTools.h"
#include "common/Wildcards.h"
#include "platform/CodePages.h"

#include <QFile>
#include <QFileInfo>

namespace brelune {
namespace {

// The cap is applied after vanished folders are dropped, so up to 31 existing folders are kept.
constexpr int kMaxHistory = 31;

}  // namespace

void LoadFolderHistory(const QString& Name, QStringList& List) {
  List.clear();
  QFile file(DatasDir + Name + QStringLiteral(".Txt"));
  if (!file.exists() || !file.open(QIODevice::ReadOnly)) return;
  const QString text = platform::decodeDataText(file.readAll());
  QStringList lines = text.split(u'\n');
  // A trailing "\r" is cut, so a file with CRLF line ends gives the same folder names as one with
  // LF ends.
  for (QString& line : lines)
    if (line.endsWith(u'\r')) line.chop(1);
  // The loop walks backwards so that removeAt never shifts a line that has not yet been checked.
  for (qsizetype i = lines.size() - 1; i >= 0; --i)
    if (!DirExists(lines[i])) lines.removeAt(i);
  if (lines.size() > kMaxHistory) lines.resize(kMaxHistory);
  List = lines;
}

QDateTime GetFileDate(const QString& FileName) {
  QString entry = FileName;
  if (HasWildcards(FileName)) {
    // With a mask, the date is that of the first entry MatchingEntries returns, counting folders
    // as well as files.
    const QStringList matches = MatchingEntries(FileName, false);
    if (matches.isEmpty()) return QDateTime();
    entry = matches.first();
  }
  const QFileInfo info(entry);
  if (!info.exists()) return QDateTime();
  // File dates are kept in two-second steps, as the dates stored in zip entries.
  QDateTime date = info.lastModified();
  const QTime time = date.time();
  // The odd second is rounded down and milliseconds are dropped: 10:15:37.500 becomes 10:15:36.
  date.setTime(QTime(time.hour(), time.minute(), time.second() - time.second() % 2));
  return date;
}

}  // namespace brelune
