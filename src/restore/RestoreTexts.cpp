// Texts of the history and restore commands; translated at the moment they
// are shown so that a change of language applies to the next message.
#include "RestoreTexts.h"

#include "common/TextTools.h"

#include <QCoreApplication>
#include <QStringList>

namespace brelune::restore::texts {
namespace {

// The context of these texts in the translation files.
class Restore {
  // Q_DECLARE_TR_FUNCTIONS gives this plain class a static tr() under the "Restore" context, with
  // no QObject needed.
  Q_DECLARE_TR_FUNCTIONS(Restore)
};

}  // namespace

QString historyEmpty() {
  return Restore::tr("Historique vide...\nAucune sauvegarde dans le dossier de destination défini");
}

QString pickerCaption() { return Restore::tr("Restaurer la sauvegarde dans le dossier..."); }

QString warning() {
  return Restore::tr("Les fichiers du dossier vont être remplacés par une version plus ancienne\n"
            "Important : ces remplacements sont irréversibles\n"
            "Souhaitez-vous continuer ?...\n\n"
            "Conseil avant de restaurer : s'assurer d'une sauvegarde du dossier actuel\n"
            "Cela permet de vous garantir de toute perte irrémédiable...");
}

// Two separate tr() texts joined by a blank line, so each half is translated on its own.
QString listingWait() {
  return Restore::tr("Contrôle et mise en place de la restauration\n"
            "( Initialisation de la liste des fichiers )") +
         "\n\n" +
         Restore::tr("La durée du contrôle dépend de la taille du dossier à examiner\n"
            "Moins d'une minute même pour de très gros dossiers...");
}

// §0 is where FormatMsg puts the target folder. RestoreRun passes it with its final "/".
QString progress(const QString& target) {
  return FormatMsg(Restore::tr("Restauration de la sauvegarde dans le dossier\n§0\n\nESC pour abandonner"),
                   target);
}

// Both lines are translated on their own and joined by a single newline.
QString abandonQuestion() {
  return Restore::tr("Abandonner le travail en cours ?...") + "\n" +
         Restore::tr("Les fichiers déjà restaurés le resteront...");
}

QString stopped(const QString& target) {
  return FormatMsg(Restore::tr("La restauration à été arrêtée en cours\nDans le dossier : §0\n\n"
                      "Une partie des fichiers ont cependant été restaurés..."),
                   target);
}

// A count of 0 picks the one-line text. Otherwise §0 takes the target and §1 the count, so 3 gives
// "3 fichier(s)".
QString finished(const QString& target, int notRestored) {
  if (notRestored == 0) return FormatMsg(Restore::tr("Restauration du dossier terminée\n§0"), target);
  return FormatMsg(Restore::tr("Restauration du dossier terminée\n§0\n\n"
                      "Attention : §1 fichier(s) n'ont pas pu être restaurés"),
                   QStringList{target, QString::number(notRestored)});
}

// RestoreRun passes the target with AddBackslash applied.
QString targetInsideBackup(const QString& target) {
  return FormatMsg(Restore::tr("Impossible de restaurer dans ce dossier...\n"
                      "Le dossier choisi est la sauvegarde elle-même ou se trouve à l'intérieur :\n§0"),
                   target);
}

// RestoreRun passes either the exception text of a failed extraction or the path of a target it
// could not sync.
QString failed(const QString& reason) {
  return FormatMsg(Restore::tr("La restauration n'a pas pu être faite...\n§0"), reason);
}

}  // namespace brelune::restore::texts
