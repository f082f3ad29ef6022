// Typed-name validation. The write test creates the name inside a private
// folder of its own, so it tests exactly the name and can never replace a
// file the user has in the program folder.
#include "common/NameCheck.h"

#include "common/Folders.h"
#include "common/PathTools.h"
#include "platform/FileSystem.h"
#include "platform/WriteProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>

namespace brelune {

const QString ForbiddenNameChars = QStringLiteral(":;\u00A8\u00B0^\\/*\"+`,=%@'");

namespace {

bool onlyDots(const QString& name) {
  for (const QChar ch : name)
    if (ch != u'.') return false;
  return true;
}

bool canWriteName(const QString& name) {
  const QString folder = WritableProgramDir + QStringLiteral("CheckFileName-") +
                         QString::number(QCoreApplication::applicationPid()) + u'-' +
                         QString::number(QRandomGenerator::global()->generate64(), 36) + u'/';
  if (!QDir().mkpath(folder)) return false;
  const bool written = platform::probeWrite(folder + name + QStringLiteral(".Txt"), "xxx\n");
  platform::removeEntry(folder);
  return written;
}

}  // namespace

QString CheckFileName(const QString& Name) {
  QString name;
  for (const QChar ch : Name)
    if (!ForbiddenNameChars.contains(ch)) name += ch;
  while (!name.isEmpty() && name.back().isSpace()) name.chop(1);
  // "." and ".." name the folder itself and its parent, never a new entry.
  if (name.trimmed().isEmpty() || onlyDots(name)) return QString();
  // Legal on Linux, but "?" is a wildcard in masks and these four cannot be
  // written on other systems a backup may be carried to: a typed name with
  // one of them is refused as a whole, as a failed write test would be.
  for (const QChar refused : QStringLiteral("?<>|"))
    if (name.contains(refused)) return QString();
  return canWriteName(name) ? name : QString();
}

QChar FilterNameChar(QChar Key, const QString& Forbidden) {
  const QString& refused = Forbidden.trimmed().isEmpty() ? ForbiddenNameChars : Forbidden;
  return refused.contains(Key) ? QChar() : Key;
}

QString RenameLastFolder(const QString& Path, const QString& NewName) {
  const QString newName = CheckFileName(NewName);
  QString path = RemoveBackslash(Path);
  if (!path.trimmed().isEmpty() && !newName.isEmpty()) {
    QStringList pieces = path.split(u'/');
    pieces.last() = newName;
    path = pieces.join(u'/');
  }
  return AddBackslash(path);
}

}  // namespace brelune
