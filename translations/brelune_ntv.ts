<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR" sourcelanguage="fr_FR">
<context>
    <name>Backup</name>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le dossier à sauvegarder n&apos;existe plus ou n&apos;est pas accessible...</source>
        <translation>Impossible de lancer la sauvegarde...
Le dossier à sauvegarder n&apos;existe plus ou n&apos;est pas accessible...</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le dossier de destination est n&apos;existe plus ou n&apos;est pas accessible...
( s&apos;il existe, verifiez que ce dossier n&apos;est pas en lecture seule )</source>
        <translation>Impossible de lancer la sauvegarde...
Le dossier de destination est n&apos;existe plus ou n&apos;est pas accessible...
( s&apos;il existe, verifiez que ce dossier n&apos;est pas en lecture seule )</translation>
    </message>
    <message>
        <source>Contrôle et mise en place de la sauvegarde
( Initialisation de la liste des fichiers )</source>
        <translation>Contrôle et mise en place de la sauvegarde
( Initialisation de la liste des fichiers )</translation>
    </message>
    <message>
        <source>La durée du contrôle dépend de la taille du dossier à examiner
Moins d&apos;une minute même pour de très gros dossiers...</source>
        <translation>La durée du contrôle dépend de la taille du dossier à examiner
Moins d&apos;une minute même pour de très gros dossiers...</translation>
    </message>
    <message>
        <source>Abandon demandé
Pendant l&apos;initialisation de la sauvegarde...</source>
        <translation>Abandon demandé
Pendant l&apos;initialisation de la sauvegarde...</translation>
    </message>
    <message>
        <source>Il n&apos;y a aucun fichier à sauvegarder...
Vérifiez la cohérence de vos masques de sélection...</source>
        <translation>Il n&apos;y a aucun fichier à sauvegarder...
Vérifiez la cohérence de vos masques de sélection...</translation>
    </message>
    <message>
        <source>Confirmez le lancement de la sauvegarde &quot; §0 &quot;
§1</source>
        <translation>Confirmez le lancement de la sauvegarde &quot; §0 &quot;
§1</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer la liste des sauvegardes
§0</source>
        <translation>Impossible d&apos;enregistrer la liste des sauvegardes
§0</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier ( copie simple )
ESC pour abandonner</source>
        <translation>Sauvegarde du dossier ( copie simple )
ESC pour abandonner</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier ( copie versionnée )
ESC pour abandonner</source>
        <translation>Sauvegarde du dossier ( copie versionnée )
ESC pour abandonner</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier dans un fichier Zip..
ESC pour abandonner</source>
        <translation>Sauvegarde du dossier dans un fichier Zip..
ESC pour abandonner</translation>
    </message>
    <message>
        <source>Sauvegarde du dossier dans un fichier Zip versionné...
ESC pour abandonner</source>
        <translation>Sauvegarde du dossier dans un fichier Zip versionné...
ESC pour abandonner</translation>
    </message>
    <message>
        <source>Abandonner le travail en cours ?...</source>
        <translation>Abandonner le travail en cours ?...</translation>
    </message>
    <message>
        <source>Abandon de la sauvegarde en cours
Suppression et ménage du travail partiellement effectué...</source>
        <translation>Abandon de la sauvegarde en cours
Suppression et ménage du travail partiellement effectué...</translation>
    </message>
    <message>
        <source>Sauvegarde terminée et réalisée dans le dossier</source>
        <translation>Sauvegarde terminée et réalisée dans le dossier</translation>
    </message>
    <message>
        <source>Attention : §0 fichier(s) n&apos;ont pas pu être sauvegardés
( illisibles, verrouillés ou liens sans cible )</source>
        <translation>Attention : §0 fichier(s) n&apos;ont pas pu être sauvegardés
( illisibles, verrouillés ou liens sans cible )</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le nom de ce dossier contient des caractères que Brelune ne sait pas lire :
§0

Renommez ce dossier ou choisissez-en un autre</source>
        <translation>Impossible de lancer la sauvegarde...
Le nom de ce dossier contient des caractères que Brelune ne sait pas lire :
§0

Renommez ce dossier ou choisissez-en un autre</translation>
    </message>
    <message>
        <source>La sauvegarde n&apos;a pas pu être réalisée
§0

La sauvegarde précédente est conservée telle qu&apos;elle était</source>
        <translation>La sauvegarde n&apos;a pas pu être réalisée
§0

La sauvegarde précédente est conservée telle qu&apos;elle était</translation>
    </message>
    <message>
        <source>Erreur d&apos;écriture dans le dossier de destination
§0</source>
        <translation>Erreur d&apos;écriture dans le dossier de destination
§0</translation>
    </message>
    <message>
        <source>Aucun des fichiers sélectionnés n&apos;a pu être sauvegardé
( illisibles, verrouillés ou liens sans cible )</source>
        <translation>Aucun des fichiers sélectionnés n&apos;a pu être sauvegardé
( illisibles, verrouillés ou liens sans cible )</translation>
    </message>
    <message>
        <source>Le disque de destination n&apos;a pas confirmé l&apos;écriture des données</source>
        <translation>Le disque de destination n&apos;a pas confirmé l&apos;écriture des données</translation>
    </message>
    <message>
        <source>Impossible de donner son nom à la sauvegarde terminée
§0</source>
        <translation>Impossible de donner son nom à la sauvegarde terminée
§0</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Le dossier à sauvegarder est lui-même une sauvegarde de cette option ( ou se trouve dans l&apos;une d&apos;elles ) :
§0

Choisissez un autre dossier de destination ou renommez l&apos;option</source>
        <translation>Impossible de lancer la sauvegarde...
Le dossier à sauvegarder est lui-même une sauvegarde de cette option ( ou se trouve dans l&apos;une d&apos;elles ) :
§0

Choisissez un autre dossier de destination ou renommez l&apos;option</translation>
    </message>
    <message>
        <source>Attention : le dossier à sauvegarder est lui-même une sauvegarde de cette option ( ou se trouve dans l&apos;une d&apos;elles ) :
§0

La sauvegarde sera refusée tant que ce dossier et la destination resteront ainsi</source>
        <translation>Attention : le dossier à sauvegarder est lui-même une sauvegarde de cette option ( ou se trouve dans l&apos;une d&apos;elles ) :
§0

La sauvegarde sera refusée tant que ce dossier et la destination resteront ainsi</translation>
    </message>
    <message>
        <source>Attention : le dossier de destination se trouve dans le dossier à sauvegarder
Les sauvegardes de cette option seront laissées de côté lors de chaque sauvegarde</source>
        <translation>Attention : le dossier de destination se trouve dans le dossier à sauvegarder
Les sauvegardes de cette option seront laissées de côté lors de chaque sauvegarde</translation>
    </message>
    <message>
        <source>Impossible de lancer la sauvegarde...
Tous les numéros de version de cette option sont déjà utilisés</source>
        <translation>Impossible de lancer la sauvegarde...
Tous les numéros de version de cette option sont déjà utilisés</translation>
    </message>
    <message>
        <source>Impossible de lire le fichier des numéros de version
§0</source>
        <translation>Impossible de lire le fichier des numéros de version
§0</translation>
    </message>
    <message>
        <source>Impossible d&apos;enregistrer le fichier des numéros de version
§0</source>
        <translation>Impossible d&apos;enregistrer le fichier des numéros de version
§0</translation>
    </message>
    <message>
        <source>Sauvegarde vérifiée</source>
        <translation>Sauvegarde vérifiée</translation>
    </message>
    <message>
        <source>Attention : §0 fichier(s) endommagé(s) dans la sauvegarde</source>
        <translation>Attention : §0 fichier(s) endommagé(s) dans la sauvegarde</translation>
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
        <translation>Usage : brelune [--run NOM | --verify NOM | --list | --help | --version]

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
</translation>
    </message>
    <message>
        <source>Argument inconnu : §0 ( brelune --help pour l&apos;aide )</source>
        <translation>Argument inconnu : §0 ( brelune --help pour l&apos;aide )</translation>
    </message>
    <message>
        <source>Argument en trop : §0 ( brelune --help pour l&apos;aide )</source>
        <translation>Argument en trop : §0 ( brelune --help pour l&apos;aide )</translation>
    </message>
    <message>
        <source>§0 attend le nom d&apos;une option de sauvegarde</source>
        <translation>§0 attend le nom d&apos;une option de sauvegarde</translation>
    </message>
    <message>
        <source>Aucune option de sauvegarde ne s&apos;appelle &quot; §0 &quot;</source>
        <translation>Aucune option de sauvegarde ne s&apos;appelle &quot; §0 &quot;</translation>
    </message>
    <message>
        <source>Brelune est déjà en cours d&apos;exécution sur ces données ( fenêtre ouverte ou sauvegarde en cours ) : sauvegarde non lancée</source>
        <translation>Brelune est déjà en cours d&apos;exécution sur ces données ( fenêtre ouverte ou sauvegarde en cours ) : sauvegarde non lancée</translation>
    </message>
    <message>
        <source>Impossible de lire la liste des sauvegardes
§0</source>
        <translation>Impossible de lire la liste des sauvegardes
§0</translation>
    </message>
    <message>
        <source>Il n&apos;y a aucun fichier à sauvegarder...
Vérifiez la cohérence de vos masques de sélection...</source>
        <translation>Il n&apos;y a aucun fichier à sauvegarder...
Vérifiez la cohérence de vos masques de sélection...</translation>
    </message>
    <message>
        <source>Sauvegarde abandonnée : le travail partiel a été supprimé, la sauvegarde précédente est conservée</source>
        <translation>Sauvegarde abandonnée : le travail partiel a été supprimé, la sauvegarde précédente est conservée</translation>
    </message>
    <message>
        <source>L&apos;option &quot; §0 &quot; n&apos;a aucune sauvegarde dans sa destination</source>
        <translation>L&apos;option &quot; §0 &quot; n&apos;a aucune sauvegarde dans sa destination</translation>
    </message>
    <message>
        <source>Archive illisible : §0
§1</source>
        <translation>Archive illisible : §0
§1</translation>
    </message>
    <message>
        <source>endommagé : §0</source>
        <translation>endommagé : §0</translation>
    </message>
    <message>
        <source>modifié depuis : §0</source>
        <translation>modifié depuis : §0</translation>
    </message>
    <message>
        <source>nouveau : §0</source>
        <translation>nouveau : §0</translation>
    </message>
    <message>
        <source>disparu de la source : §0</source>
        <translation>disparu de la source : §0</translation>
    </message>
    <message>
        <source>Sauvegarde vérifiée : §0
Fichiers relus : §1
Endommagés : §2
Modifiés depuis : §3
Nouveaux : §4
Disparus de la source : §5
</source>
        <translation>Sauvegarde vérifiée : §0
Fichiers relus : §1
Endommagés : §2
Modifiés depuis : §3
Nouveaux : §4
Disparus de la source : §5
</translation>
    </message>
    <message>
        <source>Sauvegarde : §0
Fichiers : §1
Octets : §2
Fichiers non sauvegardés : §3
Durée : §4
</source>
        <translation>Sauvegarde : §0
Fichiers : §1
Octets : §2
Fichiers non sauvegardés : §3
Durée : §4
</translation>
    </message>
    <message>
        <source>Fichiers endommagés à la relecture : §0</source>
        <translation>Fichiers endommagés à la relecture : §0</translation>
    </message>
    <message>
        <source>zip versionné</source>
        <translation>zip versionné</translation>
    </message>
    <message>
        <source>zip</source>
        <translation>zip</translation>
    </message>
    <message>
        <source>copie versionnée</source>
        <translation>copie versionnée</translation>
    </message>
    <message>
        <source>copie</source>
        <translation>copie</translation>
    </message>
    <message>
        <source>jamais</source>
        <translation>jamais</translation>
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
        <translation>Historique vide...
Aucune sauvegarde dans le dossier de destination défini</translation>
    </message>
    <message>
        <source>Restaurer la sauvegarde dans le dossier...</source>
        <translation>Restaurer la sauvegarde dans le dossier...</translation>
    </message>
    <message>
        <source>Les fichiers du dossier vont être remplacés par une version plus ancienne
Important : ces remplacements sont irréversibles
Souhaitez-vous continuer ?...

Conseil avant de restaurer : s&apos;assurer d&apos;une sauvegarde du dossier actuel
Cela permet de vous garantir de toute perte irrémédiable...</source>
        <translation>Les fichiers du dossier vont être remplacés par une version plus ancienne
Important : ces remplacements sont irréversibles
Souhaitez-vous continuer ?...

Conseil avant de restaurer : s&apos;assurer d&apos;une sauvegarde du dossier actuel
Cela permet de vous garantir de toute perte irrémédiable...</translation>
    </message>
    <message>
        <source>Contrôle et mise en place de la restauration
( Initialisation de la liste des fichiers )</source>
        <translation>Contrôle et mise en place de la restauration
( Initialisation de la liste des fichiers )</translation>
    </message>
    <message>
        <source>La durée du contrôle dépend de la taille du dossier à examiner
Moins d&apos;une minute même pour de très gros dossiers...</source>
        <translation>La durée du contrôle dépend de la taille du dossier à examiner
Moins d&apos;une minute même pour de très gros dossiers...</translation>
    </message>
    <message>
        <source>Restauration de la sauvegarde dans le dossier
§0

ESC pour abandonner</source>
        <translation>Restauration de la sauvegarde dans le dossier
§0

ESC pour abandonner</translation>
    </message>
    <message>
        <source>Abandonner le travail en cours ?...</source>
        <translation>Abandonner le travail en cours ?...</translation>
    </message>
    <message>
        <source>Les fichiers déjà restaurés le resteront...</source>
        <translation>Les fichiers déjà restaurés le resteront...</translation>
    </message>
    <message>
        <source>La restauration à été arrêtée en cours
Dans le dossier : §0

Une partie des fichiers ont cependant été restaurés...</source>
        <translation>La restauration à été arrêtée en cours
Dans le dossier : §0

Une partie des fichiers ont cependant été restaurés...</translation>
    </message>
    <message>
        <source>Restauration du dossier terminée
§0</source>
        <translation>Restauration du dossier terminée
§0</translation>
    </message>
    <message>
        <source>Restauration du dossier terminée
§0

Attention : §1 fichier(s) n&apos;ont pas pu être restaurés</source>
        <translation>Restauration du dossier terminée
§0

Attention : §1 fichier(s) n&apos;ont pas pu être restaurés</translation>
    </message>
    <message>
        <source>Impossible de restaurer dans ce dossier...
Le dossier choisi est la sauvegarde elle-même ou se trouve à l&apos;intérieur :
§0</source>
        <translation>Impossible de restaurer dans ce dossier...
Le dossier choisi est la sauvegarde elle-même ou se trouve à l&apos;intérieur :
§0</translation>
    </message>
    <message>
        <source>La restauration n&apos;a pas pu être faite...
§0</source>
        <translation>La restauration n&apos;a pas pu être faite...
§0</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_CreaDos</name>
    <message>
        <source>Créer un nouveau dossier...</source>
        <translation>Créer un nouveau dossier...</translation>
    </message>
    <message>
        <source>Dossier en cours</source>
        <translation>Dossier en cours</translation>
    </message>
    <message>
        <source>Nom du nouveau dossier</source>
        <translation>Nom du nouveau dossier</translation>
    </message>
    <message>
        <source>Créer un sous-dossier de celui sélectionné</source>
        <translation>Créer un sous-dossier de celui sélectionné</translation>
    </message>
    <message>
        <source>Créer un dossier de même niveau que celui sélectionné</source>
        <translation>Créer un dossier de même niveau que celui sélectionné</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Nom de fichier ou de dossier non valide...</source>
        <translation>Nom de fichier ou de dossier non valide...</translation>
    </message>
    <message>
        <source>§0
Ce dossier existe déjà...</source>
        <translation>§0
Ce dossier existe déjà...</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_Dlg</name>
    <message>
        <source>  Ne plus poser cette question</source>
        <translation>  Ne plus poser cette question</translation>
    </message>
    <message>
        <source>Clic ou pressez une touche pour continuer...</source>
        <translation>Clic ou pressez une touche pour continuer...</translation>
    </message>
    <message>
        <source>Oui</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>Non</source>
        <translation>Non</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Une touche pour continuer...</source>
        <translation>Une touche pour continuer...</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Confirmation...</source>
        <translation>Confirmation...</translation>
    </message>
    <message>
        <source>Merci de votre patience...</source>
        <translation>Merci de votre patience...</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_HistoDirs</name>
    <message>
        <source>Historique des dossiers de travail...</source>
        <translation>Historique des dossiers de travail...</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Double clic sur un dossier pour quitter l&apos;historique en validant ce dossier</source>
        <translation>Double clic sur un dossier pour quitter l&apos;historique en validant ce dossier</translation>
    </message>
    <message>
        <source>Désolé...
L&apos;historique des dossiers est vide</source>
        <translation>Désolé...
L&apos;historique des dossiers est vide</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_HistoSauvegarde</name>
    <message>
        <source> Sauvegardes</source>
        <translation> Sauvegardes</translation>
    </message>
    <message>
        <source>Sauvegardes dans des archives Zip</source>
        <translation>Sauvegardes dans des archives Zip</translation>
    </message>
    <message>
        <source>Sauvegardes par copie</source>
        <translation>Sauvegardes par copie</translation>
    </message>
    <message>
        <source>Dossier défini pour les sauvegardes</source>
        <translation>Dossier défini pour les sauvegardes</translation>
    </message>
    <message>
        <source> Sauvegardes du dossier</source>
        <translation> Sauvegardes du dossier</translation>
    </message>
    <message>
        <source>  Date</source>
        <translation>  Date</translation>
    </message>
    <message>
        <source>Liste par type et dans l&apos;ordre décroissant des dates de sauvegarde</source>
        <translation>Liste par type et dans l&apos;ordre décroissant des dates de sauvegarde</translation>
    </message>
    <message>
        <source>Restaurer</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>Restaurer la sauvegarde sélectionnée ( F12 )</source>
        <translation>Restaurer la sauvegarde sélectionnée ( F12 )</translation>
    </message>
    <message>
        <source>Supprimer</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Supprimer la sauvegarde sélectionnée ( Suppr )</source>
        <translation>Supprimer la sauvegarde sélectionnée ( Suppr )</translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Quitter ( Esc )</source>
        <translation>Quitter ( Esc )</translation>
    </message>
    <message>
        <source> Restaurations possibles...</source>
        <translation> Restaurations possibles...</translation>
    </message>
    <message>
        <source>Historique §0</source>
        <translation>Historique §0</translation>
    </message>
    <message>
        <source>Confirmez la suppression de la sauvegarde sélectionnée</source>
        <translation>Confirmez la suppression de la sauvegarde sélectionnée</translation>
    </message>
    <message>
        <source>Indiquez le type de suppression souhaitée...
( Fichiers mis dans la corbeille ou pas )</source>
        <translation>Indiquez le type de suppression souhaitée...
( Fichiers mis dans la corbeille ou pas )</translation>
    </message>
    <message>
        <source>Supprimés</source>
        <translation>Supprimés</translation>
    </message>
    <message>
        <source>Poubelle</source>
        <translation>Poubelle</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_MainVaze</name>
    <message>
        <source>( F5 ) Lancer la sauvegarde de l&apos;option sélectionnée  ( INS ) Creér une nouvelle option de sauvegarde</source>
        <translation>( F5 ) Lancer la sauvegarde de l&apos;option sélectionnée  ( INS ) Creér une nouvelle option de sauvegarde</translation>
    </message>
    <message>
        <source>Gestion des sauvegardes</source>
        <translation>Gestion des sauvegardes</translation>
    </message>
    <message>
        <source>Configuration</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Créer une nouvelle option de sauvegarde ( INS )</source>
        <translation>Créer une nouvelle option de sauvegarde ( INS )</translation>
    </message>
    <message>
        <source>Lancer la sauvegarde sélectionnée ( F5 ou Double clic sur une option de la liste )</source>
        <translation>Lancer la sauvegarde sélectionnée ( F5 ou Double clic sur une option de la liste )</translation>
    </message>
    <message>
        <source>Changer la destination de l&apos;option de sauvegarde sélectionnée ( F2 )</source>
        <translation>Changer la destination de l&apos;option de sauvegarde sélectionnée ( F2 )</translation>
    </message>
    <message>
        <source>Historique des sauvegardes de l&apos;option sélectionnée</source>
        <translation>Historique des sauvegardes de l&apos;option sélectionnée</translation>
    </message>
    <message>
        <source>Restaurer une sauvegarde de l&apos;option sélectionnée ( F9 )</source>
        <translation>Restaurer une sauvegarde de l&apos;option sélectionnée ( F9 )</translation>
    </message>
    <message>
        <source>Supprimer l&apos;option de sauvegarde séléctionnée ( Suppr )</source>
        <translation>Supprimer l&apos;option de sauvegarde séléctionnée ( Suppr )</translation>
    </message>
    <message>
        <source>Langue du programme</source>
        <translation>Langue du programme</translation>
    </message>
    <message>
        <source>Français</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Anglais</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Prise en main du programme</source>
        <translation>Prise en main du programme</translation>
    </message>
    <message>
        <source>Demander confirmation avant de lancer une sauvegarde</source>
        <translation>Demander confirmation avant de lancer une sauvegarde</translation>
    </message>
    <message>
        <source>Afficher le message préventif avant toute restauration</source>
        <translation>Afficher le message préventif avant toute restauration</translation>
    </message>
    <message>
        <source>Réduire l&apos;écran au démarrage d&apos;une sauvegarde ou d&apos;un restauration</source>
        <translation>Réduire l&apos;écran au démarrage d&apos;une sauvegarde ou d&apos;un restauration</translation>
    </message>
    <message>
        <source>Afficher le raccourci de Brelune sur le bureau</source>
        <translation>Afficher le raccourci de Brelune sur le bureau</translation>
    </message>
    <message>
        <source> Sauvegardes configurées</source>
        <translation> Sauvegardes configurées</translation>
    </message>
    <message>
        <source>( F5 ou Double clic ) Pour lancer la sauvegarde de l&apos;option sélectionnée</source>
        <translation>( F5 ou Double clic ) Pour lancer la sauvegarde de l&apos;option sélectionnée</translation>
    </message>
    <message>
        <source>Entête de l&apos;option de sauvegarde sélectionnées ( non modifiable )</source>
        <translation>Entête de l&apos;option de sauvegarde sélectionnées ( non modifiable )</translation>
    </message>
    <message>
        <source>Nom : </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>Dernière sauvegarde le :</source>
        <translation>Dernière sauvegarde le :</translation>
    </message>
    <message>
        <source>Durée :</source>
        <translation>Durée :</translation>
    </message>
    <message>
        <source>Dossier à sauvegarder : </source>
        <translation>Dossier à sauvegarder : </translation>
    </message>
    <message>
        <source>Destination de la sauvegarde : </source>
        <translation>Destination de la sauvegarde : </translation>
    </message>
    <message>
        <source>Sauvegarde par simple copie</source>
        <translation>Sauvegarde par simple copie</translation>
    </message>
    <message>
        <source>Sauvegarde dans un fichier Zip</source>
        <translation>Sauvegarde dans un fichier Zip</translation>
    </message>
    <message>
        <source>Inclure les sous-dossiers</source>
        <translation>Inclure les sous-dossiers</translation>
    </message>
    <message>
        <source>Cocher pour que la sauvegarde enregistre aussi les fichiers des sous-dossiers</source>
        <translation>Cocher pour que la sauvegarde enregistre aussi les fichiers des sous-dossiers</translation>
    </message>
    <message>
        <source>Sauvegarde versionnée</source>
        <translation>Sauvegarde versionnée</translation>
    </message>
    <message>
        <source>Sauvegarde versionnée : un nouveau dossier ( ou fichier zip ) est créé à chaque sauvegarde. Le N° d&apos;indice est automatiquement défini par le programme</source>
        <translation>Sauvegarde versionnée : un nouveau dossier ( ou fichier zip ) est créé à chaque sauvegarde. Le N° d&apos;indice est automatiquement défini par le programme</translation>
    </message>
    <message>
        <source>Fichiers à exclure ( masques séparés par un point virgule )</source>
        <translation>Fichiers à exclure ( masques séparés par un point virgule )</translation>
    </message>
    <message>
        <source>Les fichiers correspondants à l&apos;un des masques définis ne seront pas sauvegardés</source>
        <translation>Les fichiers correspondants à l&apos;un des masques définis ne seront pas sauvegardés</translation>
    </message>
    <message>
        <source>Ne sauver que les fichiers ( tous les fichiers par défaut )</source>
        <translation>Ne sauver que les fichiers ( tous les fichiers par défaut )</translation>
    </message>
    <message>
        <source>A ne définir que pour des sauvegardes partielles ou ciblées...</source>
        <translation>A ne définir que pour des sauvegardes partielles ou ciblées...</translation>
    </message>
    <message>
        <source>Seuls les fichiers correspondants à l&apos;un des masques définies seront sauvegardés</source>
        <translation>Seuls les fichiers correspondants à l&apos;un des masques définies seront sauvegardés</translation>
    </message>
    <message>
        <source>Pour définir les masques utilisez les caractères de substitution  (  * et ? )</source>
        <translation>Pour définir les masques utilisez les caractères de substitution  (  * et ? )</translation>
    </message>
    <message>
        <source>Les masques sont indépendants de la casse mais attention à ne pas créer de conflit entre les fichiers à sauver et ceux à exclure ( prioritaire )</source>
        <translation>Les masques sont indépendants de la casse mais attention à ne pas créer de conflit entre les fichiers à sauver et ceux à exclure ( prioritaire )</translation>
    </message>
    <message>
        <source>Exemple de masque :</source>
        <translation>Exemple de masque :</translation>
    </message>
    <message>
        <source>Lancer la sauvegarde sélectionnée</source>
        <translation>Lancer la sauvegarde sélectionnée</translation>
    </message>
    <message>
        <source>Durée : </source>
        <translation>Durée : </translation>
    </message>
    <message>
        <source>Estimée à : </source>
        <translation>Estimée à : </translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Quitter le programme de sauvegarde ( ESC )</source>
        <translation>Quitter le programme de sauvegarde ( ESC )</translation>
    </message>
    <message>
        <source>Clic sur l&apos;icône pour Afficher / Réduire le programme</source>
        <translation>Clic sur l&apos;icône pour Afficher / Réduire le programme</translation>
    </message>
    <message>
        <source>Erreur inattendue</source>
        <translation>Erreur inattendue</translation>
    </message>
    <message>
        <source>Brelune : Outil de sauvegarde de dossiers</source>
        <translation>Brelune : Outil de sauvegarde de dossiers</translation>
    </message>
    <message>
        <source>Confirmez la suppression de l&apos;option de sauvegarde</source>
        <translation>Confirmez la suppression de l&apos;option de sauvegarde</translation>
    </message>
    <message>
        <source>Cette suppression ne touche pas aux sauvegardes déjà réalisées...</source>
        <translation>Cette suppression ne touche pas aux sauvegardes déjà réalisées...</translation>
    </message>
    <message>
        <source>Nom de la sauvegarde</source>
        <translation>Nom de la sauvegarde</translation>
    </message>
    <message>
        <source>Dossier à Sauvegarder</source>
        <translation>Dossier à Sauvegarder</translation>
    </message>
    <message>
        <source>Destination de la sauvegarde</source>
        <translation>Destination de la sauvegarde</translation>
    </message>
    <message>
        <source>Destination de </source>
        <translation>Destination de </translation>
    </message>
    <message>
        <source>Vérifier chaque sauvegarde après sa création</source>
        <translation>Vérifier chaque sauvegarde après sa création</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_New</name>
    <message>
        <source>Nom</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandonner</translation>
    </message>
</context>
<context>
    <name>brelune::TFrm_seldir</name>
    <message>
        <source>Historique des derniers dossiers de travail ( CTRL + H )</source>
        <translation>Historique des derniers dossiers de travail ( CTRL + H )</translation>
    </message>
    <message>
        <source>Créer un nouveau dossier ( INS )</source>
        <translation>Créer un nouveau dossier ( INS )</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message>
        <source>Valider le dossier sélectionné ( F12 )</source>
        <translation>Valider le dossier sélectionné ( F12 )</translation>
    </message>
    <message>
        <source>Abandonner</source>
        <translation>Abandonner</translation>
    </message>
    <message>
        <source>Fermer l&apos;expert sans valider de dossier ( ESC )</source>
        <translation>Fermer l&apos;expert sans valider de dossier ( ESC )</translation>
    </message>
    <message>
        <source>Chargement de la liste des dossiers....</source>
        <translation>Chargement de la liste des dossiers....</translation>
    </message>
    <message>
        <source>Sélectionner un dossier...</source>
        <translation>Sélectionner un dossier...</translation>
    </message>
</context>
<context>
    <name>brelune::THelpWindow</name>
    <message>
        <source>Aide de Brelune</source>
        <translation>Aide de Brelune</translation>
    </message>
    <message>
        <source>Précédent</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Suivant</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Rechercher dans l&apos;aide (Entrée)</source>
        <translation>Rechercher dans l&apos;aide (Entrée)</translation>
    </message>
    <message>
        <source>Sommaire</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>Pages trouvées</source>
        <translation>Pages trouvées</translation>
    </message>
    <message>
        <source>Aucune page ne contient ce texte.</source>
        <translation>Aucune page ne contient ce texte.</translation>
    </message>
    <message>
        <source>Qu&apos;est-ce que c&apos;est ?</source>
        <translation>Qu&apos;est-ce que c&apos;est ?</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Une sauvegarde de Brelune est en cours sur ces données : réessayez quand elle sera terminée.</source>
        <translation>Une sauvegarde de Brelune est en cours sur ces données : réessayez quand elle sera terminée.</translation>
    </message>
    <message>
        <source>Le dossier des données de Brelune est inutilisable :
</source>
        <translation>Le dossier des données de Brelune est inutilisable :
</translation>
    </message>
</context>
</TS>
