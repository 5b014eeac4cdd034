<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>Applica</name>
    <message>
        <location filename="../src/updates/Applica.cpp" line="+182"/>
        <source>the database lacks the table(s) %1</source>
        <translation>il manque à la base de données les tables %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the table %1 of the database is empty</source>
        <translation>la table %1 de la base de données est vide</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The order in progress could not be saved: the DataBase was not replaced!
</source>
        <translation>La commande en cours n&apos;a pas pu être enregistrée : la base de données n&apos;a pas été remplacée !
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The DataBase could not be replaced!
</source>
        <translation>La base de données n&apos;a pas pu être remplacée !
</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>the archive holds no %1</source>
        <translation>l&apos;archive ne contient pas %1</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>the database is in use by a running copy of the program</source>
        <translation>la base de données est utilisée par une copie du programme en cours d&apos;exécution</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>News not valid! Please repeat Download!</source>
        <translation>Actualités non valides ! Veuillez répéter le téléchargement !</translation>
    </message>
</context>
<context>
    <name>Boxes_Qt</name>
    <message>
        <location filename="../src/widgets/ui/Boxes_Qt.cpp" line="+58"/>
        <source>Confirm</source>
        <translation>Confirmation</translation>
    </message>
</context>
<context>
    <name>Collegamenti</name>
    <message>
        <location filename="../src/extras/Collegamenti.cpp" line="+14"/>
        <source>No address is set for this link!</source>
        <translation>Aucune adresse n&apos;est définie pour ce lien !</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unable to open a mail to %1: no mail program answered!</source>
        <translation>Impossible d&apos;ouvrir un message pour %1 : aucun programme de messagerie n&apos;a répondu !</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unable to open %1!</source>
        <translation>Impossible d&apos;ouvrir %1 !</translation>
    </message>
</context>
<context>
    <name>DatabaseValues</name>
    <message>
        <location filename="../src/platform/db/DatabaseValues.cpp" line="+194"/>
        <source>Text contains &quot;%1&quot;, which the database cannot store</source>
        <translation>Le texte contient « %1 », que la base de données ne peut pas enregistrer</translation>
    </message>
</context>
<context>
    <name>Dati_Fornitore</name>
    <message>
        <location filename="../src/extras/Dati_Fornitore.cpp" line="+32"/>
        <source>The supplier settings %1 cannot be read: %2.</source>
        <translation>Impossible de lire les paramètres du fournisseur %1 : %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The setting %1=%2 in %3 cannot be used: it must be one e-mail address.</source>
        <translation>Le paramètre %1=%2 dans %3 est inutilisable : il doit s&apos;agir d&apos;une seule adresse e-mail.</translation>
    </message>
</context>
<context>
    <name>Dbase</name>
    <message>
        <location filename="../src/platform/files/DbaseHeader.cpp" line="+70"/>
        <source>A dBase table needs at least one field.</source>
        <translation>Une table dBase doit avoir au moins un champ.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&quot;%1&quot; is not a dBase field name (1 to 10 capital letters, digits or &quot;_&quot;, starting with a letter).</source>
        <translation>« %1 » n&apos;est pas un nom de champ dBase (1 à 10 majuscules, chiffres ou « _ », commençant par une lettre).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The field name %1 appears twice.</source>
        <translation>Le nom de champ %1 apparaît deux fois.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Field %1 has an unknown type.</source>
        <translation>Le champ %1 a un type inconnu.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Field %1: type %2 with length %3 and %4 decimals cannot be stored in a dBase table.</source>
        <translation>Champ %1 : le type %2 de longueur %3 avec %4 décimales ne peut pas être enregistré dans une table dBase.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The fields do not fit in a dBase record.</source>
        <translation>Les champs ne tiennent pas dans un enregistrement dBase.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>The dBase table %1 is damaged: %2</source>
        <translation>La table dBase %1 est endommagée : %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file is too short for a table header.</source>
        <translation>le fichier est trop court pour un en-tête de table.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>it is not a dBase III or IV table (version byte 0x%1).</source>
        <translation>ce n&apos;est pas une table dBase III ou IV (octet de version 0x%1).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>its header length %1 does not fit the file of %2 bytes.</source>
        <translation>la longueur d&apos;en-tête %1 ne correspond pas au fichier de %2 octets.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>its header cannot be read whole.</source>
        <translation>son en-tête ne peut pas être lu en entier.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>field %1 has no readable name.</source>
        <translation>le champ %1 n&apos;a pas de nom lisible.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>field %1 has the type &quot;%2&quot;, which this program cannot read.</source>
        <translation>le champ %1 a le type « %2 », que ce programme ne sait pas lire.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>field %1 has the impossible length %2.</source>
        <translation>le champ %1 a la longueur impossible %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>its list of fields has no end mark.</source>
        <translation>sa liste de champs n&apos;a pas de marque de fin.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it has no fields.</source>
        <translation>elle n&apos;a aucun champ.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its record length %1 does not match its fields (%2 bytes).</source>
        <translation>sa longueur d&apos;enregistrement %1 ne correspond pas à ses champs (%2 octets).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it should hold %1 records but the file is cut short.</source>
        <translation>elle devrait contenir %1 enregistrements mais le fichier est tronqué.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The dBase table %1 does not exist.</source>
        <translation>La table dBase %1 n&apos;existe pas.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot open the dBase table %1: %2</source>
        <translation>Impossible d&apos;ouvrir la table dBase %1 : %2</translation>
    </message>
    <message>
        <location filename="../src/platform/files/DbaseReader.cpp" line="+48"/>
        <source>record %1 has the memo pointer &quot;%2&quot; in field %3.</source>
        <translation>l&apos;enregistrement %1 a le pointeur mémo « %2 » dans le champ %3.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>field %1 of record %2 points to memo block %3, outside the memo file %4.</source>
        <translation>le champ %1 de l&apos;enregistrement %2 pointe vers le bloc mémo %3, hors du fichier mémo %4.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the memo file %1 cannot be read: %2</source>
        <translation>le fichier mémo %1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the memo file %1 cannot be read whole.</source>
        <translation>le fichier mémo %1 ne peut pas être lu en entier.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>record %1 holds &quot;%2&quot; in field %3 (%4).</source>
        <translation>l&apos;enregistrement %1 contient « %2 » dans le champ %3 (%4).</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>its memo file %1 is missing.</source>
        <translation>son fichier mémo %1 manque.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its memo file %1 cannot be opened: %2</source>
        <translation>son fichier mémo %1 ne peut pas être ouvert : %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its memo file %1 is too short for a memo header.</source>
        <translation>son fichier mémo %1 est trop court pour un en-tête mémo.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>its records cannot be reached: %1</source>
        <translation>ses enregistrements sont inaccessibles : %1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>record %1 is cut short.</source>
        <translation>l&apos;enregistrement %1 est tronqué.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>record %1 has no valid deletion mark.</source>
        <translation>l&apos;enregistrement %1 n&apos;a pas de marque de suppression valide.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The dBase table %1 has no field %2.</source>
        <translation>La table dBase %1 n&apos;a pas de champ %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/files/DbaseWriter.cpp" line="+39"/>
        <source>Field %1: the character &quot;%2&quot; (U+%3) cannot be stored in the Windows-1252 code page.</source>
        <translation>Champ %1 : le caractère « %2 » (U+%3) ne peut pas être enregistré dans la page de codes Windows-1252.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cannot write the dBase table %1: %2</source>
        <translation>Impossible d&apos;écrire la table dBase %1 : %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot write the memo file %1: %2</source>
        <translation>Impossible d&apos;écrire le fichier mémo %1 : %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+24"/>
        <source>The dBase table %1 was not written: an earlier write failed.</source>
        <translation>La table dBase %1 n&apos;a pas été écrite : une écriture précédente a échoué.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cannot write the dBase table %1: %2%3</source>
        <translation>Impossible d&apos;écrire la table dBase %1 : %2%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (its memo file was already replaced)</source>
        <translation> (son fichier mémo avait déjà été remplacé)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>dBase table</source>
        <translation>table dBase</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>memo file</source>
        <translation>fichier mémo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot write the %1 %2: %3</source>
        <translation>Impossible d&apos;écrire %1 %2 : %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Field %1 (%2): %3</source>
        <translation>Champ %1 (%2) : %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of type %2</source>
        <translation>%1 de type %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%1 is not a number that can be stored.</source>
        <translation>%1 n&apos;est pas un nombre enregistrable.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>expects a number, not %1.</source>
        <translation>attend un nombre, pas %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 does not fit: it needs %2 characters.</source>
        <translation>%1 ne tient pas : il faut %2 caractères.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>A record of this table has %1 values, not %2.</source>
        <translation>Un enregistrement de cette table a %1 valeurs, pas %2.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>expects a text, not %1.</source>
        <translation>attend un texte, pas %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the control character U+001A cannot be stored in a memo.</source>
        <translation>le caractère de contrôle U+001A ne peut pas être enregistré dans un mémo.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>expects a date, not %1.</source>
        <translation>attend une date, pas %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the year %1 cannot be stored.</source>
        <translation>l&apos;année %1 ne peut pas être enregistrée.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>expects true or false, not %1.</source>
        <translation>attend vrai ou faux, pas %1.</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The dBase table %1 is already written.</source>
        <translation>La table dBase %1 est déjà écrite.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The dBase table %1 cannot hold more records.</source>
        <translation>La table dBase %1 ne peut pas contenir plus d&apos;enregistrements.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The memo file of %1 is full.</source>
        <translation>Le fichier mémo de %1 est plein.</translation>
    </message>
</context>
<context>
    <name>Esportazione_Listino</name>
    <message>
        <location filename="../src/browser/Esportazione_Listino.cpp" line="+131"/>
        <source>Net price</source>
        <translation>Prix net</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+7"/>
        <location line="+123"/>
        <location line="+45"/>
        <location line="+35"/>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <location line="-183"/>
        <source>Cannot write %1</source>
        <translation>Impossible d&apos;écrire %1</translation>
    </message>
</context>
<context>
    <name>File_Ordine</name>
    <message>
        <location filename="../src/output/File_Ordine.cpp" line="+104"/>
        <source>The clock does not reach %1: no free name for the order&apos;s files</source>
        <translation>L&apos;horloge n&apos;atteint pas %1 : aucun nom libre pour les fichiers de la commande</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The orders folder &quot;%1&quot; does not exist</source>
        <translation>Le dossier des commandes « %1 » n&apos;existe pas</translation>
    </message>
</context>
<context>
    <name>File_Stampa</name>
    <message>
        <location filename="../src/output/File_Stampa.cpp" line="+14"/>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>Finestra_Principale</name>
    <message>
        <location filename="../src/shell/ui/Finestra_Principale.cpp" line="+53"/>
        <source>Cannot write %1</source>
        <translation>Impossible d&apos;écrire %1</translation>
    </message>
</context>
<context>
    <name>Firma</name>
    <message>
        <location filename="../src/updates/Firma.cpp" line="+26"/>
        <source>libsodium could not be initialised</source>
        <translation>libsodium n&apos;a pas pu être initialisée</translation>
    </message>
    <message>
        <location line="+83"/>
        <location line="+94"/>
        <location line="+6"/>
        <location line="+10"/>
        <source>%1 cannot be read: %2</source>
        <translation>%1 ne peut pas être lu : %2</translation>
    </message>
    <message>
        <location line="-93"/>
        <source>the update key &quot;%1&quot; is not a minisign public key (the base64 line of its .pub file)</source>
        <translation>la clé de mise à jour « %1 » n&apos;est pas une clé publique minisign (la ligne base64 de son fichier .pub)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>the signature file is damaged (no untrusted comment line)</source>
        <translation>le fichier de signature est endommagé (pas de ligne untrusted comment)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file is damaged (the signature line does not decode)</source>
        <translation>le fichier de signature est endommagé (la ligne de signature ne se décode pas)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file uses an unknown algorithm</source>
        <translation>le fichier de signature utilise un algorithme inconnu</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the signature file is damaged (no trusted comment line)</source>
        <translation>le fichier de signature est endommagé (pas de ligne trusted comment)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file is damaged (the comment signature does not decode)</source>
        <translation>le fichier de signature est endommagé (la signature du commentaire ne se décode pas)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>it is signed with the key %1, which is not a known update key (%2)</source>
        <translation>il est signé avec la clé %1, qui n&apos;est pas une clé de mise à jour connue (%2)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>the signature does not match the file (damaged, or changed after signing)</source>
        <translation>la signature ne correspond pas au fichier (endommagé, ou modifié après la signature)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the trusted comment does not match its signature</source>
        <translation>le trusted comment ne correspond pas à sa signature</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>it has no signature file %1</source>
        <translation>il n&apos;a pas de fichier de signature %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its signature file cannot be read</source>
        <translation>son fichier de signature ne peut pas être lu</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <location filename="../src/platform/ftp/FtpClient.cpp" line="+191"/>
        <source>Connected to %1.</source>
        <translation>Connecté à %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Securing the connection with TLS.</source>
        <translation>Sécurisation de la connexion par TLS.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Logged in as %1.</source>
        <translation>Connecté en tant que %1.</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Connecting to %1...</source>
        <translation>Connexion à %1...</translation>
    </message>
    <message>
        <location line="+57"/>
        <location filename="../src/platform/ftp/FtpErrorTranslation.cpp" line="+84"/>
        <source>%1 was aborted.</source>
        <translation>%1 : interrompu.</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>Login to %1 as %2</source>
        <translation>Connexion à %1 en tant que %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Disconnected.</source>
        <translation>Déconnecté.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change to folder %1</source>
        <translation>Passage au dossier %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(login folder)</source>
        <translation>(dossier de connexion)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Size request for %1</source>
        <translation>Demande de la taille de %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+38"/>
        <source>Upload of %1</source>
        <translation>Envoi de %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>%1 failed: the local file %2 cannot be read (%3).</source>
        <translation>%1 : échec, le fichier local %2 ne peut pas être lu (%3).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 failed: reading the local file %2 failed (%3).</source>
        <translation>%1 : échec, la lecture du fichier local %2 a échoué (%3).</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1 failed: the stored size could not be checked. %2</source>
        <translation>%1 : échec, la taille enregistrée n&apos;a pas pu être vérifiée. %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server does not hold the file after storing it.</source>
        <translation>%1 : échec, le serveur n&apos;a pas le fichier après l&apos;enregistrement.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server holds %2 bytes, the local file %3 has %4 bytes.</source>
        <translation>%1 : échec, le serveur a %2 octets, le fichier local %3 en a %4.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Renaming %1 to %2</source>
        <translation>Renommage de %1 en %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Deleting %1</source>
        <translation>Suppression de %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Download of %1</source>
        <translation>Téléchargement de %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 failed: the local file %2 cannot be written (%3).</source>
        <translation>%1 : échec, le fichier local %2 ne peut pas être écrit (%3).</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1 failed: writing the local file %2 failed (%3).</source>
        <translation>%1 : échec, l&apos;écriture du fichier local %2 a échoué (%3).</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Listing of %1</source>
        <translation>Liste de %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the login folder</source>
        <translation>le dossier de connexion</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1 failed: the listing is larger than %2 MB.</source>
        <translation>%1 : échec, la liste dépasse %2 Mo.</translation>
    </message>
    <message>
        <location filename="../src/platform/ftp/FtpErrorTranslation.cpp" line="+5"/>
        <source>%1 failed: %2 (no data moved for %3 seconds).</source>
        <translation>%1 : échec, %2 (aucune donnée transférée pendant %3 secondes).</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the server answered &quot;%1&quot;</source>
        <translation>le serveur a répondu « %1 »</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the server does not offer FTP over TLS, which the supplier settings require</source>
        <translation>le serveur n&apos;offre pas FTP sur TLS, qu&apos;exigent les paramètres du fournisseur</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the server refused the user name %1 or its password</source>
        <translation>le serveur a refusé le nom d&apos;utilisateur %1 ou son mot de passe</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: %2</source>
        <translation>%1 : échec, %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> (the server answered &quot;%1&quot;)</source>
        <translation> (le serveur a répondu « %1 »)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 failed: the server did not report the file&apos;s size%2.</source>
        <translation>%1 : échec, le serveur n&apos;a pas indiqué la taille du fichier%2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server did not report the file&apos;s size, so the download cannot be checked; the local file was not changed.</source>
        <translation>%1 : échec, le serveur n&apos;a pas indiqué la taille du fichier, le téléchargement ne peut donc pas être vérifié ; le fichier local n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: %2 of %3 bytes arrived; the local file was not changed.</source>
        <translation>%1 : échec, %2 octets sur %3 sont arrivés ; le fichier local n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 failed: the server sent more than the %2 bytes it announced; the local file was not changed.</source>
        <translation>%1 : échec, le serveur a envoyé plus que les %2 octets annoncés ; le fichier local n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 failed: %2 has no room for it (%3 MB free, %4 MB of which are kept free; the file has %5); the local file was not changed.</source>
        <translation>%1 : échec, %2 n&apos;a pas assez de place (%3 Mo libres, dont %4 Mo réservés ; le fichier a %5) ; le fichier local n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>more</source>
        <translation>davantage</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 failed: the file is larger than the %2 bytes allowed for it%3; the local file was not changed.</source>
        <translation>%1 : échec, le fichier dépasse les %2 octets permis%3 ; le fichier local n&apos;a pas été modifié.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (the server announced %1 bytes)</source>
        <translation> (le serveur a annoncé %1 octets)</translation>
    </message>
</context>
<context>
    <name>Gestione_Cliente</name>
    <message>
        <location filename="../src/session/Gestione_Cliente.cpp" line="+38"/>
        <source>The DataBase %1 is in use by another program (a running copy of Velmora or a velmora-cli command): close it, then start again. Nothing was changed.</source>
        <translation>La base de données %1 est utilisée par un autre programme (une copie de Velmora en cours d&apos;exécution ou une commande velmora-cli) : fermez-le, puis relancez. Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The DataBase %1 cannot be opened: %2
Nothing was changed.</source>
        <translation>Impossible d&apos;ouvrir la base de données %1 : %2
Rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <location line="+275"/>
        <source>The order in progress was saved in %1 and comes back at the next sign-in.</source>
        <translation>La commande en cours a été enregistrée dans %1 et revient à la prochaine connexion.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The order in progress could not be saved (%1); it stays in the moved DataBase.</source>
        <translation>La commande en cours n&apos;a pas pu être enregistrée (%1) ; elle reste dans la base de données déplacée.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>It was moved to %1.</source>
        <translation>Elle a été déplacée vers %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It could not be moved aside and stays as %1.</source>
        <translation>Elle n&apos;a pas pu être déplacée et reste sous %1.</translation>
    </message>
</context>
<context>
    <name>Guasti_Connessione</name>
    <message>
        <location filename="../src/session/Guasti_Connessione.cpp" line="+45"/>
        <source>The supplier&apos;s server could not be reached, or the connection broke off.

Check that this computer is connected to the internet and try again. If it keeps happening, try again later; if it still fails, call the supplier.</source>
        <translation>Le serveur du fournisseur n&apos;a pas pu être joint, ou la connexion a été interrompue.

Vérifiez que cet ordinateur est connecté à internet et réessayez. Si le problème persiste, réessayez plus tard ; s&apos;il persiste encore, appelez le fournisseur.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The supplier&apos;s server did not answer in time.

Check that this computer is connected to the internet and try again later. If it keeps happening, call the supplier.</source>
        <translation>Le serveur du fournisseur n&apos;a pas répondu à temps.

Vérifiez que cet ordinateur est connecté à internet et réessayez plus tard. Si le problème persiste, appelez le fournisseur.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s server did not let this computer in.

Try again later. If it keeps happening, call the supplier: the access data of this installation may have changed.</source>
        <translation>Le serveur du fournisseur n&apos;a pas accepté la connexion de cet ordinateur.

Réessayez plus tard. Si le problème persiste, appelez le fournisseur : les données d&apos;accès de cette installation ont peut-être changé.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s settings on this computer (FORNITORE.INI) cannot be used to connect.

Call the supplier to have them put right.</source>
        <translation>Les paramètres du fournisseur sur cet ordinateur (FORNITORE.INI) ne permettent pas de se connecter.

Appelez le fournisseur pour les faire corriger.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s server refused the transfer.

Try again later. If it keeps happening, call the supplier.</source>
        <translation>Le serveur du fournisseur a refusé le transfert.

Réessayez plus tard. Si le problème persiste, appelez le fournisseur.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A file on this computer could not be read or written, or the disk is full.

Make room on the disk and try again. If it keeps happening, call the supplier.</source>
        <translation>Un fichier de cet ordinateur n&apos;a pas pu être lu ou écrit, ou le disque est plein.

Libérez de la place sur le disque et réessayez. Si le problème persiste, appelez le fournisseur.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The transfer was stopped.</source>
        <translation>Le transfert a été arrêté.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The transfer with the supplier&apos;s server did not complete.

Try again. If it keeps happening, try again later; if it still fails, call the supplier.</source>
        <translation>Le transfert avec le serveur du fournisseur ne s&apos;est pas terminé.

Réessayez. Si le problème persiste, réessayez plus tard ; s&apos;il persiste encore, appelez le fournisseur.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No connection to the server.</source>
        <translation>Pas de connexion au serveur.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The server did not answer.</source>
        <translation>Le serveur n&apos;a pas répondu.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Access refused.</source>
        <translation>Accès refusé.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings not usable.</source>
        <translation>Paramètres inutilisables.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Refused by the server.</source>
        <translation>Refusé par le serveur.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Local file error.</source>
        <translation>Erreur de fichier local.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stopped.</source>
        <translation>Arrêté.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Transfer failed.</source>
        <translation>Échec du transfert.</translation>
    </message>
</context>
<context>
    <name>Invio</name>
    <message>
        <location filename="../src/output/Invio.cpp" line="+80"/>
        <source>No free name for %1: the server holds every name up to %2.</source>
        <translation>Aucun nom libre pour %1 : le serveur a déjà tous les noms jusqu&apos;à %2.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>The order has no lines: there is nothing to send.</source>
        <translation>La commande n&apos;a pas de lignes : il n&apos;y a rien à envoyer.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The order was not sent to the supplier: it is still in the order page.</source>
        <translation>La commande n&apos;a pas été envoyée au fournisseur : elle est toujours dans la page de la commande.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The send of order %1 was cut short and the supplier&apos;s server cannot be asked whether it arrived. Try again when the server can be reached.</source>
        <translation>L&apos;envoi de la commande %1 a été interrompu et le serveur du fournisseur ne peut pas dire s&apos;il est arrivé. Réessayez quand le serveur est joignable.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Order %1 had reached the supplier before the program stopped: it has been removed from the order page.</source>
        <translation>La commande %1 était arrivée chez le fournisseur avant l&apos;arrêt du programme : elle a été retirée de la page de la commande.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Upload of %1 failed: the server does not hold the whole file after renaming it.</source>
        <translation>Échec de l&apos;envoi de %1 : après le renommage, le serveur n&apos;a pas le fichier entier.</translation>
    </message>
</context>
<context>
    <name>Lavori_Ftp</name>
    <message>
        <location filename="../src/output/ui/Lavori_Ftp.cpp" line="+63"/>
        <source>Another transfer is running.</source>
        <translation>Un autre transfert est en cours.</translation>
    </message>
</context>
<context>
    <name>Messaggi</name>
    <message>
        <location filename="../src/updates/Messaggi.cpp" line="+12"/>
        <source>The update %1 was refused: its signature is missing or not valid. Nothing was replaced.</source>
        <translation>La mise à jour %1 a été refusée : sa signature manque ou n&apos;est pas valable. Rien n&apos;a été remplacé.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Details:</source>
        <translation>Détails :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Some files could not be downloaded:</source>
        <translation>Certains fichiers n&apos;ont pas été téléchargés :</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The new program version %1 is ready: it takes the place of this one when the program closes.</source>
        <translation>La nouvelle version %1 du programme est prête : elle remplace celle-ci à la fermeture du programme.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The program update did not work. Nothing was replaced.</source>
        <translation>La mise à jour du programme a échoué. Rien n&apos;a été remplacé.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Program updates come from the system&apos;s package manager.</source>
        <translation>Les mises à jour du programme viennent du gestionnaire de paquets du système.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is not enough free space for the updates. Nothing was downloaded.</source>
        <translation>L&apos;espace libre ne suffit pas pour les mises à jour. Rien n&apos;a été téléchargé.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checking for a newer program</source>
        <translation>Recherche d&apos;un programme plus récent</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The log of the updates: %1</source>
        <translation>Le journal des mises à jour : %1</translation>
    </message>
</context>
<context>
    <name>Modello_Rapido</name>
    <message>
        <location filename="../src/orders/Modello_Rapido.cpp" line="+297"/>
        <source>Line</source>
        <translation>Ligne</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>State</source>
        <translation>État</translation>
    </message>
</context>
<context>
    <name>Offerte</name>
    <message>
        <location filename="../src/updates/Offerte.cpp" line="+137"/>
        <source>never</source>
        <translation>jamais</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Velmora is not set up yet: the supplier&apos;s settings (FORNITORE.INI) and database (DATI.IDB) are missing.</source>
        <translation>Velmora n&apos;est pas encore prêt : les paramètres du fournisseur (FORNITORE.INI) et la base de données (DATI.IDB) manquent.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Velmora is not set up yet: the supplier&apos;s settings (FORNITORE.INI) are missing.</source>
        <translation>Velmora n&apos;est pas encore prêt : les paramètres du fournisseur (FORNITORE.INI) manquent.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Put the files your supplier gave you into the folder
%1
(or point the VELMORA_HOME variable at the folder that holds them) and start Velmora again.</source>
        <translation>Copiez les fichiers reçus de votre fournisseur dans le dossier
%1
(ou indiquez le dossier qui les contient dans la variable VELMORA_HOME) et relancez Velmora.</translation>
    </message>
</context>
<context>
    <name>Ordine</name>
    <message numerus="yes">
        <location filename="../src/orders/Ordine.cpp" line="+146"/>
        <source>%n lines differ from the price list: %1 no longer in it, %2 with another description or net price (marked in the order).</source>
        <translation>
            <numerusform>%n ligne diffère du tarif (plus dans le tarif : %1, autre désignation ou autre prix net : %2) et est marquée dans la commande.</numerusform>
            <numerusform>%n lignes diffèrent du tarif (plus dans le tarif : %1, autre désignation ou autre prix net : %2) et sont marquées dans la commande.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>This code is no longer in the price list.</source>
        <translation>Ce code n&apos;est plus dans le tarif.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The price list now gives: %1, net price %2.</source>
        <translation>Le tarif indique maintenant : %1, prix net %2.</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%n lines of the order differ from the price list (%1 no longer in it, %2 with another description or net price): they are marked in the order. Send the order as it stands?</source>
        <translation>
            <numerusform>%n ligne de la commande diffère du tarif (plus dans le tarif : %1, autre désignation ou autre prix net : %2) : elle est marquée dans la commande. Envoyer la commande telle quelle ?</numerusform>
            <numerusform>%n lignes de la commande diffèrent du tarif (plus dans le tarif : %1, autre désignation ou autre prix net : %2) : elles sont marquées dans la commande. Envoyer la commande telle quelle ?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Passi_Catalogo</name>
    <message>
        <location filename="../src/catalogue/Passi_Catalogo.cpp" line="+35"/>
        <source>The order saved before the database update could not be restored (%1). It stays saved in %2 in the installation folder.</source>
        <translation>La commande enregistrée avant la mise à jour de la base de données n&apos;a pas pu être restaurée (%1). Elle reste enregistrée dans %2 dans le dossier d&apos;installation.</translation>
    </message>
</context>
<context>
    <name>Preferiti</name>
    <message>
        <location filename="../src/output/Preferiti.cpp" line="+79"/>
        <source>Cannot read &quot;%1&quot;. %2</source>
        <translation>Impossible de lire « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>Rapido</name>
    <message>
        <location filename="../src/orders/Rapido.cpp" line="+306"/>
        <source>%1 is not a text file.</source>
        <translation>%1 n&apos;est pas un fichier texte.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is larger than %2 MB: it is not read.</source>
        <translation>%1 dépasse %2 Mo : il n&apos;est pas lu.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot read %1</source>
        <translation>Impossible de lire %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The text has %1 lines: at most %2 are read at once. Split it into parts.</source>
        <translation>Le texte a %1 lignes : %2 au plus sont lues à la fois. Divisez-le en plusieurs parties.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Found</source>
        <translation>Trouvé</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already in the order</source>
        <translation>Déjà dans la commande</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Repeated in the list</source>
        <translation>Répété dans la liste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown code</source>
        <translation>Code inconnu</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>More than one article</source>
        <translation>Plusieurs articles</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bad quantity</source>
        <translation>Quantité non valable</translation>
    </message>
</context>
<context>
    <name>Registro_Invii</name>
    <message>
        <location filename="../src/output/Registro_Invii.cpp" line="+44"/>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>Scaricamento</name>
    <message>
        <location filename="../src/updates/Scaricamento.cpp" line="+85"/>
        <source>The comparison of the pictures was stopped.</source>
        <translation>La comparaison des images a été interrompue.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The version check was stopped.</source>
        <translation>La vérification de la version a été interrompue.</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>%1 has no room for the updates: they need %2 MB, %3 MB are free and %4 MB are kept free.</source>
        <translation>%1 n&apos;a pas assez de place pour les mises à jour : elles demandent %2 Mo, %3 Mo sont libres et %4 Mo sont réservés.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>The download of the pictures was stopped.</source>
        <translation>Le téléchargement des images a été interrompu.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot move the picture %1 into place</source>
        <translation>Impossible de mettre l&apos;image %1 à sa place</translation>
    </message>
</context>
<context>
    <name>Testo_Memorizzabile</name>
    <message>
        <location filename="../src/widgets/Testo_Memorizzabile.cpp" line="+36"/>
        <source>The text contains &quot;%1&quot; (line %2, character %3), which the database cannot store. The text stays as you typed it: replace that character, then go on.</source>
        <translation>Le texte contient « %1 » (ligne %2, caractère %3), que la base de données ne peut pas enregistrer. Le texte reste tel que vous l&apos;avez saisi : remplacez ce caractère, puis continuez.</translation>
    </message>
</context>
<context>
    <name>Versione</name>
    <message>
        <location filename="../src/updates/Versione.cpp" line="+47"/>
        <source>the line &quot;%1&quot; is not &quot;key=value&quot;</source>
        <translation>la ligne « %1 » n&apos;est pas « clé=valeur »</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>[%1] has no %2=</source>
        <translation>[%1] n&apos;a pas de %2=</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Version=%1 is not four numbers</source>
        <translation>Version=%1 n&apos;est pas composé de quatre nombres</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Files= must be a number from 1 to %1</source>
        <translation>Files= doit être un nombre de 1 à %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>[%1]: &quot;%2&quot; is not a plain file name</source>
        <translation>[%1] : « %2 » n&apos;est pas un simple nom de fichier</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>[%1]: %2 cannot be replaced by an update (only the new program file and documentation can)</source>
        <translation>[%1] : %2 ne peut pas être remplacé par une mise à jour (seuls le nouveau fichier du programme et la documentation le peuvent)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>[%1]: Size= is not a number of bytes</source>
        <translation>[%1] : Size= n&apos;est pas un nombre d&apos;octets</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>[%1]: SHA256= is not 64 hexadecimal digits</source>
        <translation>[%1] : SHA256= n&apos;est pas composé de 64 chiffres hexadécimaux</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>[%1]: %2 is named twice</source>
        <translation>[%1] : %2 est nommé deux fois</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>cannot create a temporary folder in %1: %2</source>
        <translation>impossible de créer un dossier temporaire dans %1 : %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the control file is not signed: %1</source>
        <translation>le fichier de contrôle n&apos;est pas signé : %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the signature of the control file is not valid: %1</source>
        <translation>la signature du fichier de contrôle n&apos;est pas valide : %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1 has no room for the new version: it needs %2 MB, %3 MB are free and %4 MB are kept free</source>
        <translation>%1 n&apos;a pas de place pour la nouvelle version : il faut %2 Mo, %3 Mo sont libres et %4 Mo restent réservés</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 has %2 bytes instead of %3</source>
        <translation>%1 a %2 octets au lieu de %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 does not match its SHA-256 (it has %2)</source>
        <translation>%1 ne correspond pas à son SHA-256 (il a %2)</translation>
    </message>
</context>
<context>
    <name>ZipExtractor</name>
    <message>
        <location filename="../src/platform/files/ZipExtractor.cpp" line="+130"/>
        <source>%1: damaged archive: its entries state more than %2 bytes</source>
        <translation>%1 : archive endommagée : ses entrées déclarent plus de %2 octets</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: cannot create a temporary folder in %2 (%3)</source>
        <translation>%1 : impossible de créer un dossier temporaire dans %2 (%3)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>entry %1: %2</source>
        <translation>entrée %1 : %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>would land outside %1</source>
        <translation>atterrirait hors de %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>would land in the extraction&apos;s own temporary folder</source>
        <translation>atterrirait dans le dossier temporaire de l&apos;extraction</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>is a symbolic link</source>
        <translation>est un lien symbolique</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>a folder of that name exists in the destination</source>
        <translation>un dossier de ce nom existe dans la destination</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>wrong password</source>
        <translation>mot de passe erroné</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the entry is protected by a password and none was given</source>
        <translation>l&apos;entrée est protégée par un mot de passe et aucun n&apos;a été donné</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot be read</source>
        <translation>ne peut pas être lu</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>does not fit: it has %1 MB, %2 MB are free in %3 and %4 MB are kept free</source>
        <translation>ne tient pas : il a %1 Mo, %2 Mo sont libres dans %3 et %4 Mo restent réservés</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>cannot create %1 (%2)</source>
        <translation>impossible de créer %1 (%2)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>wrong password or damaged data (%1)</source>
        <translation>mot de passe erroné ou données endommagées (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>damaged data (%1)</source>
        <translation>données endommagées (%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>damaged data (more than the %1 bytes it declares)</source>
        <translation>données endommagées (plus que les %1 octets déclarés)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+34"/>
        <source>cannot write %1 (%2)</source>
        <translation>impossible d&apos;écrire %1 (%2)</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>damaged data (%1 bytes instead of %2)</source>
        <translation>données endommagées (%1 octets au lieu de %2)</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>%1 exists and is not a folder</source>
        <translation>%1 existe et n&apos;est pas un dossier</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+147"/>
        <source>%1: cannot create the folder %2</source>
        <translation>%1 : impossible de créer le dossier %2</translation>
    </message>
    <message>
        <location line="-131"/>
        <source>%1: cannot replace %2 (%3)</source>
        <translation>%1 : impossible de remplacer %2 (%3)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: cannot write %2 (%3)</source>
        <translation>%1 : impossible d&apos;écrire %2 (%3)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>; it was not written</source>
        <translation> ; elle n&apos;a pas été écrite</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: entry &quot;%2&quot; %3</source>
        <translation>%1 : l&apos;entrée « %2 » %3</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Cannot open the archive %1: the file is empty</source>
        <translation>Impossible d&apos;ouvrir l&apos;archive %1 : le fichier est vide</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cannot open the archive %1: %2</source>
        <translation>Impossible d&apos;ouvrir l&apos;archive %1 : %2</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Aggiorna</name>
    <message>
        <location filename="../src/updates/ui/Dialogo_Aggiorna.cpp" line="+153"/>
        <source>Abort</source>
        <translation>Interrompre</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Program: from the package manager</source>
        <translation>Programme : par le gestionnaire de paquets</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Another transfer is running.</source>
        <translation>Un autre transfert est en cours.</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Contatti</name>
    <message>
        <location filename="../src/extras/ui/Dialogo_Contatti.cpp" line="+197"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Tel. %1</source>
        <translation>Tél. %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fax %1</source>
        <translation>Fax %1</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Esporta_Listino</name>
    <message>
        <location filename="../src/browser/ui/Dialogo_Esporta_Listino.cpp" line="+21"/>
        <location line="+60"/>
        <source>Export price list</source>
        <translation>Exporter le tarif</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Rows</source>
        <translation>Lignes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The rows the list shows (search, filter and order)</source>
        <translation>Les lignes affichées par la liste (recherche, filtre et tri)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The whole price list</source>
        <translation>Le tarif complet</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Excel workbook (.xlsx)</source>
        <translation>Classeur Excel (.xlsx)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV for your spreadsheet (.csv)</source>
        <translation>CSV pour votre tableur (.csv)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>price-list</source>
        <translation>tarif</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Classeurs Excel (*.xlsx)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Exporting the price list...</source>
        <translation>Exportation du tarif...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Fasce</name>
    <message>
        <location filename="../src/browser/ui/Dialogo_Fasce.cpp" line="+65"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Invia_File</name>
    <message>
        <location filename="../src/output/ui/Dialogo_Invia_File.cpp" line="+67"/>
        <source>Another transfer is running.</source>
        <translation>Un autre transfert est en cours.</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Ordine_Rapido</name>
    <message>
        <location filename="../src/orders/ui/Dialogo_Ordine_Rapido.cpp" line="+55"/>
        <location line="+140"/>
        <source>Import file...</source>
        <translation>Importer un fichier...</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Quick order</source>
        <translation>Commande rapide</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste or type lines: a code, a code and a quantity (separated by a semicolon, a tab or a blank), a barcode, or a line of an order file. Enter reads a typed line. Nothing is stored before Add.</source>
        <translation>Collez ou tapez les lignes : un code, un code et une quantité (séparés par un point-virgule, une tabulation ou un espace), un code-barres ou une ligne d&apos;un fichier de commande. Entrée lit la ligne tapée. Rien n&apos;est enregistré avant Ajouter.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste</source>
        <translation>Coller</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copy lines</source>
        <translation>Copier les lignes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove lines</source>
        <translation>Retirer les lignes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add to order</source>
        <translation>Ajouter à la commande</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Header line left out: %1</source>
        <translation>Ligne d&apos;en-tête ignorée : %1</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Adding lines... %1 of %2</source>
        <translation>Ajout des lignes... %1 sur %2</translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>%Ln lines added to the order.</source>
        <translation>
            <numerusform>%Ln ligne ajoutée à la commande.</numerusform>
            <numerusform>%Ln lignes ajoutées à la commande.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Reading lines... %1 of %2</source>
        <translation>Lecture des lignes... %1 sur %2</translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%Ln lines to add</source>
        <translation>
            <numerusform>%Ln ligne à ajouter</numerusform>
            <numerusform>%Ln lignes à ajouter</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln that cannot be added</source>
        <translation>
            <numerusform>%Ln impossible à ajouter</numerusform>
            <numerusform>%Ln impossibles à ajouter</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already in the order</source>
        <translation>Déjà dans la commande</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(%1: %2)</source>
        <comment>a label and its count</comment>
        <translation>(%1 : %2)</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Spedisci</name>
    <message>
        <location filename="../src/output/ui/Dialogo_Spedisci.cpp" line="+42"/>
        <source>The order file %1 does not exist.</source>
        <translation>Le fichier de commande %1 n&apos;existe pas.</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Trasferimento</name>
    <message>
        <location filename="../src/widgets/ui/Dialogo_Trasferimento.cpp" line="+38"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>velmora::Extras_Fornitore</name>
    <message>
        <location filename="../src/extras/ui/Extras_Fornitore.cpp" line="+100"/>
        <source>Unable to open %1!</source>
        <translation>Impossible d&apos;ouvrir %1 !</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Archivio</name>
    <message>
        <location filename="../src/output/ui/Pagina_Archivio.cpp" line="+98"/>
        <source>Order again</source>
        <translation>Commander à nouveau</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Open</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sent to the supplier</source>
        <translation>Envoyée au fournisseur</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>No program to show PDF files answered, so %1 could not be opened. Install a PDF viewer (for example Evince or Okular) and try again.</source>
        <translation>Aucun programme d&apos;affichage des PDF n&apos;a répondu : %1 n&apos;a pas pu être ouvert. Installez une visionneuse PDF (par exemple Evince ou Okular) et réessayez.</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Catalogo</name>
    <message>
        <location filename="../src/browser/ui/Pagina_Catalogo.cpp" line="+109"/>
        <location line="+418"/>
        <source>Export price list</source>
        <translation>Exporter le tarif</translation>
    </message>
    <message>
        <location line="-398"/>
        <source>Ignore case and accents: find every word, in any order, in the description or the code (a code also without its hyphens and blanks)</source>
        <translation>Ignorer majuscules et accents : trouve chaque mot, dans n&apos;importe quel ordre, dans la désignation ou le code (un code aussi sans ses tirets ni espaces)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Preparing the search...</source>
        <translation>Préparation de la recherche...</translation>
    </message>
    <message>
        <location line="+155"/>
        <source>Choose an article in the list first</source>
        <translation>Choisissez d&apos;abord un article de la liste</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>Previously ordered articles only</source>
        <translation>Articles déjà commandés seulement</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filter on</source>
        <translation>Filtre actif</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Search text &quot;%1&quot;</source>
        <translation>Texte recherché « %1 »</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Barcode &quot;%1&quot; not found</source>
        <translation>Code-barres « %1 » introuvable</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No article found</source>
        <translation>Aucun article trouvé</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No search by text in this order: click the title of the code or the description</source>
        <translation>Pas de recherche par texte dans ce tri : cliquez sur le titre du code ou de la désignation</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_News</name>
    <message>
        <location filename="../src/extras/ui/Pagina_News.cpp" line="+142"/>
        <source>Unable to open %1!</source>
        <translation>Impossible d&apos;ouvrir %1 !</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Ordine</name>
    <message>
        <location filename="../src/orders/ui/Pagina_Ordine.cpp" line="+217"/>
        <source>Quick order</source>
        <translation>Commande rapide</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>The article %1 is not in the price list</source>
        <translation>L&apos;article %1 n&apos;est pas dans le tarif</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>The order file %1 is missing: the order cannot be read again.</source>
        <translation>Le fichier de commande %1 manque : la commande ne peut pas être relue.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This order was made for customer %1. Read its articles at the prices of customer %2?</source>
        <translation>Cette commande est celle du client %1. Lire ses articles aux prix du client %2 ?</translation>
    </message>
</context>
</TS>
