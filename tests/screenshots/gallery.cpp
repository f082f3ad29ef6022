// brelune_dialog_gallery OUTDIR [LANGUAGE_FILE]: shows each kind of message box over an
// owner window the size of the main window, saves a picture of each box
// (with its frame) to OUTDIR, then answers it. Run under an X server with a
// window manager (take_screenshots.sh).
#include "Dlg.h"
#include "DlgSeam.h"
#include "Dlg_Frm.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTranslator>
#include <QWidget>

using namespace brelune;

namespace {

// The output folder from argv[1], set once in main and used by saveBox.
QString g_outDir;

// A text of the program, in the language of the gallery.
QString text(const char* context, const char* source) {
  return QCoreApplication::translate(context, source);
}

bool saveBox(TFrm_Dlg& box, const QString& name) {
  // The wait gives the window manager time to place and draw the box. The grab then takes the
  // screen area under frameGeometry(), so the frame is included.
  QTest::qWait(700);
  const QRect frame = box.frameGeometry();
  const QPixmap shot = box.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  // The result of the save is returned, but neither caller checks it.
  return shot.save(g_outDir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}

// Wraps an answer so the picture is taken while the box is up, before the answer closes it.
DlgSeam::Handler shootThen(const QString& name, DlgSeam::Handler then) {
  return [name, then](TFrm_Dlg& box) {
    saveBox(box, name);
    then(box);
  };
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Returns 2 for a wrong argument count and 3 (below) when the language file cannot be loaded or
  // installed.
  if (argc != 2 && argc != 3) return 2;
  g_outDir = QString::fromLocal8Bit(argv[1]);
  // A language file turns the boxes and the program texts they show into
  // that language.
  QTranslator translator;
  // Any third argument counts as a language file; the flag also picks the English literals for the
  // choice box, whose texts do not go through text().
  const bool english = argc == 3;
  if (english && !(translator.load(QString::fromLocal8Bit(argv[2])) &&
                   QCoreApplication::installTranslator(&translator)))
    return 3;
  QDir().mkpath(g_outDir);

  QWidget owner;
  owner.setWindowTitle(QStringLiteral("Brelune"));
  owner.resize(716, 580);
  owner.show();
  DlgSetMainForm(&owner);
  QTest::qWait(500);

  // Each answer is queued just before its call, because the call waits modally until the box is
  // answered.
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_question"), DlgSeam::clickNo()));
  DlgYesNo(&owner,
           text("brelune::TFrm_MainVaze", "Confirmez la suppression de l'option de sauvegarde") +
               QStringLiteral("\n\" Mes documents \"\n\n") +
               text("brelune::TFrm_MainVaze",
                    "Cette suppression ne touche pas aux sauvegardes déjà réalisées..."),
           QString(), 0);
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_question_once"), DlgSeam::clickNo()));
  DlgYesNoOnce(&owner,
               text("Backup", "Confirmez le lancement de la sauvegarde \" §0 \"\n§1")
                   .replace(QStringLiteral("§0"), QStringLiteral("Mes documents"))
                   .replace(QStringLiteral("§1"), QStringLiteral("/home/utilisateur/Documents/")),
               QString(), 1, QStringLiteral("LANCESAUVEGARDE"));
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_info"), DlgSeam::clickOk()));
  DlgInfo(&owner,
          text("Backup", "Sauvegarde terminée et réalisée dans le dossier") +
              QStringLiteral("\n/media/sauvegardes/Documents/Mes documents 00003/\n\n") +
              text("Backup",
                   "Attention : §0 fichier(s) n'ont pas pu être sauvegardés\n"
                   "( illisibles, verrouillés ou liens sans cible )")
                  .replace(QStringLiteral("§0"), QStringLiteral("2")),
          -1);
  // This box is closed with Escape rather than a button.
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_info_delay"), DlgSeam::pressEscape()));
  DlgInfo(&owner, text("Backup", "Abandon demandé\nPendant l'initialisation de la sauvegarde..."),
          0);
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_choice"), DlgSeam::clickChoice(0)));
  DlgChoice(&owner,
            english ? QStringLiteral("What do you want to restore?")
                    : QStringLiteral("Que voulez-vous restaurer ?"),
            english ? QStringLiteral("All") : QStringLiteral("Tout"),
            english ? QStringLiteral("Part of it") : QStringLiteral("Une partie"),
            english ? QStringLiteral("Nothing more") : QStringLiteral("Rien de plus"));
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_long"), DlgSeam::clickOk()));
  DlgInfo(&owner, text("Backup",
                       "Impossible de lancer la sauvegarde...\n"
                       "Le dossier à sauvegarder est lui-même une sauvegarde de cette option "
                       "( ou se trouve dans l'une d'elles ) :\n§0\n\n"
                       "Choisissez un autre dossier de destination ou renommez l'option")
                      .replace(QStringLiteral("§0"),
                               QStringLiteral("/home/utilisateur/Documents/Projets/2026/Rapports/"
                                              "Trimestriels/Annexes/Versions-de-travail/")));

  // No answer is queued for the wait and progress boxes: the calls return with the box still up,
  // so it is reached through DlgCurrent().
  DlgWait(&owner, text("Backup",
                       "Contrôle et mise en place de la sauvegarde\n"
                       "( Initialisation de la liste des fichiers )") +
                      QStringLiteral("\n\n") +
                      text("Backup",
                           "La durée du contrôle dépend de la taille du dossier à examiner\n"
                           "Moins d'une minute même pour de très gros dossiers..."));
  saveBox(*DlgCurrent(), QStringLiteral("dlg_wait"));
  DlgWait(&owner,
          text("LanguageSwitch", "Updating language resources...\nThank you for your patience"),
          QString(), -1, -1, true);
  saveBox(*DlgCurrent(), QStringLiteral("dlg_wait_language"));
  DlgProgress(&owner, text("Backup",
                           "Sauvegarde du dossier dans un fichier Zip versionné...\n"
                           "ESC pour abandonner"));
  // A progress box at 40 percent is shown before the picture.
  DlgSetPercent(40);
  saveBox(*DlgCurrent(), QStringLiteral("dlg_progress"));
  // The last box is closed before exit.
  DlgClose(&owner, 0);
  return 0;
}
