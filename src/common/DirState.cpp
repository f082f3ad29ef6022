// GetDirState: the write test and the usability rules.
#include "common/DirState.h"

#include "common/Folders.h"
#include "common/PathTools.h"
#include "platform/WriteProbe.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace brelune {

QString UnwritableDirs;

namespace {

// Exact comparison: on Linux /data/X and /data/x are two folders.
bool isListedUnwritable(const QString& folder) {
  return UnwritableDirs.split(u',', Qt::SkipEmptyParts).contains(folder);
}

bool isProtected(const QString& folder) {
  return ProtectedDirs.split(u',').contains(folder, Qt::CaseInsensitive);
}

void markUnwritable(const QString& folder) { UnwritableDirs += folder + u','; }

// A test-file name that cannot be a user's file: it never replaces one.
QString probeName(const QString& folder) {
  return folder + QStringLiteral("GetDirState-") + QString::number(QCoreApplication::applicationPid()) +
         u'-' + QString::number(QRandomGenerator::global()->generate64(), 36) +
         QStringLiteral(".txt");
}

}  // namespace

TDirState GetDirState(const QString& Folder) {
  TDirState state;
  const QString folder = ExtractFolder(Folder);
  if (folder.isEmpty() || isListedUnwritable(folder) || !DirExists(folder)) return state;
  state.Checked = true;

  if (!QFileInfo(folder).isExecutable()) {
    markUnwritable(folder);
  } else {
    const QString probe = probeName(folder);
    const QByteArray content = UnwritableDirs.split(u',', Qt::SkipEmptyParts).join(u'\n').toUtf8();
    if (platform::probeWrite(probe, content)) {
      QFile::remove(probe);
      state.Writable = true;
      state.Usable = !isProtected(folder) && !IsRootLevel(folder);
    } else {
      markUnwritable(folder);
    }
  }
  // The program's own folders never receive backups.
  if (state.Writable && IsInProgramDir(folder) && !IsDevMachine()) {
    state.Writable = false;
    state.Usable = false;
  }
  return state;
}

}  // namespace brelune
