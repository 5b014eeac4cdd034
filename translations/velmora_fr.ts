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
        <location filename="../src/shell/ui/Finestra_Principale.cpp" line="+52"/>
        <source>Cannot write %1</source>
        <translation>Impossible d&apos;écrire %1</translation>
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
        <location filename="../src/output/ui/Lavori_Ftp.cpp" line="+49"/>
        <source>Details:</source>
        <translation>Détails :</translation>
    </message>
    <message>
        <location line="+10"/>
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
    <name>Ordine</name>
    <message numerus="yes">
        <location filename="../src/orders/Ordine.cpp" line="+146"/>
        <source>%n lines differ from the price list: %1 no longer in it, %2 with another description or net price (marked in the order).</source>
        <translation>
            <numerusform>%n ligne diffère du tarif : %1 n&apos;y est plus, %2 avec une autre désignation ou un autre prix net (marquée dans la commande).</numerusform>
            <numerusform>%n lignes diffèrent du tarif : %1 n&apos;y sont plus, %2 avec une autre désignation ou un autre prix net (marquées dans la commande).</numerusform>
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
            <numerusform>%n ligne de la commande diffère du tarif (%1 n&apos;y est plus, %2 avec une autre désignation ou un autre prix net) : elle est marquée dans la commande. Envoyer la commande telle quelle ?</numerusform>
            <numerusform>%n lignes de la commande diffèrent du tarif (%1 n&apos;y sont plus, %2 avec une autre désignation ou un autre prix net) : elles sont marquées dans la commande. Envoyer la commande telle quelle ?</numerusform>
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
    <name>velmora::Dialogo_Aggiorna</name>
    <message>
        <location filename="../src/updates/ui/Dialogo_Aggiorna.cpp" line="+378"/>
        <source>Another transfer is running.</source>
        <translation>Un autre transfert est en cours.</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Contatti</name>
    <message>
        <location filename="../src/extras/ui/Dialogo_Contatti.cpp" line="+227"/>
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
        <location line="+138"/>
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
        <location line="+94"/>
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
        <location line="+8"/>
        <source>%Ln lines to add, %1 that cannot be added</source>
        <translation>
            <numerusform>%Ln ligne à ajouter, %1 impossibles à ajouter</numerusform>
            <numerusform>%Ln lignes à ajouter, %1 impossibles à ajouter</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Already in the order</source>
        <translation>Déjà dans la commande</translation>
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
        <location line="+413"/>
        <source>Export price list</source>
        <translation>Exporter le tarif</translation>
    </message>
    <message>
        <location line="-393"/>
        <source>Ignore case and accents: find every word, in any order, in the description or the code (a code also without its hyphens and blanks)</source>
        <translation>Ignorer majuscules et accents : trouve chaque mot, dans n&apos;importe quel ordre, dans la désignation ou le code (un code aussi sans ses tirets ni espaces)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Preparing the search...</source>
        <translation>Préparation de la recherche...</translation>
    </message>
    <message>
        <location line="+150"/>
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
        <location line="+78"/>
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
