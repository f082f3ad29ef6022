// brelune_dialog_gallery OUTDIR: shows each kind of message box over an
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
#include <QWidget>

using namespace brelune;

namespace {

QString g_outDir;

bool saveBox(TFrm_Dlg& box, const QString& name) {
  QTest::qWait(700);
  const QRect frame = box.frameGeometry();
  const QPixmap shot = box.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
  return shot.save(g_outDir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG");
}

DlgSeam::Handler shootThen(const QString& name, DlgSeam::Handler then) {
  return [name, then](TFrm_Dlg& box) {
    saveBox(box, name);
    then(box);
  };
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) return 2;
  g_outDir = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(g_outDir);

  QWidget owner;
  owner.setWindowTitle(QStringLiteral("Brelune"));
  owner.resize(716, 580);
  owner.show();
  DlgSetMainForm(&owner);
  QTest::qWait(500);

  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_question"), DlgSeam::clickNo()));
  DlgYesNo(&owner, QStringLiteral("Confirmez la suppression de l'option de sauvegarde\n\" Mes documents \"\n\n"
                                  "Cette suppression ne touche pas aux sauvegardes déjà réalisées..."),
           QString(), 0);
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_question_once"), DlgSeam::clickNo()));
  DlgYesNoOnce(&owner, QStringLiteral("Lancer la sauvegarde \" Mes documents \" ?"), QString(), 1,
               QStringLiteral("LANCESAUVEGARDE"));
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_info"), DlgSeam::clickOk()));
  DlgInfo(&owner, QStringLiteral("Sauvegarde terminée\n1 234 fichiers copiés"), -1);
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_info_delay"), DlgSeam::pressEscape()));
  DlgInfo(&owner, QStringLiteral("Sauvegarde terminée"), 0);
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_choice"), DlgSeam::clickChoice(0)));
  DlgChoice(&owner, QStringLiteral("Que voulez-vous restaurer ?"), QStringLiteral("Tout"),
            QStringLiteral("Une partie"), QStringLiteral("Rien de plus"));
  DlgSeam::answerNext(shootThen(QStringLiteral("dlg_long"), DlgSeam::clickNo()));
  DlgYesNo(&owner, QStringLiteral("Le dossier /home/utilisateur/Documents/Projets/2026/Rapports/"
                                  "Trimestriels/Annexes/Versions-de-travail/ n'existe plus. "
                                  "Voulez-vous choisir un autre dossier pour cette sauvegarde ?"));

  DlgWait(&owner, QStringLiteral("Recherche des fichiers à sauvegarder..."));
  saveBox(*DlgCurrent(), QStringLiteral("dlg_wait"));
  DlgProgress(&owner, QStringLiteral("Sauvegarde en cours...\nUne touche pour arrêter"));
  DlgSetPercent(40);
  saveBox(*DlgCurrent(), QStringLiteral("dlg_progress"));
  DlgClose(&owner, 0);
  return 0;
}
