// Entry procedure: one copy per session (a second start brings the running
// copy forward, restored, and ends), then the main window and its loop.
#include "MainVaze_Frm.h"

#include "common/widgets/KeyStateFilter.h"
#include "platform/SingleInstance.h"

#include <QApplication>

#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brelune"));

  brelune::platform::SingleInstance instance(QStringLiteral("Brelune"));
  if (!instance.claim()) return EXIT_SUCCESS;

  // Whatever escapes the start-up or the loop ends this process, without a
  // message.
  try {
    brelune::KeyStateFilter::install();
    brelune::TFrm_MainVaze window;
    QObject::connect(&instance, &brelune::platform::SingleInstance::activationRequested, &window,
                     &brelune::TFrm_MainVaze::ActivateFromOtherInstance);
    window.show();
    return app.exec();
  } catch (const std::exception&) {
    return EXIT_FAILURE;
  }
}
