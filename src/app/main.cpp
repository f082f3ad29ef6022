// Entry procedure: a command-line action (brelune --run, --list ...) runs
// without a window; otherwise one window per data folder. The copy that
// takes the lock of its data folder opens the main window; a later copy
// brings the window of the holder forward, restored, and ends. The folders are computed first,
// since the lock lives in the data folder (the window computes them again,
// to the same values).
#include "MainVaze_Frm.h"

#include "cli/Cli.h"
#include "common/Folders.h"
#include "common/widgets/KeyStateFilter.h"
#include "dialogs/Dlg.h"
#include "i18n/LanguageStartup.h"
#include "i18n/ui/LanguageSwitch.h"
#include "platform/SingleInstance.h"

#include <QApplication>

#include <cstdlib>
#include <exception>

namespace {

using brelune::platform::SingleInstance;

// Why a start cannot open a window; empty when it goes on or ends in silence
// (another window was brought forward).
QString startRefusal(SingleInstance::Claim claim) {
  switch (claim) {
    case SingleInstance::Claim::HeldWithoutWindow:
      return QCoreApplication::translate(
          "main",
          "Une sauvegarde de Brelune est en cours sur ces données : réessayez quand elle sera "
          "terminée.");
    case SingleInstance::Claim::NoLockFile:
      return QCoreApplication::translate("main",
                                         "Le dossier des données de Brelune est inutilisable :\n") +
             brelune::DatasDir;
    case SingleInstance::Claim::First:
    case SingleInstance::Claim::AskedRunningCopy:
      break;
  }
  return QString();
}

}  // namespace

int main(int argc, char** argv) {
  // A command-line action runs without a window, and so without a display.
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const brelune::cli::CommandLine line = brelune::cli::parseCommandLine(arguments);
  if (line.action != brelune::cli::CommandLine::Action::Window) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brelune"));
    return brelune::cli::runCommandLine(line);
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Brelune"));
  // The desktop matches the window with the menu entry brelune.desktop.
  QGuiApplication::setDesktopFileName(QStringLiteral("brelune"));

  brelune::InitFolders(QString());
  SingleInstance instance(brelune::DatasDir);
  const SingleInstance::Claim claim = instance.claim();
  brelune::InstallLanguageErrorBox();
  if (const QString refusal = startRefusal(claim); !refusal.isEmpty()) {
    brelune::ApplyStoredLanguage();
    brelune::DlgInfo(nullptr, refusal);
    return EXIT_FAILURE;
  }
  if (claim != SingleInstance::Claim::First) return EXIT_SUCCESS;

  // Whatever escapes the start-up or the loop ends this process, without a
  // message.
  try {
    brelune::KeyStateFilter::install();
    brelune::TFrm_MainVaze window;
    QObject::connect(&instance, &SingleInstance::activationRequested, &window,
                     &brelune::TFrm_MainVaze::ActivateFromOtherInstance);
    window.show();
    return app.exec();
  } catch (const std::exception&) {
    return EXIT_FAILURE;
  }
}
