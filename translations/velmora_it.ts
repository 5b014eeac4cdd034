<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="it">
<context>
    <name>Applica</name>
    <message>
        <location filename="../src/updates/Applica.cpp" line="+182"/>
        <source>the database lacks the table(s) %1</source>
        <translation>nel database mancano le tabelle %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the table %1 of the database is empty</source>
        <translation>la tabella %1 del database è vuota</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The order in progress could not be saved: the DataBase was not replaced!
</source>
        <translation>Non è stato possibile salvare l&apos;ordine in corso: il database non è stato sostituito!
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The DataBase could not be replaced!
</source>
        <translation>Non è stato possibile sostituire il database!
</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>the archive holds no %1</source>
        <translation>l&apos;archivio non contiene %1</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>the database is in use by a running copy of the program</source>
        <translation>il database è in uso da parte di una copia del programma in esecuzione</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>News not valid! Please repeat Download!</source>
        <translation>Notizie non valide! Ripetere lo scaricamento!</translation>
    </message>
</context>
<context>
    <name>Boxes_Qt</name>
    <message>
        <location filename="../src/widgets/ui/Boxes_Qt.cpp" line="+58"/>
        <source>Confirm</source>
        <translation>Conferma</translation>
    </message>
</context>
<context>
    <name>Collegamenti</name>
    <message>
        <location filename="../src/extras/Collegamenti.cpp" line="+14"/>
        <source>No address is set for this link!</source>
        <translation>Nessun indirizzo impostato per questo collegamento!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unable to open a mail to %1: no mail program answered!</source>
        <translation>Impossibile aprire un messaggio per %1: nessun programma di posta ha risposto!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unable to open %1!</source>
        <translation>Impossibile aprire %1!</translation>
    </message>
</context>
<context>
    <name>DatabaseValues</name>
    <message>
        <location filename="../src/platform/db/DatabaseValues.cpp" line="+194"/>
        <source>Text contains &quot;%1&quot;, which the database cannot store</source>
        <translation>Il testo contiene «%1», che il database non può memorizzare</translation>
    </message>
</context>
<context>
    <name>Dati_Fornitore</name>
    <message>
        <location filename="../src/extras/Dati_Fornitore.cpp" line="+32"/>
        <source>The supplier settings %1 cannot be read: %2.</source>
        <translation>Impossibile leggere le impostazioni del fornitore %1: %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The setting %1=%2 in %3 cannot be used: it must be one e-mail address.</source>
        <translation>L&apos;impostazione %1=%2 in %3 non è utilizzabile: deve essere un solo indirizzo e-mail.</translation>
    </message>
</context>
<context>
    <name>Dbase</name>
    <message>
        <location filename="../src/platform/files/DbaseHeader.cpp" line="+70"/>
        <source>A dBase table needs at least one field.</source>
        <translation>Una tabella dBase richiede almeno un campo.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&quot;%1&quot; is not a dBase field name (1 to 10 capital letters, digits or &quot;_&quot;, starting with a letter).</source>
        <translation>&quot;%1&quot; non è un nome di campo dBase (da 1 a 10 lettere maiuscole, cifre o &quot;_&quot;, che inizi con una lettera).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The field name %1 appears twice.</source>
        <translation>Il nome di campo %1 compare due volte.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Field %1 has an unknown type.</source>
        <translation>Il campo %1 ha un tipo sconosciuto.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Field %1: type %2 with length %3 and %4 decimals cannot be stored in a dBase table.</source>
        <translation>Campo %1: il tipo %2 con lunghezza %3 e %4 decimali non può essere memorizzato in una tabella dBase.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The fields do not fit in a dBase record.</source>
        <translation>I campi non entrano in un record dBase.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>The dBase table %1 is damaged: %2</source>
        <translation>La tabella dBase %1 è danneggiata: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file is too short for a table header.</source>
        <translation>il file è troppo corto per l&apos;intestazione di una tabella.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>it is not a dBase III or IV table (version byte 0x%1).</source>
        <translation>non è una tabella dBase III o IV (byte di versione 0x%1).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>its header length %1 does not fit the file of %2 bytes.</source>
        <translation>la lunghezza dell&apos;intestazione %1 non è compatibile con il file di %2 byte.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>its header cannot be read whole.</source>
        <translation>l&apos;intestazione non può essere letta per intero.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>field %1 has no readable name.</source>
        <translation>il campo %1 non ha un nome leggibile.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>field %1 has the type &quot;%2&quot;, which this program cannot read.</source>
        <translation>il campo %1 ha il tipo &quot;%2&quot;, che questo programma non sa leggere.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>field %1 has the impossible length %2.</source>
        <translation>il campo %1 ha la lunghezza impossibile %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>its list of fields has no end mark.</source>
        <translation>l&apos;elenco dei campi non ha il segno di fine.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it has no fields.</source>
        <translation>non ha campi.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its record length %1 does not match its fields (%2 bytes).</source>
        <translation>la lunghezza del record %1 non corrisponde ai campi (%2 byte).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it should hold %1 records but the file is cut short.</source>
        <translation>dovrebbe contenere %1 record ma il file è troncato.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The dBase table %1 does not exist.</source>
        <translation>La tabella dBase %1 non esiste.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot open the dBase table %1: %2</source>
        <translation>Impossibile aprire la tabella dBase %1: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/files/DbaseReader.cpp" line="+48"/>
        <source>record %1 has the memo pointer &quot;%2&quot; in field %3.</source>
        <translation>il record %1 ha il puntatore memo &quot;%2&quot; nel campo %3.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>field %1 of record %2 points to memo block %3, outside the memo file %4.</source>
        <translation>il campo %1 del record %2 punta al blocco memo %3, fuori dal file memo %4.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the memo file %1 cannot be read: %2</source>
        <translation>il file memo %1 non può essere letto: %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the memo file %1 cannot be read whole.</source>
        <translation>il file memo %1 non può essere letto per intero.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>record %1 holds &quot;%2&quot; in field %3 (%4).</source>
        <translation>il record %1 contiene &quot;%2&quot; nel campo %3 (%4).</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>its memo file %1 is missing.</source>
        <translation>il suo file memo %1 manca.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its memo file %1 cannot be opened: %2</source>
        <translation>il suo file memo %1 non può essere aperto: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its memo file %1 is too short for a memo header.</source>
        <translation>il suo file memo %1 è troppo corto per un&apos;intestazione memo.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>its records cannot be reached: %1</source>
        <translation>i suoi record non sono raggiungibili: %1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>record %1 is cut short.</source>
        <translation>il record %1 è troncato.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>record %1 has no valid deletion mark.</source>
        <translation>il record %1 non ha un segno di cancellazione valido.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The dBase table %1 has no field %2.</source>
        <translation>La tabella dBase %1 non ha il campo %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/files/DbaseWriter.cpp" line="+39"/>
        <source>Field %1: the character &quot;%2&quot; (U+%3) cannot be stored in the Windows-1252 code page.</source>
        <translation>Campo %1: il carattere &quot;%2&quot; (U+%3) non può essere memorizzato nella codifica Windows-1252.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cannot write the dBase table %1: %2</source>
        <translation>Impossibile scrivere la tabella dBase %1: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot write the memo file %1: %2</source>
        <translation>Impossibile scrivere il file memo %1: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+24"/>
        <source>The dBase table %1 was not written: an earlier write failed.</source>
        <translation>La tabella dBase %1 non è stata scritta: una scrittura precedente non è riuscita.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cannot write the dBase table %1: %2%3</source>
        <translation>Impossibile scrivere la tabella dBase %1: %2%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (its memo file was already replaced)</source>
        <translation> (il suo file memo era già stato sostituito)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>dBase table</source>
        <translation>tabella dBase</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>memo file</source>
        <translation>file memo</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot write the %1 %2: %3</source>
        <translation>Impossibile scrivere %1 %2: %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Field %1 (%2): %3</source>
        <translation>Campo %1 (%2): %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of type %2</source>
        <translation>%1 di tipo %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%1 is not a number that can be stored.</source>
        <translation>%1 non è un numero memorizzabile.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>expects a number, not %1.</source>
        <translation>richiede un numero, non %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 does not fit: it needs %2 characters.</source>
        <translation>%1 non entra: richiede %2 caratteri.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>A record of this table has %1 values, not %2.</source>
        <translation>Un record di questa tabella ha %1 valori, non %2.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>expects a text, not %1.</source>
        <translation>richiede un testo, non %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the control character U+001A cannot be stored in a memo.</source>
        <translation>il carattere di controllo U+001A non può essere memorizzato in un memo.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>expects a date, not %1.</source>
        <translation>richiede una data, non %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the year %1 cannot be stored.</source>
        <translation>l&apos;anno %1 non può essere memorizzato.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>expects true or false, not %1.</source>
        <translation>richiede vero o falso, non %1.</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The dBase table %1 is already written.</source>
        <translation>La tabella dBase %1 è già stata scritta.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The dBase table %1 cannot hold more records.</source>
        <translation>La tabella dBase %1 non può contenere altri record.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The memo file of %1 is full.</source>
        <translation>Il file memo di %1 è pieno.</translation>
    </message>
</context>
<context>
    <name>Esportazione_Listino</name>
    <message>
        <location filename="../src/browser/Esportazione_Listino.cpp" line="+131"/>
        <source>Net price</source>
        <translation>Prezzo netto</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+7"/>
        <location line="+123"/>
        <location line="+45"/>
        <location line="+35"/>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
    <message>
        <location line="-183"/>
        <source>Cannot write %1</source>
        <translation>Impossibile scrivere %1</translation>
    </message>
</context>
<context>
    <name>File_Ordine</name>
    <message>
        <location filename="../src/output/File_Ordine.cpp" line="+104"/>
        <source>The clock does not reach %1: no free name for the order&apos;s files</source>
        <translation>L&apos;orologio non arriva a %1: nessun nome libero per i file dell&apos;ordine</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The orders folder &quot;%1&quot; does not exist</source>
        <translation>La cartella degli ordini «%1» non esiste</translation>
    </message>
</context>
<context>
    <name>File_Stampa</name>
    <message>
        <location filename="../src/output/File_Stampa.cpp" line="+14"/>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossibile creare il file «%1». %2</translation>
    </message>
</context>
<context>
    <name>Finestra_Principale</name>
    <message>
        <location filename="../src/shell/ui/Finestra_Principale.cpp" line="+53"/>
        <source>Cannot write %1</source>
        <translation>Impossibile scrivere %1</translation>
    </message>
</context>
<context>
    <name>Firma</name>
    <message>
        <location filename="../src/updates/Firma.cpp" line="+26"/>
        <source>libsodium could not be initialised</source>
        <translation>non è stato possibile inizializzare libsodium</translation>
    </message>
    <message>
        <location line="+83"/>
        <location line="+94"/>
        <location line="+6"/>
        <location line="+10"/>
        <source>%1 cannot be read: %2</source>
        <translation>%1 non può essere letto: %2</translation>
    </message>
    <message>
        <location line="-93"/>
        <source>the update key &quot;%1&quot; is not a minisign public key (the base64 line of its .pub file)</source>
        <translation>la chiave di aggiornamento &quot;%1&quot; non è una chiave pubblica minisign (la riga base64 del suo file .pub)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>the signature file is damaged (no untrusted comment line)</source>
        <translation>il file della firma è danneggiato (manca la riga untrusted comment)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file is damaged (the signature line does not decode)</source>
        <translation>il file della firma è danneggiato (la riga della firma non si decodifica)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file uses an unknown algorithm</source>
        <translation>il file della firma usa un algoritmo sconosciuto</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the signature file is damaged (no trusted comment line)</source>
        <translation>il file della firma è danneggiato (manca la riga trusted comment)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file is damaged (the comment signature does not decode)</source>
        <translation>il file della firma è danneggiato (la firma del commento non si decodifica)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>it is signed with the key %1, which is not a known update key (%2)</source>
        <translation>è firmato con la chiave %1, che non è una chiave di aggiornamento conosciuta (%2)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>the signature does not match the file (damaged, or changed after signing)</source>
        <translation>la firma non corrisponde al file (danneggiato, o modificato dopo la firma)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the trusted comment does not match its signature</source>
        <translation>il trusted comment non corrisponde alla sua firma</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>it has no signature file %1</source>
        <translation>manca il file della firma %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its signature file cannot be read</source>
        <translation>il file della firma non può essere letto</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <location filename="../src/platform/ftp/FtpClient.cpp" line="+191"/>
        <source>Connected to %1.</source>
        <translation>Connesso a %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Securing the connection with TLS.</source>
        <translation>Protezione della connessione con TLS.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Logged in as %1.</source>
        <translation>Accesso eseguito come %1.</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Connecting to %1...</source>
        <translation>Connessione a %1...</translation>
    </message>
    <message>
        <location line="+57"/>
        <location filename="../src/platform/ftp/FtpErrorTranslation.cpp" line="+84"/>
        <source>%1 was aborted.</source>
        <translation>%1: interrotto.</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>Login to %1 as %2</source>
        <translation>Accesso a %1 come %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Disconnected.</source>
        <translation>Disconnesso.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change to folder %1</source>
        <translation>Passaggio alla cartella %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(login folder)</source>
        <translation>(cartella di accesso)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Size request for %1</source>
        <translation>Richiesta della dimensione di %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+38"/>
        <source>Upload of %1</source>
        <translation>Invio di %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>%1 failed: the local file %2 cannot be read (%3).</source>
        <translation>%1 non riuscito: impossibile leggere il file locale %2 (%3).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 failed: reading the local file %2 failed (%3).</source>
        <translation>%1 non riuscito: la lettura del file locale %2 non è riuscita (%3).</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1 failed: the stored size could not be checked. %2</source>
        <translation>%1 non riuscito: non è stato possibile verificare la dimensione salvata. %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server does not hold the file after storing it.</source>
        <translation>%1 non riuscito: dopo il salvataggio il file non è sul server.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server holds %2 bytes, the local file %3 has %4 bytes.</source>
        <translation>%1 non riuscito: il server ha %2 byte, il file locale %3 ne ha %4.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Renaming %1 to %2</source>
        <translation>Rinomina di %1 in %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Deleting %1</source>
        <translation>Eliminazione di %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Download of %1</source>
        <translation>Scaricamento di %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 failed: the local file %2 cannot be written (%3).</source>
        <translation>%1 non riuscito: impossibile scrivere il file locale %2 (%3).</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1 failed: writing the local file %2 failed (%3).</source>
        <translation>%1 non riuscito: la scrittura del file locale %2 non è riuscita (%3).</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Listing of %1</source>
        <translation>Elenco di %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the login folder</source>
        <translation>la cartella di accesso</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1 failed: the listing is larger than %2 MB.</source>
        <translation>%1 non riuscito: l&apos;elenco supera %2 MB.</translation>
    </message>
    <message>
        <location filename="../src/platform/ftp/FtpErrorTranslation.cpp" line="+5"/>
        <source>%1 failed: %2 (no data moved for %3 seconds).</source>
        <translation>%1 non riuscito: %2 (nessun dato trasferito per %3 secondi).</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the server answered &quot;%1&quot;</source>
        <translation>il server ha risposto «%1»</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the server does not offer FTP over TLS, which the supplier settings require</source>
        <translation>il server non offre FTP su TLS, richiesto dalle impostazioni del fornitore</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the server refused the user name %1 or its password</source>
        <translation>il server ha rifiutato il nome utente %1 o la sua password</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: %2</source>
        <translation>%1 non riuscito: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> (the server answered &quot;%1&quot;)</source>
        <translation> (il server ha risposto «%1»)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 failed: the server did not report the file&apos;s size%2.</source>
        <translation>%1 non riuscito: il server non ha comunicato la dimensione del file%2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server did not report the file&apos;s size, so the download cannot be checked; the local file was not changed.</source>
        <translation>%1 non riuscito: il server non ha comunicato la dimensione del file, quindi lo scaricamento non può essere verificato; il file locale non è stato modificato.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: %2 of %3 bytes arrived; the local file was not changed.</source>
        <translation>%1 non riuscito: sono arrivati %2 byte su %3; il file locale non è stato modificato.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 failed: the server sent more than the %2 bytes it announced; the local file was not changed.</source>
        <translation>%1 non riuscito: il server ha inviato più dei %2 byte annunciati; il file locale non è stato modificato.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 failed: %2 has no room for it (%3 MB free, %4 MB of which are kept free; the file has %5); the local file was not changed.</source>
        <translation>%1 non riuscito: in %2 non c&apos;è spazio (%3 MB liberi, di cui %4 MB tenuti liberi; il file ha %5); il file locale non è stato modificato.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>more</source>
        <translation>di più</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 failed: the file is larger than the %2 bytes allowed for it%3; the local file was not changed.</source>
        <translation>%1 non riuscito: il file supera i %2 byte consentiti%3; il file locale non è stato modificato.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (the server announced %1 bytes)</source>
        <translation> (il server ha annunciato %1 byte)</translation>
    </message>
</context>
<context>
    <name>Gestione_Cliente</name>
    <message>
        <location filename="../src/session/Gestione_Cliente.cpp" line="+38"/>
        <source>The DataBase %1 is in use by another program (a running copy of Velmora or a velmora-cli command): close it, then start again. Nothing was changed.</source>
        <translation>Il database %1 è in uso da parte di un altro programma (una copia di Velmora in esecuzione o un comando velmora-cli): chiudetelo, poi avviate di nuovo. Non è stato modificato nulla.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The DataBase %1 cannot be opened: %2
Nothing was changed.</source>
        <translation>Impossibile aprire il database %1: %2
Non è stato modificato nulla.</translation>
    </message>
    <message>
        <location line="+275"/>
        <source>The order in progress was saved in %1 and comes back at the next sign-in.</source>
        <translation>L&apos;ordine in corso è stato salvato in %1 e ritorna al prossimo accesso.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The order in progress could not be saved (%1); it stays in the moved DataBase.</source>
        <translation>Non è stato possibile salvare l&apos;ordine in corso (%1); resta nel database spostato.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>It was moved to %1.</source>
        <translation>È stato spostato in %1.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It could not be moved aside and stays as %1.</source>
        <translation>Non è stato possibile spostarlo e resta come %1.</translation>
    </message>
</context>
<context>
    <name>Guasti_Connessione</name>
    <message>
        <location filename="../src/session/Guasti_Connessione.cpp" line="+45"/>
        <source>The supplier&apos;s server could not be reached, or the connection broke off.

Check that this computer is connected to the internet and try again. If it keeps happening, try again later; if it still fails, call the supplier.</source>
        <translation>Non è stato possibile raggiungere il server del fornitore, oppure la connessione si è interrotta.

Controllare che questo computer sia collegato a internet e riprovare. Se succede ancora, riprovare più tardi; se non funziona ancora, chiamare il fornitore.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The supplier&apos;s server did not answer in time.

Check that this computer is connected to the internet and try again later. If it keeps happening, call the supplier.</source>
        <translation>Il server del fornitore non ha risposto in tempo.

Controllare che questo computer sia collegato a internet e riprovare più tardi. Se succede ancora, chiamare il fornitore.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s server did not let this computer in.

Try again later. If it keeps happening, call the supplier: the access data of this installation may have changed.</source>
        <translation>Il server del fornitore non ha accettato l&apos;accesso di questo computer.

Riprovare più tardi. Se succede ancora, chiamare il fornitore: i dati di accesso di questa installazione potrebbero essere cambiati.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s settings on this computer (FORNITORE.INI) cannot be used to connect.

Call the supplier to have them put right.</source>
        <translation>Le impostazioni del fornitore su questo computer (FORNITORE.INI) non permettono di collegarsi.

Chiamare il fornitore per farle correggere.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s server refused the transfer.

Try again later. If it keeps happening, call the supplier.</source>
        <translation>Il server del fornitore ha rifiutato il trasferimento.

Riprovare più tardi. Se succede ancora, chiamare il fornitore.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A file on this computer could not be read or written, or the disk is full.

Make room on the disk and try again. If it keeps happening, call the supplier.</source>
        <translation>Non è stato possibile leggere o scrivere un file su questo computer, oppure il disco è pieno.

Liberare spazio sul disco e riprovare. Se succede ancora, chiamare il fornitore.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The transfer was stopped.</source>
        <translation>Il trasferimento è stato interrotto.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The transfer with the supplier&apos;s server did not complete.

Try again. If it keeps happening, try again later; if it still fails, call the supplier.</source>
        <translation>Il trasferimento con il server del fornitore non è stato completato.

Riprovare. Se succede ancora, riprovare più tardi; se non funziona ancora, chiamare il fornitore.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No connection to the server.</source>
        <translation>Nessuna connessione al server.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The server did not answer.</source>
        <translation>Il server non ha risposto.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Access refused.</source>
        <translation>Accesso rifiutato.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings not usable.</source>
        <translation>Impostazioni non valide.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Refused by the server.</source>
        <translation>Rifiutato dal server.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Local file error.</source>
        <translation>Errore di un file locale.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stopped.</source>
        <translation>Interrotto.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Transfer failed.</source>
        <translation>Trasferimento non riuscito.</translation>
    </message>
</context>
<context>
    <name>Invio</name>
    <message>
        <location filename="../src/output/Invio.cpp" line="+80"/>
        <source>No free name for %1: the server holds every name up to %2.</source>
        <translation>Nessun nome libero per %1: il server ha già tutti i nomi fino a %2.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>The order has no lines: there is nothing to send.</source>
        <translation>L&apos;ordine non ha righe: non c&apos;è niente da inviare.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The order was not sent to the supplier: it is still in the order page.</source>
        <translation>L&apos;ordine non è stato inviato al fornitore: è ancora nella pagina dell&apos;ordine.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The send of order %1 was cut short and the supplier&apos;s server cannot be asked whether it arrived. Try again when the server can be reached.</source>
        <translation>L&apos;invio dell&apos;ordine %1 è stato interrotto e non si può chiedere al server del fornitore se è arrivato. Riprovate quando il server è raggiungibile.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Order %1 had reached the supplier before the program stopped: it has been removed from the order page.</source>
        <translation>L&apos;ordine %1 era arrivato al fornitore prima che il programma si fermasse: è stato tolto dalla pagina dell&apos;ordine.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Upload of %1 failed: the server does not hold the whole file after renaming it.</source>
        <translation>Invio di %1 non riuscito: dopo la rinomina il server non ha il file intero.</translation>
    </message>
</context>
<context>
    <name>Lavori_Ftp</name>
    <message>
        <location filename="../src/output/ui/Lavori_Ftp.cpp" line="+63"/>
        <source>Another transfer is running.</source>
        <translation>È in corso un altro trasferimento.</translation>
    </message>
</context>
<context>
    <name>Messaggi</name>
    <message>
        <location filename="../src/updates/Messaggi.cpp" line="+12"/>
        <source>The update %1 was refused: its signature is missing or not valid. Nothing was replaced.</source>
        <translation>L&apos;aggiornamento %1 è stato rifiutato: la sua firma manca o non è valida. Non è stato sostituito nulla.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Details:</source>
        <translation>Dettagli:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Some files could not be downloaded:</source>
        <translation>Alcuni file non sono stati scaricati:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The new program version %1 is ready: it takes the place of this one when the program closes.</source>
        <translation>La nuova versione %1 del programma è pronta: prende il posto di questa alla chiusura del programma.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The program update did not work. Nothing was replaced.</source>
        <translation>L&apos;aggiornamento del programma non è riuscito. Non è stato sostituito nulla.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Program updates come from the system&apos;s package manager.</source>
        <translation>Gli aggiornamenti del programma arrivano dal gestore dei pacchetti del sistema.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is not enough free space for the updates. Nothing was downloaded.</source>
        <translation>Lo spazio libero non basta per gli aggiornamenti. Non è stato scaricato nulla.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checking for a newer program</source>
        <translation>Ricerca di un programma più recente</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The log of the updates: %1</source>
        <translation>Il registro degli aggiornamenti: %1</translation>
    </message>
</context>
<context>
    <name>Modello_Rapido</name>
    <message>
        <location filename="../src/orders/Modello_Rapido.cpp" line="+297"/>
        <source>Line</source>
        <translation>Riga</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>State</source>
        <translation>Stato</translation>
    </message>
</context>
<context>
    <name>Offerte</name>
    <message>
        <location filename="../src/updates/Offerte.cpp" line="+137"/>
        <source>never</source>
        <translation>mai</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Velmora is not set up yet: the supplier&apos;s settings (FORNITORE.INI) and database (DATI.IDB) are missing.</source>
        <translation>Velmora non è ancora pronto: mancano le impostazioni del fornitore (FORNITORE.INI) e il database (DATI.IDB).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Velmora is not set up yet: the supplier&apos;s settings (FORNITORE.INI) are missing.</source>
        <translation>Velmora non è ancora pronto: mancano le impostazioni del fornitore (FORNITORE.INI).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Put the files your supplier gave you into the folder
%1
(or point the VELMORA_HOME variable at the folder that holds them) and start Velmora again.</source>
        <translation>Copiate i file ricevuti dal fornitore nella cartella
%1
(oppure indicate con la variabile VELMORA_HOME la cartella che li contiene) e avviate di nuovo Velmora.</translation>
    </message>
</context>
<context>
    <name>Ordine</name>
    <message numerus="yes">
        <location filename="../src/orders/Ordine.cpp" line="+146"/>
        <source>%n lines differ from the price list: %1 no longer in it, %2 with another description or net price (marked in the order).</source>
        <translation>
            <numerusform>%n riga differisce dal listino (non più nel listino: %1, con altra descrizione o altro prezzo netto: %2) ed è segnata nell&apos;ordine.</numerusform>
            <numerusform>%n righe differiscono dal listino (non più nel listino: %1, con altra descrizione o altro prezzo netto: %2) e sono segnate nell&apos;ordine.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>This code is no longer in the price list.</source>
        <translation>Questo codice non è più nel listino.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The price list now gives: %1, net price %2.</source>
        <translation>Il listino ora riporta: %1, prezzo netto %2.</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%n lines of the order differ from the price list (%1 no longer in it, %2 with another description or net price): they are marked in the order. Send the order as it stands?</source>
        <translation>
            <numerusform>%n riga dell&apos;ordine differisce dal listino (non più nel listino: %1, con altra descrizione o altro prezzo netto: %2): è segnata nell&apos;ordine. Inviare l&apos;ordine così com&apos;è?</numerusform>
            <numerusform>%n righe dell&apos;ordine differiscono dal listino (non più nel listino: %1, con altra descrizione o altro prezzo netto: %2): sono segnate nell&apos;ordine. Inviare l&apos;ordine così com&apos;è?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Passi_Catalogo</name>
    <message>
        <location filename="../src/catalogue/Passi_Catalogo.cpp" line="+35"/>
        <source>The order saved before the database update could not be restored (%1). It stays saved in %2 in the installation folder.</source>
        <translation>Non è stato possibile ripristinare l&apos;ordine salvato prima dell&apos;aggiornamento del database (%1). Resta salvato in %2 nella cartella di installazione.</translation>
    </message>
</context>
<context>
    <name>Preferiti</name>
    <message>
        <location filename="../src/output/Preferiti.cpp" line="+79"/>
        <source>Cannot read &quot;%1&quot;. %2</source>
        <translation>Impossibile leggere «%1». %2</translation>
    </message>
</context>
<context>
    <name>Rapido</name>
    <message>
        <location filename="../src/orders/Rapido.cpp" line="+306"/>
        <source>%1 is not a text file.</source>
        <translation>%1 non è un file di testo.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is larger than %2 MB: it is not read.</source>
        <translation>%1 supera %2 MB: non viene letto.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot read %1</source>
        <translation>Impossibile leggere %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The text has %1 lines: at most %2 are read at once. Split it into parts.</source>
        <translation>Il testo ha %1 righe: se ne leggono al massimo %2 alla volta. Dividetelo in più parti.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Found</source>
        <translation>Trovato</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already in the order</source>
        <translation>Già nell&apos;ordine</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Repeated in the list</source>
        <translation>Ripetuto nell&apos;elenco</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown code</source>
        <translation>Codice sconosciuto</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>More than one article</source>
        <translation>Più articoli</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bad quantity</source>
        <translation>Quantità non valida</translation>
    </message>
</context>
<context>
    <name>Registro_Invii</name>
    <message>
        <location filename="../src/output/Registro_Invii.cpp" line="+44"/>
        <source>Cannot write %1: %2</source>
        <translation>Impossibile scrivere %1: %2</translation>
    </message>
</context>
<context>
    <name>Scaricamento</name>
    <message>
        <location filename="../src/updates/Scaricamento.cpp" line="+85"/>
        <source>The comparison of the pictures was stopped.</source>
        <translation>Il confronto delle immagini è stato interrotto.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The version check was stopped.</source>
        <translation>Il controllo della versione è stato interrotto.</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>%1 has no room for the updates: they need %2 MB, %3 MB are free and %4 MB are kept free.</source>
        <translation>In %1 non c&apos;è spazio per gli aggiornamenti: servono %2 MB, ne sono liberi %3 e %4 MB sono tenuti liberi.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>The download of the pictures was stopped.</source>
        <translation>Lo scaricamento delle immagini è stato interrotto.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot move the picture %1 into place</source>
        <translation>Impossibile spostare l&apos;immagine %1 al suo posto</translation>
    </message>
</context>
<context>
    <name>Testo_Memorizzabile</name>
    <message>
        <location filename="../src/widgets/Testo_Memorizzabile.cpp" line="+36"/>
        <source>The text contains &quot;%1&quot; (line %2, character %3), which the database cannot store. The text stays as you typed it: replace that character, then go on.</source>
        <translation>Il testo contiene &quot;%1&quot; (riga %2, carattere %3), che il database non può memorizzare. Il testo resta come è stato scritto: sostituire quel carattere, poi continuare.</translation>
    </message>
</context>
<context>
    <name>Versione</name>
    <message>
        <location filename="../src/updates/Versione.cpp" line="+47"/>
        <source>the line &quot;%1&quot; is not &quot;key=value&quot;</source>
        <translation>la riga &quot;%1&quot; non è &quot;chiave=valore&quot;</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>[%1] has no %2=</source>
        <translation>[%1] non ha %2=</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Version=%1 is not four numbers</source>
        <translation>Version=%1 non è composto da quattro numeri</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Files= must be a number from 1 to %1</source>
        <translation>Files= deve essere un numero da 1 a %1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>[%1]: &quot;%2&quot; is not a plain file name</source>
        <translation>[%1]: &quot;%2&quot; non è un semplice nome di file</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>[%1]: %2 cannot be replaced by an update (only the new program file and documentation can)</source>
        <translation>[%1]: %2 non può essere sostituito da un aggiornamento (solo il nuovo file del programma e la documentazione possono)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>[%1]: Size= is not a number of bytes</source>
        <translation>[%1]: Size= non è un numero di byte</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>[%1]: SHA256= is not 64 hexadecimal digits</source>
        <translation>[%1]: SHA256= non è composto da 64 cifre esadecimali</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>[%1]: %2 is named twice</source>
        <translation>[%1]: %2 è indicato due volte</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>cannot create a temporary folder in %1: %2</source>
        <translation>impossibile creare una cartella temporanea in %1: %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the control file is not signed: %1</source>
        <translation>il file di controllo non è firmato: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the signature of the control file is not valid: %1</source>
        <translation>la firma del file di controllo non è valida: %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1 has no room for the new version: it needs %2 MB, %3 MB are free and %4 MB are kept free</source>
        <translation>%1 non ha spazio per la nuova versione: servono %2 MB, %3 MB sono liberi e %4 MB restano riservati</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 has %2 bytes instead of %3</source>
        <translation>%1 ha %2 byte invece di %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 does not match its SHA-256 (it has %2)</source>
        <translation>%1 non corrisponde al suo SHA-256 (ha %2)</translation>
    </message>
</context>
<context>
    <name>ZipExtractor</name>
    <message>
        <location filename="../src/platform/files/ZipExtractor.cpp" line="+130"/>
        <source>%1: damaged archive: its entries state more than %2 bytes</source>
        <translation>%1: archivio danneggiato: le sue voci dichiarano più di %2 byte</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: cannot create a temporary folder in %2 (%3)</source>
        <translation>%1: impossibile creare una cartella temporanea in %2 (%3)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>entry %1: %2</source>
        <translation>voce %1: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>would land outside %1</source>
        <translation>finirebbe fuori da %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>would land in the extraction&apos;s own temporary folder</source>
        <translation>finirebbe nella cartella temporanea dell&apos;estrazione</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>is a symbolic link</source>
        <translation>è un collegamento simbolico</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>a folder of that name exists in the destination</source>
        <translation>nella destinazione esiste una cartella con quel nome</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>wrong password</source>
        <translation>password errata</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the entry is protected by a password and none was given</source>
        <translation>la voce è protetta da una password e non ne è stata data nessuna</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot be read</source>
        <translation>non può essere letto</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>does not fit: it has %1 MB, %2 MB are free in %3 and %4 MB are kept free</source>
        <translation>non entra: ha %1 MB, %2 MB sono liberi in %3 e %4 MB restano riservati</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>cannot create %1 (%2)</source>
        <translation>impossibile creare %1 (%2)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>wrong password or damaged data (%1)</source>
        <translation>password errata o dati danneggiati (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>damaged data (%1)</source>
        <translation>dati danneggiati (%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>damaged data (more than the %1 bytes it declares)</source>
        <translation>dati danneggiati (più dei %1 byte dichiarati)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+34"/>
        <source>cannot write %1 (%2)</source>
        <translation>impossibile scrivere %1 (%2)</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>damaged data (%1 bytes instead of %2)</source>
        <translation>dati danneggiati (%1 byte invece di %2)</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>%1 exists and is not a folder</source>
        <translation>%1 esiste e non è una cartella</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+147"/>
        <source>%1: cannot create the folder %2</source>
        <translation>%1: impossibile creare la cartella %2</translation>
    </message>
    <message>
        <location line="-131"/>
        <source>%1: cannot replace %2 (%3)</source>
        <translation>%1: impossibile sostituire %2 (%3)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: cannot write %2 (%3)</source>
        <translation>%1: impossibile scrivere %2 (%3)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>; it was not written</source>
        <translation>; non è stato scritto</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: entry &quot;%2&quot; %3</source>
        <translation>%1: la voce &quot;%2&quot; %3</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Cannot open the archive %1: the file is empty</source>
        <translation>Impossibile aprire l&apos;archivio %1: il file è vuoto</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cannot open the archive %1: %2</source>
        <translation>Impossibile aprire l&apos;archivio %1: %2</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Aggiorna</name>
    <message>
        <location filename="../src/updates/ui/Dialogo_Aggiorna.cpp" line="+153"/>
        <source>Abort</source>
        <translation>Interrompi</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Program: from the package manager</source>
        <translation>Programma: dal gestore dei pacchetti</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Another transfer is running.</source>
        <translation>È in corso un altro trasferimento.</translation>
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
        <translation>Tel. %1</translation>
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
        <translation>Esporta listino</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Rows</source>
        <translation>Righe</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The rows the list shows (search, filter and order)</source>
        <translation>Le righe mostrate dall&apos;elenco (ricerca, filtro e ordine)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The whole price list</source>
        <translation>Tutto il listino</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Format</source>
        <translation>Formato</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Excel workbook (.xlsx)</source>
        <translation>Cartella di lavoro Excel (.xlsx)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV for your spreadsheet (.csv)</source>
        <translation>CSV per il foglio di calcolo (.csv)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>price-list</source>
        <translation>listino</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Browse...</source>
        <translation>Sfoglia...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File:</source>
        <translation>File:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>CSV files (*.csv)</source>
        <translation>File CSV (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Cartelle di lavoro Excel (*.xlsx)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Exporting the price list...</source>
        <translation>Esportazione del listino...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Annulla</translation>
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
        <translation>È in corso un altro trasferimento.</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Ordine_Rapido</name>
    <message>
        <location filename="../src/orders/ui/Dialogo_Ordine_Rapido.cpp" line="+55"/>
        <location line="+140"/>
        <source>Import file...</source>
        <translation>Importa file...</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Quick order</source>
        <translation>Ordine rapido</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste or type lines: a code, a code and a quantity (separated by a semicolon, a tab or a blank), a barcode, or a line of an order file. Enter reads a typed line. Nothing is stored before Add.</source>
        <translation>Incollate o scrivete le righe: un codice, un codice e una quantità (separati da punto e virgola, tabulazione o spazio), un codice a barre o una riga di un file d&apos;ordine. Invio legge la riga scritta. Nulla viene salvato prima di Aggiungi.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste</source>
        <translation>Incolla</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copy lines</source>
        <translation>Copia righe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove lines</source>
        <translation>Togli righe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Annulla</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add to order</source>
        <translation>Aggiungi all&apos;ordine</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Chiudi</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Header line left out: %1</source>
        <translation>Riga d&apos;intestazione tralasciata: %1</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Adding lines... %1 of %2</source>
        <translation>Aggiunta delle righe... %1 di %2</translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>%Ln lines added to the order.</source>
        <translation>
            <numerusform>%Ln riga aggiunta all&apos;ordine.</numerusform>
            <numerusform>%Ln righe aggiunte all&apos;ordine.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Reading lines... %1 of %2</source>
        <translation>Lettura delle righe... %1 di %2</translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%Ln lines to add</source>
        <translation>
            <numerusform>%Ln riga da aggiungere</numerusform>
            <numerusform>%Ln righe da aggiungere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln that cannot be added</source>
        <translation>
            <numerusform>%Ln non aggiungibile</numerusform>
            <numerusform>%Ln non aggiungibili</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already in the order</source>
        <translation>Già nell&apos;ordine</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>(%1: %2)</source>
        <comment>a label and its count</comment>
        <translation>(%1: %2)</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Spedisci</name>
    <message>
        <location filename="../src/output/ui/Dialogo_Spedisci.cpp" line="+42"/>
        <source>The order file %1 does not exist.</source>
        <translation>Il file d&apos;ordine %1 non esiste.</translation>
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
        <translation>Annulla</translation>
    </message>
</context>
<context>
    <name>velmora::Extras_Fornitore</name>
    <message>
        <location filename="../src/extras/ui/Extras_Fornitore.cpp" line="+100"/>
        <source>Unable to open %1!</source>
        <translation>Impossibile aprire %1!</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Archivio</name>
    <message>
        <location filename="../src/output/ui/Pagina_Archivio.cpp" line="+98"/>
        <source>Order again</source>
        <translation>Ordina di nuovo</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Open</source>
        <translation>Apri</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sent to the supplier</source>
        <translation>Inviato al fornitore</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>No program to show PDF files answered, so %1 could not be opened. Install a PDF viewer (for example Evince or Okular) and try again.</source>
        <translation>Nessun programma per i file PDF ha risposto, quindi non è stato possibile aprire %1. Installare un visualizzatore PDF (per esempio Evince o Okular) e riprovare.</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Catalogo</name>
    <message>
        <location filename="../src/browser/ui/Pagina_Catalogo.cpp" line="+109"/>
        <location line="+418"/>
        <source>Export price list</source>
        <translation>Esporta listino</translation>
    </message>
    <message>
        <location line="-398"/>
        <source>Ignore case and accents: find every word, in any order, in the description or the code (a code also without its hyphens and blanks)</source>
        <translation>Ignora maiuscole e accenti: trova ogni parola, in qualsiasi ordine, nella descrizione o nel codice (un codice anche senza trattini e spazi)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Preparing the search...</source>
        <translation>Preparazione della ricerca...</translation>
    </message>
    <message>
        <location line="+155"/>
        <source>Choose an article in the list first</source>
        <translation>Scegliete prima un articolo dell&apos;elenco</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>Previously ordered articles only</source>
        <translation>Solo articoli già ordinati</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filter on</source>
        <translation>Filtro attivo</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Search text &quot;%1&quot;</source>
        <translation>Testo cercato &quot;%1&quot;</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Barcode &quot;%1&quot; not found</source>
        <translation>Codice a barre &quot;%1&quot; non trovato</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No article found</source>
        <translation>Nessun articolo trovato</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No search by text in this order: click the title of the code or the description</source>
        <translation>Nessuna ricerca per testo in questo ordinamento: fare clic sul titolo del codice o della descrizione</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_News</name>
    <message>
        <location filename="../src/extras/ui/Pagina_News.cpp" line="+142"/>
        <source>Unable to open %1!</source>
        <translation>Impossibile aprire %1!</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Ordine</name>
    <message>
        <location filename="../src/orders/ui/Pagina_Ordine.cpp" line="+217"/>
        <source>Quick order</source>
        <translation>Ordine rapido</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>The article %1 is not in the price list</source>
        <translation>L&apos;articolo %1 non è nel listino</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>The order file %1 is missing: the order cannot be read again.</source>
        <translation>Manca il file d&apos;ordine %1: l&apos;ordine non può essere riletto.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This order was made for customer %1. Read its articles at the prices of customer %2?</source>
        <translation>Questo ordine è del cliente %1. Leggere i suoi articoli ai prezzi del cliente %2?</translation>
    </message>
</context>
</TS>
