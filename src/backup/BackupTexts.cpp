// Texts of a backup run; translated at the moment they are shown so that a
// change of language applies to the next message.
#include "BackupTexts.h"

#include "common/TextTools.h"

#include <QCoreApplication>

namespace brelune::backup::texts {
namespace {

// The context of these texts in the translation files.
class Backup {
  // Gives this otherwise empty class a static tr() that translates in the Backup context, so every
  // text in the file is looked up under that one context name.
  Q_DECLARE_TR_FUNCTIONS(Backup)
};

}  // namespace

QString sourceMissing() {
  return Backup::tr(
      "Impossible de lancer la sauvegarde...\n"
      "Le dossier à sauvegarder n'existe plus ou n'est pas accessible...");
}

QString destinationUnusable() {
  return Backup::tr(
      "Impossible de lancer la sauvegarde...\n"
      "Le dossier de destination est n'existe plus ou n'est pas accessible...\n"
      "( s'il existe, verifiez que ce dossier n'est pas en lecture seule )");
}

QString scanWait() {
  // The wait box is two texts translated separately and joined by a blank line. The joining
  // characters are not translated, so they stay the same in every language.
  return Backup::tr(
             "Contrôle et mise en place de la sauvegarde\n"
             "( Initialisation de la liste des fichiers )") +
         "\n\n" +
         Backup::tr(
             "La durée du contrôle dépend de la taille du dossier à examiner\n"
             "Moins d'une minute même pour de très gros dossiers...");
}

QString scanCancelled() {
  return Backup::tr("Abandon demandé\nPendant l'initialisation de la sauvegarde...");
}

QString nothingToBackUp() {
  return Backup::tr(
      "Il n'y a aucun fichier à sauvegarder...\n"
      "Vérifiez la cohérence de vos masques de sélection...");
}

QString confirmRun(const QString& nom, const QString& dir) {
  // The list fills §0 with the option's name and §1 with its folder, matching the order in the
  // quoted text.
  return FormatMsg(Backup::tr("Confirmez le lancement de la sauvegarde \" §0 \"\n§1"),
                   QStringList{nom, dir});
}

QString listNotSaved(const QString& fileName) {
  return FormatMsg(Backup::tr("Impossible d'enregistrer la liste des sauvegardes\n§0"), fileName);
}

QString copyProgress() {
  // The four progress texts differ only in the kind named on their first line; each ends with the
  // Esc hint.
  return Backup::tr("Sauvegarde du dossier ( copie simple )\nESC pour abandonner");
}

QString copyVersionedProgress() {
  return Backup::tr("Sauvegarde du dossier ( copie versionnée )\nESC pour abandonner");
}

QString zipProgress() {
  return Backup::tr("Sauvegarde du dossier dans un fichier Zip..\nESC pour abandonner");
}

QString zipVersionedProgress() {
  return Backup::tr("Sauvegarde du dossier dans un fichier Zip versionné...\nESC pour abandonner");
}

QString abandonQuestion() { return Backup::tr("Abandonner le travail en cours ?..."); }

QString abandonCleanUp() {
  return Backup::tr(
      "Abandon de la sauvegarde en cours\n"
      "Suppression et ménage du travail partiellement effectué...");
}

// This is also the start of endMessage, so the end message's first line follows any change made
// here.
QString backupDone() { return Backup::tr("Sauvegarde terminée et réalisée dans le dossier"); }

QString endMessage(const QString& target, int notBackedUp, int damaged) {
  // The target sits on a line of its own.
  QString message = backupDone() + "\n" + target;
  // The not-backed-up warning is added after a blank line, and only for a positive count; zero
  // adds nothing.
  if (notBackedUp > 0) {
    message +=
        "\n\n" + FormatMsg(Backup::tr("Attention : §0 fichier(s) n'ont pas pu être sauvegardés\n"
                                      "( illisibles, verrouillés ou liens sans cible )"),
                           notBackedUp);
  }
  // damaged keeps -1 for not verified: then neither the verified line nor the damage warning is
  // added. 0 adds the verified line, and a positive count adds the warning with the number.
  if (damaged == 0) message += "\n\n" + Backup::tr("Sauvegarde vérifiée");
  if (damaged > 0)
    message += "\n\n" + FormatMsg(Backup::tr("Attention : §0 fichier(s) endommagé(s) dans la sauvegarde"),
                                  damaged);
  return message;
}

QString folderNameUnreadable(const QString& folder) {
  return FormatMsg(
      Backup::tr("Impossible de lancer la sauvegarde...\n"
                 "Le nom de ce dossier contient des caractères que Brelune ne sait pas lire :\n"
                 "§0\n\nRenommez ce dossier ou choisissez-en un autre"),
      folder);
}

QString backupFailed(const QString& what) {
  // The note that the previous backup is kept ends every failure text, whatever what says.
  return FormatMsg(Backup::tr("La sauvegarde n'a pas pu être réalisée\n§0\n\n"
                              "La sauvegarde précédente est conservée telle qu'elle était"),
                   what);
}

QString writeFailed(const QString& detail) {
  return FormatMsg(Backup::tr("Erreur d'écriture dans le dossier de destination\n§0"), detail);
}

QString nothingStored() {
  return Backup::tr(
      "Aucun des fichiers sélectionnés n'a pu être sauvegardé\n"
      "( illisibles, verrouillés ou liens sans cible )");
}

QString syncFailed() {
  return Backup::tr("Le disque de destination n'a pas confirmé l'écriture des données");
}

QString renameFailed(const QString& target) {
  return FormatMsg(Backup::tr("Impossible de donner son nom à la sauvegarde terminée\n§0"), target);
}

QString folderInsideBackup(const QString& dir) {
  // Opens with the same refusal line as the other start checks, then names the folder in §0 and
  // suggests two ways out.
  return FormatMsg(
      Backup::tr("Impossible de lancer la sauvegarde...\n"
                 "Le dossier à sauvegarder est lui-même une sauvegarde de cette option "
                 "( ou se trouve dans l'une d'elles ) :\n§0\n\n"
                 "Choisissez un autre dossier de destination ou renommez l'option"),
      dir);
}

QString folderIsOwnBackupWarning(const QString& dir) {
  // Carries no refusal line. It warns ahead of time that runs will be refused while the folder and
  // destination stay as they are, so it can be shown without stopping anything.
  return FormatMsg(
      Backup::tr("Attention : le dossier à sauvegarder est lui-même une sauvegarde de cette "
                 "option ( ou se trouve dans l'une d'elles ) :\n§0\n\n"
                 "La sauvegarde sera refusée tant que ce dossier et la destination "
                 "resteront ainsi"),
      dir);
}

QString destinationInsideFolder() {
  // A warning only: such a destination is left out of each scan, as the text's second line tells
  // the user.
  return Backup::tr(
      "Attention : le dossier de destination se trouve dans le dossier à sauvegarder\n"
      "Les sauvegardes de cette option seront laissées de côté lors de chaque sauvegarde");
}

QString noFreeVersion() {
  // Refusal text for the case where no version number is left for the option.
  return Backup::tr(
      "Impossible de lancer la sauvegarde...\n"
      "Tous les numéros de version de cette option sont déjà utilisés");
}

QString counterFileUnreadable(const QString& fileName) {
  // The file name fills §0, as in counterFileUnwritable below.
  return FormatMsg(Backup::tr("Impossible de lire le fichier des numéros de version\n§0"),
                   fileName);
}

QString counterFileUnwritable(const QString& fileName) {
  return FormatMsg(Backup::tr("Impossible d'enregistrer le fichier des numéros de version\n§0"),
                   fileName);
}

}  // namespace brelune::backup::texts
