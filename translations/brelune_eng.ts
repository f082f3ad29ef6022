<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="fr_FR">
<context>
    <name>Backup</name>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le dossier à sauvegarder n&apos;existe plus ou n&apos;est pas accessible...</source>
        <translation>Cannot start the backup...
The folder to back up no longer exists or cannot be reached...</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le dossier de destination est n&apos;existe plus ou n&apos;est pas accessible...
( s&apos;il existe, verifiez que ce dossier n&apos;est pas en lecture seule )</source>
        <translation>Cannot start the backup...
The destination folder no longer exists or cannot be reached...
( if it exists, check that this folder is not read-only )</translation>
    </message>
    <message>
        <source>Contrôle et mise en place de la sauvegarde
( Initialisation de la liste des fichiers )</source>
        <translation>Checking and preparing the backup
( Building the list of files )</translation>
    </message>
    <message>
        <source>La durée du contrôle dépend de la taille du dossier à examiner
Moins d&apos;une minute même pour de très gros dossiers...</source>
        <translation>The check takes longer for larger folders
Less than a minute, even for very large folders...</translation>
    </message>
    <message>
        <source>Abandon demandé
Pendant l&apos;initialisation de la sauvegarde...</source>
        <translation>Cancelled
While the backup was being prepared...</translation>
    </message>
    <message>
        <source>Il n&apos;y a aucun fichier à sauvegarder...
Vérifiez la cohérence de vos masques de sélection...</source>
        <translation>There are no files to back up...
Check that your selection masks are consistent...</translation>
    </message>
    <message>
        <source>Confirmez le lancement de la sauvegarde &quot; §0 &quot;
§1</source>
        <translation>Start the backup &quot; §0 &quot;?
§1</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer la liste des sauvegardes
§0</source>
        <translation>Cannot save the list of backups
§0</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier ( copie simple )
ESC pour abandonner</source>
        <translation>Backing up the folder ( plain copy )
ESC to cancel</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier ( copie versionnée )
ESC pour abandonner</source>
        <translation>Backing up the folder ( versioned copy )
ESC to cancel</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier dans un fichier Zip..
ESC pour abandonner</source>
        <translation>Backing up the folder into a Zip file..
ESC to cancel</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier dans un fichier Zip versionné...
ESC pour abandonner</source>
        <translation>Backing up the folder into a versioned Zip file...
ESC to cancel</translation>
    </message>
    <message>
        <source>Abandonner le travail en cours ?...</source>
        <translation>Cancel the work in progress?...</translation>
    </message>
    <message>
        <source>Abandon de la sauvegarde en cours
Suppression et ménage du travail partiellement effectué...</source>
        <translation>Cancelling the current backup
Removing and cleaning up the partial work...</translation>
    </message>
    <message>
        <source>Sauvegarde terminée et réalisée dans le dossier</source>
        <translation>Backup finished and saved in the folder</translation>
    </message>
    <message>
        <source>Attention : §0 fichier(s) n&apos;ont pas pu être sauvegardés
( illisibles, verrouillés ou liens sans cible )</source>
        <translation>Warning: §0 file(s) could not be backed up
( unreadable, locked or links without a target )</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le nom de ce dossier contient des caractères que Brelune ne sait pas lire :
§0

Renommez ce dossier ou choisissez-en un autre</source>
        <translation>Cannot start the backup...
The name of this folder contains characters that Brelune cannot read:
§0

Rename this folder or choose another one</translation>
    </message>
    <message>
        <source>La sauvegarde n&apos;a pas pu être réalisée
§0

La sauvegarde précédente est conservée telle qu&apos;elle était</source>
        <translation>The backup could not be made
§0

The previous backup is kept as it was</translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture dans le dossier de destination
§0</source>
        <translation>Write error in the destination folder
§0</translation>
    </message>
    <message>
        <source>Aucun des fichiers sélectionnés n&apos;a pu être sauvegardé
( illisibles, verrouillés ou liens sans cible )</source>
        <translation>None of the selected files could be backed up
( unreadable, locked or links without a target )</translation>
    </message>
    <message>
        <source>Le disque de destination n&apos;a pas confirmé l&apos;écriture des données</source>
        <translation>The destination disk did not confirm that the data was written</translation>
    </message>
    <message>
        <source>Impossible de donner son nom à la sauvegarde terminée
§0</source>
        <translation>Cannot give the finished backup its name
§0</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le dossier à sauvegarder est lui-même une sauvegarde de cette option ( ou se trouve dans l&apos;une d&apos;elles ) :
§0

Choisissez un autre dossier de destination ou renommez l&apos;option</source>
        <translation>Cannot start the backup...
The folder to back up is itself a backup of this option ( or lies inside one of them ):
§0

Choose another destination folder or rename the option</translation>
    </message>
    <message>
        <source>Attention : le dossier à sauvegarder est lui-même une sauvegarde de cette option ( ou se trouve dans l&apos;une d&apos;elles ) :
§0

La sauvegarde sera refusée tant que ce dossier et la destination resteront ainsi</source>
        <translation>Warning: the folder to back up is itself a backup of this option ( or lies inside one of them ):
§0

The backup will be refused as long as this folder and the destination stay so</translation>
    </message>
    <message>
        <source>Attention : le dossier de destination se trouve dans le dossier à sauvegarder
Les sauvegardes de cette option seront laissées de côté lors de chaque sauvegarde</source>
        <translation>Warning: the destination folder lies inside the folder to back up
The backups of this option will be left out of every backup</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Tous les numéros de version de cette option sont déjà utilisés</source>
        <translation>Cannot start the backup...
Every version number of this option is already in use</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier des numéros de version
§0</source>
        <translation>Cannot read the file of version numbers
§0</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier des numéros de version
§0</source>
        <translation>Cannot save the file of version numbers
§0</translation>
    </message>
    <message>
        <source>Sauvegarde vérifiée</source>
        <translation>Backup verified</translation>
    </message>
    <message>
        <source>Attention : §0 fichier(s) endommagé(s) dans la sauvegarde</source>
        <translation>Warning: §0 damaged file(s) in the backup</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Usage : brelune [--run NOM | --verify NOM | --list | --help | --version]

Sans argument, Brelune ouvre sa fenêtre.
  --run NOM       lance la sauvegarde de l&apos;option NOM, sans fenêtre ni question
  --verify NOM    vérifie la dernière sauvegarde de l&apos;option NOM
  --list          affiche les options de sauvegarde
  --help          affiche cette aide
  --version       affiche la version

Code de sortie de --run : 0 sauvegarde terminée, 1 terminée mais des fichiers
n&apos;ont pas pu être sauvegardés, 2 sauvegarde non réalisée.
Code de sortie de --verify : 0 rien d&apos;endommagé, 1 des fichiers endommagés,
2 vérification impossible ( aucune sauvegarde, archive illisible ... ).
</source>
        <translation>Usage: brelune [--run NAME | --verify NAME | --list | --help | --version]

Without an argument, Brelune opens its window.
  --run NAME      runs the backup option NAME, without a window or a question
  --verify NAME   verifies the latest backup of the option NAME
  --list          lists the backup options
  --help          shows this help
  --version       shows the version

Exit status of --run: 0 backup finished, 1 finished but some files could
not be backed up, 2 backup not made.
Exit status of --verify: 0 nothing damaged, 1 some files damaged,
2 verification impossible ( no backup, unreadable archive ... ).
</translation>
    </message>
    <message>
        <source>Argument inconnu : §0 ( brelune --help pour l&apos;aide )</source>
        <translation>Unknown argument: §0 ( brelune --help for help )</translation>
    </message>
    <message>
        <source>Argument en trop : §0 ( brelune --help pour l&apos;aide )</source>
        <translation>Unexpected argument: §0 ( brelune --help for help )</translation>
    </message>
    <message>
        <source>§0 attend le nom d&apos;une option de sauvegarde</source>
        <translation>§0 expects the name of a backup option</translation>
    </message>
    <message>
        <source>Aucune option de sauvegarde ne s&apos;appelle &quot; §0 &quot;</source>
        <translation>No backup option is named &quot; §0 &quot;</translation>
    </message>
    <message>
        <source>Brelune est déjà en cours d&apos;exécution sur ces données ( fenêtre ouverte ou sauvegarde en cours ) : sauvegarde non lancée</source>
        <translation>Brelune is already running on this data ( window open or backup in progress ): backup not started</translation>
    </message>
    <message>
        <source>Impossible de lire la liste des sauvegardes
§0</source>
        <translation>Cannot read the list of backups
§0</translation>
    </message>
    <message>
        <source>Il n&apos;y a aucun fichier à sauvegarder...
Vérifiez la cohérence de vos masques de sélection...</source>
        <translation>There are no files to back up...
Check that your selection masks are consistent...</translation>
    </message>
    <message>
        <source>Sauvegarde abandonnée : le travail partiel a été supprimé, la sauvegarde précédente est conservée</source>
        <translation>Backup abandoned: the partial work was removed, the previous backup is kept</translation>
    </message>
    <message>
        <source>L&apos;option &quot; §0 &quot; n&apos;a aucune sauvegarde dans sa destination</source>
        <translation>The option &quot; §0 &quot; has no backup in its destination</translation>
    </message>
    <message>
        <source>Archive illisible : §0
§1</source>
        <translation>Unreadable archive: §0
§1</translation>
    </message>
    <message>
        <source>endommagé : §0</source>
        <translation>damaged: §0</translation>
    </message>
    <message>
        <source>modifié depuis : §0</source>
        <translation>changed since: §0</translation>
    </message>
    <message>
        <source>nouveau : §0</source>
        <translation>new: §0</translation>
    </message>
    <message>
        <source>disparu de la source : §0</source>
        <translation>gone from the source: §0</translation>
    </message>
    <message>
        <source>Sauvegarde vérifiée : §0
Fichiers relus : §1
Endommagés : §2
Modifiés depuis : §3
Nouveaux : §4
Disparus de la source : §5
</source>
        <translation>Backup verified: §0
Files read back: §1
Damaged: §2
Changed since: §3
New: §4
Gone from the source: §5
</translation>
    </message>
    <message>
        <source>Sauvegarde : §0
Fichiers : §1
Octets : §2
Fichiers non sauvegardés : §3
Durée : §4
</source>
        <translation>Backup: §0
Files: §1
Bytes: §2
Files not backed up: §3
Duration: §4
</translation>
    </message>
    <message>
        <source>Fichiers endommagés à la relecture : §0</source>
        <translation>Files damaged when read back: §0</translation>
    </message>
    <message>
        <source>zip versionné</source>
        <translation>versioned zip</translation>
    </message>
    <message>
        <source>zip</source>
        <translation>zip</translation>
    </message>
    <message>
        <source>copie versionnée</source>
        <translation>versioned copy</translation>
    </message>
    <message>
        <source>copie</source>
        <translation>copy</translation>
    </message>
    <message>
        <source>jamais</source>
        <translation>never</translation>
    </message>
</context>
<context>
    <name>LanguageSwitch</name>
    <message>
        <source>Updating language resources...
Thank you for your patience</source>
        <translation>Updating language resources...
Thank you for your patience</translation>
    </message>
</context>
<context>
    <name>Restore</name>
    <message>
        <source>Historique vide...
Aucune sauvegarde dans le dossier de destination défini</source>
        <translation>Empty history...
No backup in the destination folder set for this option</translation>
    </message>
    <message>
        <source>Restaurer la sauvegarde dans le dossier...</source>
        <translation>Restore the backup into the folder...</translation>
    </message>
    <message>
        <source>Les fichiers du dossier vont être remplacés par une version plus ancienne
Important : ces remplacements sont irréversibles
Souhaitez-vous continuer ?...

Conseil avant de restaurer : s&apos;assurer d&apos;une sauvegarde du dossier actuel
Cela permet de vous garantir de toute perte irrémédiable...</source>
        <translation>The files of the folder will be replaced by an older version
Important: these replacements cannot be undone
Do you want to continue?...

Advice before restoring: make sure the current folder is backed up
That way nothing can be lost for good...</translation>
    </message>
    <message>
        <source>Contrôle et mise en place de la restauration
( Initialisation de la liste des fichiers )</source>
        <translation>Checking and preparing the restore
( Building the list of files )</translation>
    </message>
    <message>
        <source>La durée du contrôle dépend de la taille du dossier à examiner
Moins d&apos;une minute même pour de très gros dossiers...</source>
        <translation>The check takes longer for larger folders
Less than a minute even for very large folders...</translation>
    </message>
    <message>
        <source>Restauration de la sauvegarde dans le dossier
§0

ESC pour abandonner</source>
        <translation>Restoring the backup into the folder
§0

ESC to abandon</translation>
    </message>
    <message>
        <source>Abandonner le travail en cours ?...</source>
        <translation>Abandon the work in progress?...</translation>
    </message>
    <message>
        <source>Les fichiers déjà restaurés le resteront...</source>
        <translation>The files already restored will stay restored...</translation>
    </message>
    <message>
        <source>La restauration à été arrêtée en cours
Dans le dossier : §0

Une partie des fichiers ont cependant été restaurés...</source>
        <translation>The restore was stopped before its end
In the folder: §0

Some of the files were restored all the same...</translation>
    </message>
    <message>
        <source>Restauration du dossier terminée
§0</source>
        <translation>Folder restore finished
§0</translation>
    </message>
    <message>
        <source>Restauration du dossier terminée
§0

Attention : §1 fichier(s) n&apos;ont pas pu être restaurés</source>
        <translation>Folder restore finished
§0

Warning: §1 file(s) could not be restored</translation>
    </message>
    <message>
        <source>Impossible de restaurer dans ce dossier...
Le dossier choisi est la sauvegarde elle-même ou se trouve à l&apos;intérieur :
§0</source>
        <translation>Cannot restore into this folder...
The chosen folder is the backup itself or lies inside it:
§0</translation>
    </message>
    <message>
        <source>La restauration n&apos;a pas pu être faite...
§0</source>
        <translation>The restore could not be done...
§0</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_CreaDos</name>
    <message>
        <source>Créer un nouveau dossier...</source>
        <translation>Create a new folder...</translation>
    </message>
    <message>
        <source>Dossier en cours</source>
        <translation>Current folder</translation>
    </message>
    <message>
        <source>Nom du nouveau dossier</source>
        <translation>Name of the new folder</translation>
    </message>
    <message>
        <source>Créer un sous-dossier de celui sélectionné</source>
        <translation>Create a sub-folder of the selected one</translation>
    </message>
    <message>
        <source>Créer un dossier de même niveau que celui sélectionné</source>
        <translation>Create a folder beside the selected one</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Nom de fichier ou de dossier non valide...</source>
        <translation>Invalid file or folder name...</translation>
    </message>
    <message>
        <source>§0
Ce dossier existe déjà...</source>
        <translation>§0
This folder already exists...</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_Dlg</name>
    <message>
        <source>  Ne plus poser cette question</source>
        <translation>  Do not ask this question again</translation>
    </message>
    <message>
        <source>Clic ou pressez une touche pour continuer...</source>
        <translation>Click or press a key to continue...</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Une touche pour continuer...</source>
        <translation>Press a key to continue...</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Confirmation...</source>
        <translation>Confirmation...</translation>
    </message>
    <message>
        <source>Merci de votre patience...</source>
        <translation>Thank you for your patience...</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_HistoDirs</name>
    <message>
        <source>Historique des dossiers de travail...</source>
        <translation>Recent working folders...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Double clic sur un dossier pour quitter l&apos;historique en validant ce dossier</source>
        <translation>Double-click a folder to leave the history and choose that folder</translation>
    </message>
    <message>
        <source>Désolé...
L&apos;historique des dossiers est vide</source>
        <translation>Sorry...
The folder history is empty</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_HistoSauvegarde</name>
    <message>
        <source> Sauvegardes</source>
        <translation> Backups</translation>
    </message>
    <message>
        <source>Sauvegardes dans des archives Zip</source>
        <translation>Backups in Zip archives</translation>
    </message>
    <message>
        <source>Sauvegardes par copie</source>
        <translation>Backups by copy</translation>
    </message>
    <message>
        <source>Dossier défini pour les sauvegardes</source>
        <translation>Folder set for the backups</translation>
    </message>
    <message>
        <source> Sauvegardes du dossier</source>
        <translation> Backups of the folder</translation>
    </message>
    <message>
        <source>  Date</source>
        <translation>  Date</translation>
    </message>
    <message>
        <source>Liste par type et dans l&apos;ordre décroissant des dates de sauvegarde</source>
        <translation>List by type, newest backup first</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>Restaurer la sauvegarde sélectionnée ( F12 )</source>
        <translation>Restore the selected backup ( F12 )</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Supprimer la sauvegarde sélectionnée ( Suppr )</source>
        <translation>Delete the selected backup ( Del )</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Quitter ( Esc )</source>
        <translation>Quit ( Esc )</translation>
    </message>
    <message>
        <source> Restaurations possibles...</source>
        <translation> Backups you can restore...</translation>
    </message>
    <message>
        <source>Historique §0</source>
        <translation>History §0</translation>
    </message>
    <message>
        <source>Confirmez la suppression de la sauvegarde sélectionnée</source>
        <translation>Confirm the deletion of the selected backup</translation>
    </message>
    <message>
        <source>Indiquez le type de suppression souhaitée...
( Fichiers mis dans la corbeille ou pas )</source>
        <translation>Choose how to delete...
( Files put in the trash or not )</translation>
    </message>
    <message>
        <source>Supprimés</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Poubelle</source>
        <translation>Trash</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_MainVaze</name>
    <message>
        <source>( F5 ) Lancer la sauvegarde de l&apos;option sélectionnée  ( INS ) Creér une nouvelle option de sauvegarde</source>
        <translation>( F5 ) Run the backup of the selected option  ( INS ) Create a new backup option</translation>
    </message>
    <message>
        <source>Gestion des sauvegardes</source>
        <translation>Backups</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Créer une nouvelle option de sauvegarde ( INS )</source>
        <translation>Create a new backup option ( INS )</translation>
    </message>
    <message>
        <source>Lancer la sauvegarde sélectionnée ( F5 ou Double clic sur une option de la liste )</source>
        <translation>Run the selected backup ( F5 or double-click an option of the list )</translation>
    </message>
    <message>
        <source>Changer la destination de l&apos;option de sauvegarde sélectionnée ( F2 )</source>
        <translation>Change the destination of the selected backup option ( F2 )</translation>
    </message>
    <message>
        <source>Historique des sauvegardes de l&apos;option sélectionnée</source>
        <translation>History of the backups of the selected option</translation>
    </message>
    <message>
        <source>Restaurer une sauvegarde de l&apos;option sélectionnée ( F9 )</source>
        <translation>Restore a backup of the selected option ( F9 )</translation>
    </message>
    <message>
        <source>Supprimer l&apos;option de sauvegarde séléctionnée ( Suppr )</source>
        <translation>Delete the selected backup option ( Del )</translation>
    </message>
    <message>
        <source>Langue du programme</source>
        <translation>Program language</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>French</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Prise en main du programme</source>
        <translation>Getting started</translation>
    </message>
    <message>
        <source>Demander confirmation avant de lancer une sauvegarde</source>
        <translation>Ask for confirmation before starting a backup</translation>
    </message>
    <message>
        <source>Afficher le message préventif avant toute restauration</source>
        <translation>Show the warning before every restore</translation>
    </message>
    <message>
        <source>Réduire l&apos;écran au démarrage d&apos;une sauvegarde ou d&apos;un restauration</source>
        <translation>Minimise the window when a backup or a restore starts</translation>
    </message>
    <message>
        <source>Afficher le raccourci de Brelune sur le bureau</source>
        <translation>Show the Brelune shortcut on the desktop</translation>
    </message>
    <message>
        <source> Sauvegardes configurées</source>
        <translation> Configured backups</translation>
    </message>
    <message>
        <source>( F5 ou Double clic ) Pour lancer la sauvegarde de l&apos;option sélectionnée</source>
        <translation>( F5 or double-click ) To run the backup of the selected option</translation>
    </message>
    <message>
        <source>Entête de l&apos;option de sauvegarde sélectionnées ( non modifiable )</source>
        <translation>Header of the selected backup option ( read-only )</translation>
    </message>
    <message>
        <source>Nom : </source>
        <translation>Name: </translation>
    </message>
    <message>
        <source>Dernière sauvegarde le :</source>
        <translation>Last backup on:</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>Duration:</translation>
    </message>
    <message>
        <source>Dossier à sauvegarder : </source>
        <translation>Folder to back up: </translation>
    </message>
    <message>
        <source>Destination de la sauvegarde : </source>
        <translation>Backup destination: </translation>
    </message>
    <message>
        <source>Sauvegarde par simple copie</source>
        <translation>Backup by plain copy</translation>
    </message>
    <message>
        <source>Sauvegarde dans un fichier Zip</source>
        <translation>Backup into a Zip file</translation>
    </message>
    <message>
        <source>Inclure les sous-dossiers</source>
        <translation>Include sub-folders</translation>
    </message>
    <message>
        <source>Cocher pour que la sauvegarde enregistre aussi les fichiers des sous-dossiers</source>
        <translation>Check so that the backup also saves the files of the sub-folders</translation>
    </message>
    <message>
        <source>Sauvegarde versionnée</source>
        <translation>Versioned backup</translation>
    </message>
    <message>
        <source>Sauvegarde versionnée : un nouveau dossier ( ou fichier zip ) est créé à chaque sauvegarde. Le N° d&apos;indice est automatiquement défini par le programme</source>
        <translation>Versioned backup: a new folder ( or zip file ) is created by every backup. Its number is set by the program automatically</translation>
    </message>
    <message>
        <source>Fichiers à exclure ( masques séparés par un point virgule )</source>
        <translation>Files to exclude ( masks separated by a semicolon )</translation>
    </message>
    <message>
        <source>Les fichiers correspondants à l&apos;un des masques définis ne seront pas sauvegardés</source>
        <translation>Files that match one of the masks will not be backed up</translation>
    </message>
    <message>
        <source>Ne sauver que les fichiers ( tous les fichiers par défaut )</source>
        <translation>Back up only the files ( all files by default )</translation>
    </message>
    <message>
        <source>A ne définir que pour des sauvegardes partielles ou ciblées...</source>
        <translation>To be set only for partial or targeted backups...</translation>
    </message>
    <message>
        <source>Seuls les fichiers correspondants à l&apos;un des masques définies seront sauvegardés</source>
        <translation>Only the files that match one of the masks will be backed up</translation>
    </message>
    <message>
        <source>Pour définir les masques utilisez les caractères de substitution  (  * et ? )</source>
        <translation>To define the masks use the wildcard characters  (  * and ? )</translation>
    </message>
    <message>
        <source>Les masques sont indépendants de la casse mais attention à ne pas créer de conflit entre les fichiers à sauver et ceux à exclure ( prioritaire )</source>
        <translation>Masks ignore case, but take care not to create a conflict between the files to back up and the files to exclude ( which win )</translation>
    </message>
    <message>
        <source>Exemple de masque :</source>
        <translation>Example of a mask:</translation>
    </message>
    <message>
        <source>Lancer la sauvegarde sélectionnée</source>
        <translation>Run the selected backup</translation>
    </message>
    <message>
        <source>Durée : </source>
        <translation>Duration: </translation>
    </message>
    <message>
        <source>Estimée à : </source>
        <translation>Estimated at: </translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Quitter le programme de sauvegarde ( ESC )</source>
        <translation>Quit the backup program ( ESC )</translation>
    </message>
    <message>
        <source>Clic sur l&apos;icône pour Afficher / Réduire le programme</source>
        <translation>Click the icon to Show / Minimise the program</translation>
    </message>
    <message>
        <source>Erreur inattendue</source>
        <translation>Unexpected error</translation>
    </message>
    <message>
        <source>Brelune : Outil de sauvegarde de dossiers</source>
        <translation>Brelune: Folder backup tool</translation>
    </message>
    <message>
        <source>Confirmez la suppression de l&apos;option de sauvegarde</source>
        <translation>Confirm the deletion of the backup option</translation>
    </message>
    <message>
        <source>Cette suppression ne touche pas aux sauvegardes déjà réalisées...</source>
        <translation>This deletion leaves the backups already made untouched...</translation>
    </message>
    <message>
        <source>Nom de la sauvegarde</source>
        <translation>Name of the backup</translation>
    </message>
    <message>
        <source>Dossier à Sauvegarder</source>
        <translation>Folder to Back Up</translation>
    </message>
    <message>
        <source>Destination de la sauvegarde</source>
        <translation>Backup destination</translation>
    </message>
    <message>
        <source>Destination de </source>
        <translation>Destination of </translation>
    </message>
    <message>
        <source>Vérifier chaque sauvegarde après sa création</source>
        <translation>Verify each backup after it is made</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_New</name>
    <message>
        <source>Nom</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_seldir</name>
    <message>
        <source>Historique des derniers dossiers de travail ( CTRL + H )</source>
        <translation>Recent working folders ( CTRL + H )</translation>
    </message>
    <message>
        <source>Créer un nouveau dossier ( INS )</source>
        <translation>Create a new folder ( INS )</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Valider le dossier sélectionné ( F12 )</source>
        <translation>Choose the selected folder ( F12 )</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Fermer l&apos;expert sans valider de dossier ( ESC )</source>
        <translation>Close the wizard without choosing a folder ( ESC )</translation>
    </message>
    <message>
        <source>Chargement de la liste des dossiers....</source>
        <translation>Loading the list of folders....</translation>
    </message>
    <message>
        <source>Sélectionner un dossier...</source>
        <translation>Select a folder...</translation>
    </message>
</context>
<context>
    <name>brelune::THelpWindow</name>
    <message>
        <source>Aide de Brelune</source>
        <translation>Brelune Help</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Forward</translation>
    </message>
    <message>
        <source>Rechercher dans l&apos;aide (Entrée)</source>
        <translation>Search the help (Enter)</translation>
    </message>
    <message>
        <source>Sommaire</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>Pages trouvées</source>
        <translation>Pages found</translation>
    </message>
    <message>
        <source>Aucune page ne contient ce texte.</source>
        <translation>No page holds this text.</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce que c&apos;est ?</source>
        <translation>What&apos;s this?</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Une sauvegarde de Brelune est en cours sur ces données : réessayez quand elle sera terminée.</source>
        <translation>A Brelune backup is running on this data: try again when it has finished.</translation>
    </message>
    <message>
        <source>Le dossier des données de Brelune est inutilisable :
</source>
        <translation>Brelune&apos;s data folder cannot be used:
</translation>
    </message>
</context>
</TS>
