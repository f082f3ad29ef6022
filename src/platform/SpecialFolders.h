// The user's special folders (home, desktop, documents ...) as the desktop
// session names them: QStandardPaths and the XDG user folders.
#pragma once

#include <QString>

namespace brelune::platform {

enum class SpecialFolder {
  Home,          // $HOME
  Desktop,       // XDG_DESKTOP_DIR
  Documents,     // XDG_DOCUMENTS_DIR
  Pictures,      // XDG_PICTURES_DIR
  Music,         // XDG_MUSIC_DIR
  Videos,        // XDG_VIDEOS_DIR
  Downloads,     // XDG_DOWNLOAD_DIR
  Data,          // $XDG_DATA_HOME (~/.local/share)
  Config,        // $XDG_CONFIG_HOME (~/.config)
  Applications,  // $XDG_DATA_HOME/applications
  Autostart,     // $XDG_CONFIG_HOME/autostart
  Runtime,       // $XDG_RUNTIME_DIR, else empty
  Temp,          // the system temporary folder ($TMPDIR, else /tmp)
};

// The folder with one trailing "/", or "" when the session has no such folder.
// Read from the environment at each call (tests change it).
QString specialFolder(SpecialFolder folder);

// The full path of the running executable.
QString executablePath();
// The folder of the running executable, with one trailing "/".
QString executableFolder();

// The current user's numeric id, for per-user names in shared folders.
uint userId();

}  // namespace brelune::platform
