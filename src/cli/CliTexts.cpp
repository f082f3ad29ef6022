/*
 * Builds each command-line message as a translatable text in the CommandLine context, filling its
 * §n placeholders with FormatMsg. The French source strings are the keys looked up in the
 * translation files. Changing their wording, spacing or placeholders leaves any existing
 * translation of them unmatched, so that text shows in French until it is translated again.
 */
#include "CliTexts.h"

#include "common/TextTools.h"

#include <QCoreApplication>

namespace brelune::cli::texts {
namespace {

// The context of these texts in the translation files.
class CommandLine {
  // Supplies CommandLine::tr, so every text here shares one translation context; renaming the
  // class moves them all into a new, untranslated context.
  Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

}  // namespace

// The exit codes listed here describe what runOption and the verify command return, so a change to
// either needs this text changed with it.
QString usage() {
  return CommandLine::tr("Usage : brelune [--run NOM | --verify NOM | --list | --help | --version]\n"
            "\n"
            "Sans argument, Brelune ouvre sa fenêtre.\n"
            "  --run NOM       lance la sauvegarde de l'option NOM, sans fenêtre ni question\n"
            "  --verify NOM    vérifie la dernière sauvegarde de l'option NOM\n"
            "  --list          affiche les options de sauvegarde\n"
            "  --help          affiche cette aide\n"
            "  --version       affiche la version\n"
            "\n"
            "Code de sortie de --run : 0 sauvegarde terminée, 1 terminée mais des fichiers\n"
            "n'ont pas pu être sauvegardés, 2 sauvegarde non réalisée.\n"
            "Code de sortie de --verify : 0 rien d'endommagé, 1 des fichiers endommagés,\n"
            "2 vérification impossible ( aucune sauvegarde, archive illisible ... ).\n");
}

QString unknownArgument(const QString& argument) {
  return FormatMsg(CommandLine::tr("Argument inconnu : §0 ( brelune --help pour l'aide )"), argument);
}

QString unexpectedArgument(const QString& argument) {
  return FormatMsg(CommandLine::tr("Argument en trop : §0 ( brelune --help pour l'aide )"), argument);
}

QString needsOneName(const QString& option) {
  return FormatMsg(CommandLine::tr("§0 attend le nom d'une option de sauvegarde"), option);
}

QString unknownOption(const QString& name) {
  return FormatMsg(CommandLine::tr("Aucune option de sauvegarde ne s'appelle \" §0 \""), name);
}

// Printed when the lock of the data folder cannot be taken, before the option list is read.
QString lockHeld() {
  return CommandLine::tr("Brelune est déjà en cours d'exécution sur ces données ( fenêtre ouverte ou "
            "sauvegarde en cours ) : sauvegarde non lancée");
}

QString listUnreadable(const QString& fileName) {
  return FormatMsg(CommandLine::tr("Impossible de lire la liste des sauvegardes\n§0"), fileName);
}

QString scanFoundNothing() {
  return CommandLine::tr("Il n'y a aucun fichier à sauvegarder...\n"
            "Vérifiez la cohérence de vos masques de sélection...");
}

// Printed when runBackup reports an abandoned run, which is also what a SIGINT or SIGTERM through
// ConsoleHost leads to.
QString runAbandoned() {
  return CommandLine::tr("Sauvegarde abandonnée : le travail partiel a été supprimé, "
            "la sauvegarde précédente est conservée");
}

QString noBackup(const QString& name) {
  return FormatMsg(CommandLine::tr("L'option \" §0 \" n'a aucune sauvegarde dans sa destination"), name);
}

QString archiveUnreadable(const QString& archive, const QString& why) {
  // The QVariantList fills the placeholders in order: §0 the archive, §1 the reason.
  return FormatMsg(CommandLine::tr("Archive illisible : §0\n§1"), QVariantList{archive, why});
}

QString damagedFile(const QString& path) { return FormatMsg(CommandLine::tr("endommagé : §0"), path); }
QString changedFile(const QString& path) { return FormatMsg(CommandLine::tr("modifié depuis : §0"), path); }
QString newFile(const QString& path) { return FormatMsg(CommandLine::tr("nouveau : §0"), path); }
QString goneFile(const QString& path) { return FormatMsg(CommandLine::tr("disparu de la source : §0"), path); }

QString verifySummary(const QString& backup, int checked, int damaged, int changed, int added,
                      int gone) {
  // §0 to §5 take backup, checked, damaged, changed, added and gone in that order. The text ends
  // with a line break, so printLine adds none.
  return FormatMsg(CommandLine::tr("Sauvegarde vérifiée : §0\n"
                      "Fichiers relus : §1\n"
                      "Endommagés : §2\n"
                      "Modifiés depuis : §3\n"
                      "Nouveaux : §4\n"
                      "Disparus de la source : §5\n"),
                   QVariantList{backup, checked, damaged, changed, added, gone});
}

QString runFacts(const QString& target, qint64 files, qint64 bytes, int notBackedUp,
                 const QString& duration) {
  // §0 to §4 follow the argument order. The trailing line break again keeps printLine from adding
  // another one.
  return FormatMsg(CommandLine::tr("Sauvegarde : §0\n"
                      "Fichiers : §1\n"
                      "Octets : §2\n"
                      "Fichiers non sauvegardés : §3\n"
                      "Durée : §4\n"),
                   QVariantList{target, files, bytes, notBackedUp, duration});
}

QString damagedAfterRun(int damaged) {
  return FormatMsg(CommandLine::tr("Fichiers endommagés à la relecture : §0"), damaged);
}

QString optionLine(const QString& name, const QString& kind, const QString& dir,
                   const QString& dest, const QString& lastRun) {
  // Not passed through tr, so the tab-separated layout is the same in every interface language;
  // only the kind and the never word are translated.
  return FormatMsg(QStringLiteral("§0\t§1\t§2\t§3\t§4"),
                   QVariantList{name, kind, dir, dest, lastRun});
}

QString kindName(bool zip, bool versioned) {
  // Zip decides the family and versioned adds the qualifier; for example zip true and versioned
  // false give "zip", while both false give "copie".
  if (zip) return versioned ? CommandLine::tr("zip versionné") : CommandLine::tr("zip");
  return versioned ? CommandLine::tr("copie versionnée") : CommandLine::tr("copie");
}

// Fills the last-run column of --list for an option with no recorded date.
QString neverRun() { return CommandLine::tr("jamais"); }

}  // namespace brelune::cli::texts
