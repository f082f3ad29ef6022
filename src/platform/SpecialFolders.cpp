// Special folders from QStandardPaths (which reads the XDG variables and
// user-dirs.dirs at each call) and the environment.
#include "platform/SpecialFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace brelune::platform {
namespace {

// Empty stays empty, so "no such folder" never becomes "/". "a" becomes "a/", and "a/" is
// unchanged.
QString withSlash(const QString& folder) {
  if (folder.isEmpty()) return folder;
  return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString standard(QStandardPaths::StandardLocation location) {
  // writableLocation returns "" when it cannot tell a location, and withSlash keeps that empty.
  return withSlash(QStandardPaths::writableLocation(location));
}

}  // namespace

QString specialFolder(SpecialFolder folder) {
  switch (folder) {
    case SpecialFolder::Home: return withSlash(QDir::homePath());
    case SpecialFolder::Desktop: return standard(QStandardPaths::DesktopLocation);
    case SpecialFolder::Documents: return standard(QStandardPaths::DocumentsLocation);
    case SpecialFolder::Pictures: return standard(QStandardPaths::PicturesLocation);
    case SpecialFolder::Music: return standard(QStandardPaths::MusicLocation);
    case SpecialFolder::Videos: return standard(QStandardPaths::MoviesLocation);
    case SpecialFolder::Downloads: return standard(QStandardPaths::DownloadLocation);
    case SpecialFolder::Data: return standard(QStandardPaths::GenericDataLocation);
    case SpecialFolder::Config: return standard(QStandardPaths::GenericConfigLocation);
    case SpecialFolder::Applications: return standard(QStandardPaths::ApplicationsLocation);
    case SpecialFolder::Autostart: {
      const QString config = standard(QStandardPaths::GenericConfigLocation);
      // Built on the config folder: "~/.config/" plus "autostart/". An empty config folder gives
      // "", not "autostart/".
      return config.isEmpty() ? config : config + QStringLiteral("autostart/");
    }
    case SpecialFolder::Runtime:
      // Read directly: QStandardPaths::RuntimeLocation creates and re-permissions it.
      return withSlash(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    case SpecialFolder::Temp: return withSlash(QDir::tempPath());
  }
  return QString();
}

QString executablePath() {
  // applicationFilePath needs the application object. Without it the /proc/self/exe link is read
  // instead, which gives "" when it cannot be read.
  if (QCoreApplication::instance()) return QCoreApplication::applicationFilePath();
  // Before the application object exists (tests, early start-up).
  return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

// absolutePath of the executable's full path is its folder, returned with one trailing "/".
QString executableFolder() { return withSlash(QFileInfo(executablePath()).absolutePath()); }

// getuid is the real uid, the same id that socket names and trash folders in shared places use.
uint userId() { return ::getuid(); }

}  // namespace brelune::platform
