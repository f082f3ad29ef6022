// Texts of a backup run; translated at the moment they are shown so that a
// change of language applies to the next message.
#include "BackupTexts.h"

#include "common/TextTools.h"

#include <QCoreApplication>

namespace brelune::backup::texts {
namespace {

QString tr(const char* text) { return QCoreApplication::translate("Backup", text); }

}  // namespace

QString copyProgress() {
  return tr("Sauvegarde du dossier ( copie simple )\nESC pour abandonner");
}

QString copyVersionedProgress() {
  return tr("Sauvegarde du dossier ( copie versionnée )\nESC pour abandonner");
}

QString zipProgress() {
  return tr("Sauvegarde du dossier dans un fichier Zip..\nESC pour abandonner");
}

QString zipVersionedProgress() {
  return tr("Sauvegarde du dossier dans un fichier Zip versionné...\nESC pour abandonner");
}

QString abandonQuestion() { return tr("Abandonner le travail en cours ?..."); }

QString abandonCleanUp() {
  return tr("Abandon de la sauvegarde en cours\n"
            "Suppression et ménage du travail partiellement effectué...");
}

QString backupDone() { return tr("Sauvegarde terminée et réalisée dans le dossier"); }

QString endMessage(const QString& target, int notBackedUp) {
  QString message = backupDone() + "\n" + target;
  if (notBackedUp > 0) {
    message += "\n\n" + FormatMsg(tr("Attention : §0 fichier(s) n'ont pas pu être sauvegardés\n"
                                     "( illisibles, verrouillés ou liens sans cible )"),
                                  notBackedUp);
  }
  return message;
}

QString noFreeVersion() {
  return tr("Impossible de lancer la sauvegarde...\n"
            "Tous les numéros de version de cette option sont déjà utilisés");
}

QString counterFileUnreadable(const QString& fileName) {
  return FormatMsg(tr("Impossible de lire le fichier des numéros de version\n§0"), fileName);
}

QString counterFileUnwritable(const QString& fileName) {
  return FormatMsg(tr("Impossible d'enregistrer le fichier des numéros de version\n§0"), fileName);
}

}  // namespace brelune::backup::texts
