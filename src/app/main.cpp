// Entry procedure: one copy per session, then the folders, the settings file
// and the main window.
#include "StartWindow.h"

#include "common/Folders.h"
#include "common/IniSettings.h"
#include "common/widgets/KeyStateFilter.h"
#include "platform/SingleInstance.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brelune"));

  brelune::platform::SingleInstance instance(QStringLiteral("Brelune"));
  if (!instance.claim()) return 0;  // the running copy has been brought forward

  brelune::KeyStateFilter::install();
  brelune::InitFolders(QString());
  brelune::SetIniFile(brelune::WritableProgramDir + QStringLiteral("Kova.Ini"));
  brelune::CreateWorkFolders();

  brelune::StartWindow window;
  QObject::connect(&instance, &brelune::platform::SingleInstance::activationRequested, &window,
                   &brelune::StartWindow::bringToFront);
  window.show();
  return app.exec();
}
