<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Applica</name>
    <message>
        <location filename="../src/updates/Applica.cpp" line="+182"/>
        <source>the database lacks the table(s) %1</source>
        <translation>in der Datenbank fehlen die Tabellen %1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>the table %1 of the database is empty</source>
        <translation>die Tabelle %1 der Datenbank ist leer</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>The order in progress could not be saved: the DataBase was not replaced!
</source>
        <translation>Die laufende Bestellung konnte nicht gespeichert werden: die Datenbank wurde nicht ersetzt!
</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The DataBase could not be replaced!
</source>
        <translation>Die Datenbank konnte nicht ersetzt werden!
</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>the archive holds no %1</source>
        <translation>das Archiv enthält kein %1</translation>
    </message>
    <message>
        <location line="+34"/>
        <source>the database is in use by a running copy of the program</source>
        <translation>die Datenbank wird von einer laufenden Kopie des Programms verwendet</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>News not valid! Please repeat Download!</source>
        <translation>Neuigkeiten ungültig! Bitte den Download wiederholen!</translation>
    </message>
</context>
<context>
    <name>Boxes_Qt</name>
    <message>
        <location filename="../src/widgets/ui/Boxes_Qt.cpp" line="+58"/>
        <source>Confirm</source>
        <translation>Bestätigung</translation>
    </message>
</context>
<context>
    <name>Collegamenti</name>
    <message>
        <location filename="../src/extras/Collegamenti.cpp" line="+14"/>
        <source>No address is set for this link!</source>
        <translation>Für diesen Link ist keine Adresse hinterlegt!</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Unable to open a mail to %1: no mail program answered!</source>
        <translation>Eine E-Mail an %1 kann nicht geöffnet werden: kein E-Mail-Programm hat geantwortet!</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Unable to open %1!</source>
        <translation>%1 kann nicht geöffnet werden!</translation>
    </message>
</context>
<context>
    <name>DatabaseValues</name>
    <message>
        <location filename="../src/platform/db/DatabaseValues.cpp" line="+194"/>
        <source>Text contains &quot;%1&quot;, which the database cannot store</source>
        <translation>Der Text enthält „%1“, das die Datenbank nicht speichern kann</translation>
    </message>
</context>
<context>
    <name>Dati_Fornitore</name>
    <message>
        <location filename="../src/extras/Dati_Fornitore.cpp" line="+32"/>
        <source>The supplier settings %1 cannot be read: %2.</source>
        <translation>Die Lieferanteneinstellungen %1 können nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The setting %1=%2 in %3 cannot be used: it must be one e-mail address.</source>
        <translation>Die Einstellung %1=%2 in %3 ist unbrauchbar: sie muss genau eine E-Mail-Adresse sein.</translation>
    </message>
</context>
<context>
    <name>Dbase</name>
    <message>
        <location filename="../src/platform/files/DbaseHeader.cpp" line="+70"/>
        <source>A dBase table needs at least one field.</source>
        <translation>Eine dBase-Tabelle braucht mindestens ein Feld.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&quot;%1&quot; is not a dBase field name (1 to 10 capital letters, digits or &quot;_&quot;, starting with a letter).</source>
        <translation>„%1“ ist kein dBase-Feldname (1 bis 10 Großbuchstaben, Ziffern oder „_“, beginnend mit einem Buchstaben).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The field name %1 appears twice.</source>
        <translation>Der Feldname %1 kommt zweimal vor.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Field %1 has an unknown type.</source>
        <translation>Das Feld %1 hat einen unbekannten Typ.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Field %1: type %2 with length %3 and %4 decimals cannot be stored in a dBase table.</source>
        <translation>Feld %1: Typ %2 mit Länge %3 und %4 Dezimalstellen kann in einer dBase-Tabelle nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The fields do not fit in a dBase record.</source>
        <translation>Die Felder passen nicht in einen dBase-Datensatz.</translation>
    </message>
    <message>
        <location line="+70"/>
        <source>The dBase table %1 is damaged: %2</source>
        <translation>Die dBase-Tabelle %1 ist beschädigt: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the file is too short for a table header.</source>
        <translation>die Datei ist zu kurz für einen Tabellenkopf.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>it is not a dBase III or IV table (version byte 0x%1).</source>
        <translation>sie ist keine dBase-III- oder -IV-Tabelle (Versionsbyte 0x%1).</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>its header length %1 does not fit the file of %2 bytes.</source>
        <translation>die Kopflänge %1 passt nicht zur Datei mit %2 Bytes.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>its header cannot be read whole.</source>
        <translation>ihr Kopf kann nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>field %1 has no readable name.</source>
        <translation>Feld %1 hat keinen lesbaren Namen.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>field %1 has the type &quot;%2&quot;, which this program cannot read.</source>
        <translation>Feld %1 hat den Typ „%2“, den dieses Programm nicht lesen kann.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>field %1 has the impossible length %2.</source>
        <translation>Feld %1 hat die unmögliche Länge %2.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>its list of fields has no end mark.</source>
        <translation>ihre Feldliste hat keine Endmarke.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>it has no fields.</source>
        <translation>sie hat keine Felder.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>its record length %1 does not match its fields (%2 bytes).</source>
        <translation>ihre Datensatzlänge %1 passt nicht zu ihren Feldern (%2 Bytes).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it should hold %1 records but the file is cut short.</source>
        <translation>sie sollte %1 Datensätze enthalten, aber die Datei ist abgeschnitten.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The dBase table %1 does not exist.</source>
        <translation>Die dBase-Tabelle %1 existiert nicht.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Cannot open the dBase table %1: %2</source>
        <translation>Die dBase-Tabelle %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location filename="../src/platform/files/DbaseReader.cpp" line="+48"/>
        <source>record %1 has the memo pointer &quot;%2&quot; in field %3.</source>
        <translation>Datensatz %1 hat den Memo-Zeiger „%2“ im Feld %3.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>field %1 of record %2 points to memo block %3, outside the memo file %4.</source>
        <translation>Feld %1 von Datensatz %2 zeigt auf Memo-Block %3, außerhalb der Memo-Datei %4.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the memo file %1 cannot be read: %2</source>
        <translation>die Memo-Datei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>the memo file %1 cannot be read whole.</source>
        <translation>die Memo-Datei %1 kann nicht vollständig gelesen werden.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>record %1 holds &quot;%2&quot; in field %3 (%4).</source>
        <translation>Datensatz %1 enthält „%2“ im Feld %3 (%4).</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>its memo file %1 is missing.</source>
        <translation>ihre Memo-Datei %1 fehlt.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>its memo file %1 cannot be opened: %2</source>
        <translation>ihre Memo-Datei %1 kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its memo file %1 is too short for a memo header.</source>
        <translation>ihre Memo-Datei %1 ist zu kurz für einen Memo-Kopf.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>its records cannot be reached: %1</source>
        <translation>ihre Datensätze sind nicht erreichbar: %1</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>record %1 is cut short.</source>
        <translation>Datensatz %1 ist abgeschnitten.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>record %1 has no valid deletion mark.</source>
        <translation>Datensatz %1 hat keine gültige Löschmarke.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>The dBase table %1 has no field %2.</source>
        <translation>Die dBase-Tabelle %1 hat kein Feld %2.</translation>
    </message>
    <message>
        <location filename="../src/platform/files/DbaseWriter.cpp" line="+39"/>
        <source>Field %1: the character &quot;%2&quot; (U+%3) cannot be stored in the Windows-1252 code page.</source>
        <translation>Feld %1: Das Zeichen „%2“ (U+%3) kann in der Codepage Windows-1252 nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Cannot write the dBase table %1: %2</source>
        <translation>Die dBase-Tabelle %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot write the memo file %1: %2</source>
        <translation>Die Memo-Datei %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <location line="+24"/>
        <source>The dBase table %1 was not written: an earlier write failed.</source>
        <translation>Die dBase-Tabelle %1 wurde nicht geschrieben: Ein früherer Schreibvorgang ist fehlgeschlagen.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cannot write the dBase table %1: %2%3</source>
        <translation>Die dBase-Tabelle %1 kann nicht geschrieben werden: %2%3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (its memo file was already replaced)</source>
        <translation> (ihre Memo-Datei war bereits ersetzt)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>dBase table</source>
        <translation>dBase-Tabelle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>memo file</source>
        <translation>Memo-Datei</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Cannot write the %1 %2: %3</source>
        <translation>%1 %2 kann nicht geschrieben werden: %3</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Field %1 (%2): %3</source>
        <translation>Feld %1 (%2): %3</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 of type %2</source>
        <translation>%1 vom Typ %2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>%1 is not a number that can be stored.</source>
        <translation>%1 ist keine speicherbare Zahl.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>expects a number, not %1.</source>
        <translation>erwartet eine Zahl, nicht %1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 does not fit: it needs %2 characters.</source>
        <translation>%1 passt nicht: es braucht %2 Zeichen.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>A record of this table has %1 values, not %2.</source>
        <translation>Ein Datensatz dieser Tabelle hat %1 Werte, nicht %2.</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>expects a text, not %1.</source>
        <translation>erwartet einen Text, nicht %1.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>the control character U+001A cannot be stored in a memo.</source>
        <translation>das Steuerzeichen U+001A kann in einem Memo nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>expects a date, not %1.</source>
        <translation>erwartet ein Datum, nicht %1.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the year %1 cannot be stored.</source>
        <translation>das Jahr %1 kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>expects true or false, not %1.</source>
        <translation>erwartet wahr oder falsch, nicht %1.</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>The dBase table %1 is already written.</source>
        <translation>Die dBase-Tabelle %1 ist bereits geschrieben.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The dBase table %1 cannot hold more records.</source>
        <translation>Die dBase-Tabelle %1 kann keine weiteren Datensätze aufnehmen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The memo file of %1 is full.</source>
        <translation>Die Memo-Datei von %1 ist voll.</translation>
    </message>
</context>
<context>
    <name>Esportazione_Listino</name>
    <message>
        <location filename="../src/browser/Esportazione_Listino.cpp" line="+131"/>
        <source>Net price</source>
        <translation>Nettopreis</translation>
    </message>
    <message>
        <location line="+48"/>
        <location line="+7"/>
        <location line="+123"/>
        <location line="+45"/>
        <location line="+35"/>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location line="-183"/>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>File_Ordine</name>
    <message>
        <location filename="../src/output/File_Ordine.cpp" line="+104"/>
        <source>The clock does not reach %1: no free name for the order&apos;s files</source>
        <translation>Die Uhr erreicht %1 nicht: kein freier Name für die Dateien der Bestellung</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>The orders folder &quot;%1&quot; does not exist</source>
        <translation>Der Bestellordner „%1“ existiert nicht</translation>
    </message>
</context>
<context>
    <name>File_Stampa</name>
    <message>
        <location filename="../src/output/File_Stampa.cpp" line="+14"/>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
</context>
<context>
    <name>Finestra_Principale</name>
    <message>
        <location filename="../src/shell/ui/Finestra_Principale.cpp" line="+53"/>
        <source>Cannot write %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>Firma</name>
    <message>
        <location filename="../src/updates/Firma.cpp" line="+26"/>
        <source>libsodium could not be initialised</source>
        <translation>libsodium konnte nicht initialisiert werden</translation>
    </message>
    <message>
        <location line="+83"/>
        <location line="+94"/>
        <location line="+6"/>
        <location line="+10"/>
        <source>%1 cannot be read: %2</source>
        <translation>%1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <location line="-93"/>
        <source>the update key &quot;%1&quot; is not a minisign public key (the base64 line of its .pub file)</source>
        <translation>der Update-Schlüssel „%1“ ist kein öffentlicher minisign-Schlüssel (die Base64-Zeile seiner .pub-Datei)</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>the signature file is damaged (no untrusted comment line)</source>
        <translation>die Signaturdatei ist beschädigt (keine Zeile untrusted comment)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file is damaged (the signature line does not decode)</source>
        <translation>die Signaturdatei ist beschädigt (die Signaturzeile lässt sich nicht dekodieren)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file uses an unknown algorithm</source>
        <translation>die Signaturdatei verwendet einen unbekannten Algorithmus</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the signature file is damaged (no trusted comment line)</source>
        <translation>die Signaturdatei ist beschädigt (keine Zeile trusted comment)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the signature file is damaged (the comment signature does not decode)</source>
        <translation>die Signaturdatei ist beschädigt (die Kommentarsignatur lässt sich nicht dekodieren)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>it is signed with the key %1, which is not a known update key (%2)</source>
        <translation>sie ist mit dem Schlüssel %1 signiert, der kein bekannter Update-Schlüssel ist (%2)</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>the signature does not match the file (damaged, or changed after signing)</source>
        <translation>die Signatur passt nicht zur Datei (beschädigt oder nach dem Signieren geändert)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the trusted comment does not match its signature</source>
        <translation>der trusted comment passt nicht zu seiner Signatur</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>it has no signature file %1</source>
        <translation>es gibt keine Signaturdatei %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>its signature file cannot be read</source>
        <translation>die Signaturdatei kann nicht gelesen werden</translation>
    </message>
</context>
<context>
    <name>FtpClient</name>
    <message>
        <location filename="../src/platform/ftp/FtpClient.cpp" line="+191"/>
        <source>Connected to %1.</source>
        <translation>Verbunden mit %1.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Securing the connection with TLS.</source>
        <translation>Verbindung wird mit TLS gesichert.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Logged in as %1.</source>
        <translation>Angemeldet als %1.</translation>
    </message>
    <message>
        <location line="+109"/>
        <source>Connecting to %1...</source>
        <translation>Verbindung mit %1...</translation>
    </message>
    <message>
        <location line="+57"/>
        <location filename="../src/platform/ftp/FtpErrorTranslation.cpp" line="+84"/>
        <source>%1 was aborted.</source>
        <translation>%1 wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+116"/>
        <source>Login to %1 as %2</source>
        <translation>Anmeldung bei %1 als %2</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Disconnected.</source>
        <translation>Getrennt.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Change to folder %1</source>
        <translation>Wechsel in den Ordner %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(login folder)</source>
        <translation>(Anmeldeordner)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Size request for %1</source>
        <translation>Größenabfrage für %1</translation>
    </message>
    <message>
        <location line="+22"/>
        <location line="+38"/>
        <source>Upload of %1</source>
        <translation>Hochladen von %1</translation>
    </message>
    <message>
        <location line="-32"/>
        <source>%1 failed: the local file %2 cannot be read (%3).</source>
        <translation>%1 fehlgeschlagen: die lokale Datei %2 kann nicht gelesen werden (%3).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 failed: reading the local file %2 failed (%3).</source>
        <translation>%1 fehlgeschlagen: das Lesen der lokalen Datei %2 ist fehlgeschlagen (%3).</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>%1 failed: the stored size could not be checked. %2</source>
        <translation>%1 fehlgeschlagen: die gespeicherte Größe konnte nicht geprüft werden. %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server does not hold the file after storing it.</source>
        <translation>%1 fehlgeschlagen: der Server hat die Datei nach dem Speichern nicht.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server holds %2 bytes, the local file %3 has %4 bytes.</source>
        <translation>%1 fehlgeschlagen: der Server hat %2 Byte, die lokale Datei %3 hat %4 Byte.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Renaming %1 to %2</source>
        <translation>Umbenennen von %1 in %2</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>Deleting %1</source>
        <translation>Löschen von %1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Download of %1</source>
        <translation>Herunterladen von %1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 failed: the local file %2 cannot be written (%3).</source>
        <translation>%1 fehlgeschlagen: die lokale Datei %2 kann nicht geschrieben werden (%3).</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>%1 failed: writing the local file %2 failed (%3).</source>
        <translation>%1 fehlgeschlagen: das Schreiben der lokalen Datei %2 ist fehlgeschlagen (%3).</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Listing of %1</source>
        <translation>Auflistung von %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the login folder</source>
        <translation>den Anmeldeordner</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1 failed: the listing is larger than %2 MB.</source>
        <translation>%1 fehlgeschlagen: die Auflistung ist größer als %2 MB.</translation>
    </message>
    <message>
        <location filename="../src/platform/ftp/FtpErrorTranslation.cpp" line="+5"/>
        <source>%1 failed: %2 (no data moved for %3 seconds).</source>
        <translation>%1 fehlgeschlagen: %2 (%3 Sekunden lang keine Daten übertragen).</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>the server answered &quot;%1&quot;</source>
        <translation>der Server antwortete „%1“</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the server does not offer FTP over TLS, which the supplier settings require</source>
        <translation>der Server bietet kein FTP über TLS an, das die Lieferanteneinstellungen verlangen</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the server refused the user name %1 or its password</source>
        <translation>der Server hat den Benutzernamen %1 oder sein Passwort abgelehnt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: %2</source>
        <translation>%1 fehlgeschlagen: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source> (the server answered &quot;%1&quot;)</source>
        <translation> (der Server antwortete „%1“)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 failed: the server did not report the file&apos;s size%2.</source>
        <translation>%1 fehlgeschlagen: der Server hat die Dateigröße nicht gemeldet%2.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: the server did not report the file&apos;s size, so the download cannot be checked; the local file was not changed.</source>
        <translation>%1 fehlgeschlagen: der Server hat die Dateigröße nicht gemeldet, daher kann der Download nicht geprüft werden; die lokale Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 failed: %2 of %3 bytes arrived; the local file was not changed.</source>
        <translation>%1 fehlgeschlagen: %2 von %3 Byte sind angekommen; die lokale Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>%1 failed: the server sent more than the %2 bytes it announced; the local file was not changed.</source>
        <translation>%1 fehlgeschlagen: der Server hat mehr als die angekündigten %2 Byte gesendet; die lokale Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1 failed: %2 has no room for it (%3 MB free, %4 MB of which are kept free; the file has %5); the local file was not changed.</source>
        <translation>%1 fehlgeschlagen: in %2 ist kein Platz (%3 MB frei, davon %4 MB freigehalten; die Datei hat %5); die lokale Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>more</source>
        <translation>mehr</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 failed: the file is larger than the %2 bytes allowed for it%3; the local file was not changed.</source>
        <translation>%1 fehlgeschlagen: die Datei ist größer als die erlaubten %2 Byte%3; die lokale Datei wurde nicht geändert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (the server announced %1 bytes)</source>
        <translation> (der Server kündigte %1 Byte an)</translation>
    </message>
</context>
<context>
    <name>Gestione_Cliente</name>
    <message>
        <location filename="../src/session/Gestione_Cliente.cpp" line="+38"/>
        <source>The DataBase %1 is in use by another program (a running copy of Velmora or a velmora-cli command): close it, then start again. Nothing was changed.</source>
        <translation>Die Datenbank %1 wird von einem anderen Programm verwendet (einer laufenden Kopie von Velmora oder einem velmora-cli-Befehl): schließen Sie es und starten Sie dann erneut. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The DataBase %1 cannot be opened: %2
Nothing was changed.</source>
        <translation>Die Datenbank %1 kann nicht geöffnet werden: %2
Es wurde nichts geändert.</translation>
    </message>
    <message>
        <location line="+275"/>
        <source>The order in progress was saved in %1 and comes back at the next sign-in.</source>
        <translation>Die laufende Bestellung wurde in %1 gespeichert und kommt bei der nächsten Anmeldung zurück.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The order in progress could not be saved (%1); it stays in the moved DataBase.</source>
        <translation>Die laufende Bestellung konnte nicht gespeichert werden (%1); sie bleibt in der verschobenen Datenbank.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>It was moved to %1.</source>
        <translation>Sie wurde nach %1 verschoben.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>It could not be moved aside and stays as %1.</source>
        <translation>Sie konnte nicht beiseitegelegt werden und bleibt als %1.</translation>
    </message>
</context>
<context>
    <name>Guasti_Connessione</name>
    <message>
        <location filename="../src/session/Guasti_Connessione.cpp" line="+45"/>
        <source>The supplier&apos;s server could not be reached, or the connection broke off.

Check that this computer is connected to the internet and try again. If it keeps happening, try again later; if it still fails, call the supplier.</source>
        <translation>Der Server des Lieferanten war nicht erreichbar, oder die Verbindung wurde unterbrochen.

Prüfen Sie, ob dieser Computer mit dem Internet verbunden ist, und versuchen Sie es erneut. Wenn es wieder passiert, versuchen Sie es später noch einmal; klappt es dann immer noch nicht, rufen Sie den Lieferanten an.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The supplier&apos;s server did not answer in time.

Check that this computer is connected to the internet and try again later. If it keeps happening, call the supplier.</source>
        <translation>Der Server des Lieferanten hat nicht rechtzeitig geantwortet.

Prüfen Sie, ob dieser Computer mit dem Internet verbunden ist, und versuchen Sie es später erneut. Wenn es wieder passiert, rufen Sie den Lieferanten an.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s server did not let this computer in.

Try again later. If it keeps happening, call the supplier: the access data of this installation may have changed.</source>
        <translation>Der Server des Lieferanten hat diesem Computer den Zugang verweigert.

Versuchen Sie es später erneut. Wenn es wieder passiert, rufen Sie den Lieferanten an: Die Zugangsdaten dieser Installation haben sich vielleicht geändert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s settings on this computer (FORNITORE.INI) cannot be used to connect.

Call the supplier to have them put right.</source>
        <translation>Mit den Einstellungen des Lieferanten auf diesem Computer (FORNITORE.INI) ist keine Verbindung möglich.

Rufen Sie den Lieferanten an, damit er sie korrigiert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The supplier&apos;s server refused the transfer.

Try again later. If it keeps happening, call the supplier.</source>
        <translation>Der Server des Lieferanten hat die Übertragung abgelehnt.

Versuchen Sie es später erneut. Wenn es wieder passiert, rufen Sie den Lieferanten an.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A file on this computer could not be read or written, or the disk is full.

Make room on the disk and try again. If it keeps happening, call the supplier.</source>
        <translation>Eine Datei auf diesem Computer konnte nicht gelesen oder geschrieben werden, oder die Festplatte ist voll.

Schaffen Sie Platz auf der Festplatte und versuchen Sie es erneut. Wenn es wieder passiert, rufen Sie den Lieferanten an.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The transfer was stopped.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The transfer with the supplier&apos;s server did not complete.

Try again. If it keeps happening, try again later; if it still fails, call the supplier.</source>
        <translation>Die Übertragung mit dem Server des Lieferanten wurde nicht abgeschlossen.

Versuchen Sie es erneut. Wenn es wieder passiert, versuchen Sie es später noch einmal; klappt es dann immer noch nicht, rufen Sie den Lieferanten an.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No connection to the server.</source>
        <translation>Keine Verbindung zum Server.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The server did not answer.</source>
        <translation>Der Server antwortet nicht.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Access refused.</source>
        <translation>Zugang verweigert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Settings not usable.</source>
        <translation>Einstellungen unbrauchbar.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Refused by the server.</source>
        <translation>Vom Server abgelehnt.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Local file error.</source>
        <translation>Fehler einer lokalen Datei.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stopped.</source>
        <translation>Abgebrochen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Transfer failed.</source>
        <translation>Übertragung fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>Invio</name>
    <message>
        <location filename="../src/output/Invio.cpp" line="+80"/>
        <source>No free name for %1: the server holds every name up to %2.</source>
        <translation>Kein freier Name für %1: der Server hat schon alle Namen bis %2.</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>The order has no lines: there is nothing to send.</source>
        <translation>Die Bestellung hat keine Zeilen: es gibt nichts zu senden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The order was not sent to the supplier: it is still in the order page.</source>
        <translation>Die Bestellung wurde nicht an den Lieferanten gesendet: sie ist noch auf der Bestellseite.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The send of order %1 was cut short and the supplier&apos;s server cannot be asked whether it arrived. Try again when the server can be reached.</source>
        <translation>Das Senden der Bestellung %1 wurde unterbrochen, und der Server des Lieferanten kann nicht gefragt werden, ob sie angekommen ist. Versuchen Sie es erneut, wenn der Server erreichbar ist.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Order %1 had reached the supplier before the program stopped: it has been removed from the order page.</source>
        <translation>Die Bestellung %1 war beim Lieferanten angekommen, bevor das Programm anhielt: sie wurde von der Bestellseite entfernt.</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Upload of %1 failed: the server does not hold the whole file after renaming it.</source>
        <translation>Hochladen von %1 fehlgeschlagen: der Server hat nach dem Umbenennen nicht die ganze Datei.</translation>
    </message>
</context>
<context>
    <name>Lavori_Ftp</name>
    <message>
        <location filename="../src/output/ui/Lavori_Ftp.cpp" line="+63"/>
        <source>Another transfer is running.</source>
        <translation>Eine andere Übertragung läuft.</translation>
    </message>
</context>
<context>
    <name>Messaggi</name>
    <message>
        <location filename="../src/updates/Messaggi.cpp" line="+12"/>
        <source>The update %1 was refused: its signature is missing or not valid. Nothing was replaced.</source>
        <translation>Die Aktualisierung %1 wurde abgelehnt: ihre Signatur fehlt oder ist ungültig. Es wurde nichts ersetzt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Details:</source>
        <translation>Details:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Some files could not be downloaded:</source>
        <translation>Einige Dateien konnten nicht heruntergeladen werden:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The new program version %1 is ready: it takes the place of this one when the program closes.</source>
        <translation>Die neue Programmversion %1 ist bereit: sie ersetzt diese beim Schließen des Programms.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The program update did not work. Nothing was replaced.</source>
        <translation>Die Programmaktualisierung ist fehlgeschlagen. Es wurde nichts ersetzt.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Program updates come from the system&apos;s package manager.</source>
        <translation>Programmaktualisierungen kommen über die Paketverwaltung des Systems.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>There is not enough free space for the updates. Nothing was downloaded.</source>
        <translation>Der freie Speicherplatz reicht für die Aktualisierungen nicht. Es wurde nichts heruntergeladen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Checking for a newer program</source>
        <translation>Suche nach einem neueren Programm</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The log of the updates: %1</source>
        <translation>Das Protokoll der Aktualisierungen: %1</translation>
    </message>
</context>
<context>
    <name>Modello_Rapido</name>
    <message>
        <location filename="../src/orders/Modello_Rapido.cpp" line="+297"/>
        <source>Line</source>
        <translation>Zeile</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>State</source>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>Offerte</name>
    <message>
        <location filename="../src/updates/Offerte.cpp" line="+137"/>
        <source>never</source>
        <translation>nie</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Velmora is not set up yet: the supplier&apos;s settings (FORNITORE.INI) and database (DATI.IDB) are missing.</source>
        <translation>Velmora ist noch nicht eingerichtet: die Einstellungen des Lieferanten (FORNITORE.INI) und die Datenbank (DATI.IDB) fehlen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Velmora is not set up yet: the supplier&apos;s settings (FORNITORE.INI) are missing.</source>
        <translation>Velmora ist noch nicht eingerichtet: die Einstellungen des Lieferanten (FORNITORE.INI) fehlen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Put the files your supplier gave you into the folder
%1
(or point the VELMORA_HOME variable at the folder that holds them) and start Velmora again.</source>
        <translation>Kopieren Sie die Dateien Ihres Lieferanten in den Ordner
%1
(oder setzen Sie die Variable VELMORA_HOME auf den Ordner, der sie enthält) und starten Sie Velmora erneut.</translation>
    </message>
</context>
<context>
    <name>Ordine</name>
    <message numerus="yes">
        <location filename="../src/orders/Ordine.cpp" line="+146"/>
        <source>%n lines differ from the price list: %1 no longer in it, %2 with another description or net price (marked in the order).</source>
        <translation>
            <numerusform>%n Zeile weicht von der Preisliste ab: %1 nicht mehr darin, %2 mit anderer Bezeichnung oder anderem Nettopreis (in der Bestellung markiert).</numerusform>
            <numerusform>%n Zeilen weichen von der Preisliste ab: %1 nicht mehr darin, %2 mit anderer Bezeichnung oder anderem Nettopreis (in der Bestellung markiert).</numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>This code is no longer in the price list.</source>
        <translation>Dieser Code ist nicht mehr in der Preisliste.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The price list now gives: %1, net price %2.</source>
        <translation>Die Preisliste nennt jetzt: %1, Nettopreis %2.</translation>
    </message>
    <message numerus="yes">
        <location line="+14"/>
        <source>%n lines of the order differ from the price list (%1 no longer in it, %2 with another description or net price): they are marked in the order. Send the order as it stands?</source>
        <translation>
            <numerusform>%n Bestellzeile weicht von der Preisliste ab (%1 nicht mehr darin, %2 mit anderer Bezeichnung oder anderem Nettopreis): sie ist in der Bestellung markiert. Die Bestellung so senden?</numerusform>
            <numerusform>%n Bestellzeilen weichen von der Preisliste ab (%1 nicht mehr darin, %2 mit anderer Bezeichnung oder anderem Nettopreis): sie sind in der Bestellung markiert. Die Bestellung so senden?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Passi_Catalogo</name>
    <message>
        <location filename="../src/catalogue/Passi_Catalogo.cpp" line="+35"/>
        <source>The order saved before the database update could not be restored (%1). It stays saved in %2 in the installation folder.</source>
        <translation>Die vor der Datenbankaktualisierung gespeicherte Bestellung konnte nicht wiederhergestellt werden (%1). Sie bleibt in %2 im Installationsordner gespeichert.</translation>
    </message>
</context>
<context>
    <name>Preferiti</name>
    <message>
        <location filename="../src/output/Preferiti.cpp" line="+79"/>
        <source>Cannot read &quot;%1&quot;. %2</source>
        <translation>„%1“ kann nicht gelesen werden. %2</translation>
    </message>
</context>
<context>
    <name>Rapido</name>
    <message>
        <location filename="../src/orders/Rapido.cpp" line="+306"/>
        <source>%1 is not a text file.</source>
        <translation>%1 ist keine Textdatei.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is larger than %2 MB: it is not read.</source>
        <translation>%1 ist größer als %2 MB: sie wird nicht gelesen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot read %1</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The text has %1 lines: at most %2 are read at once. Split it into parts.</source>
        <translation>Der Text hat %1 Zeilen: höchstens %2 werden auf einmal gelesen. Teilen Sie ihn auf.</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Found</source>
        <translation>Gefunden</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already in the order</source>
        <translation>Schon in der Bestellung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Repeated in the list</source>
        <translation>Mehrfach in der Liste</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Unknown code</source>
        <translation>Unbekannte Nummer</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>More than one article</source>
        <translation>Mehrere Artikel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bad quantity</source>
        <translation>Ungültige Menge</translation>
    </message>
</context>
<context>
    <name>Registro_Invii</name>
    <message>
        <location filename="../src/output/Registro_Invii.cpp" line="+44"/>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>Scaricamento</name>
    <message>
        <location filename="../src/updates/Scaricamento.cpp" line="+85"/>
        <source>The comparison of the pictures was stopped.</source>
        <translation>Der Vergleich der Bilder wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>The version check was stopped.</source>
        <translation>Die Versionsprüfung wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+126"/>
        <source>%1 has no room for the updates: they need %2 MB, %3 MB are free and %4 MB are kept free.</source>
        <translation>In %1 ist kein Platz für die Aktualisierungen: sie brauchen %2 MB, %3 MB sind frei und %4 MB werden freigehalten.</translation>
    </message>
    <message>
        <location line="+78"/>
        <source>The download of the pictures was stopped.</source>
        <translation>Das Herunterladen der Bilder wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cannot move the picture %1 into place</source>
        <translation>Das Bild %1 kann nicht an seinen Platz verschoben werden</translation>
    </message>
</context>
<context>
    <name>Testo_Memorizzabile</name>
    <message>
        <location filename="../src/widgets/Testo_Memorizzabile.cpp" line="+36"/>
        <source>The text contains &quot;%1&quot; (line %2, character %3), which the database cannot store. The text stays as you typed it: replace that character, then go on.</source>
        <translation>Der Text enthält „%1“ (Zeile %2, Zeichen %3), das die Datenbank nicht speichern kann. Der Text bleibt wie eingegeben: Ersetzen Sie dieses Zeichen und fahren Sie dann fort.</translation>
    </message>
</context>
<context>
    <name>Versione</name>
    <message>
        <location filename="../src/updates/Versione.cpp" line="+47"/>
        <source>the line &quot;%1&quot; is not &quot;key=value&quot;</source>
        <translation>die Zeile „%1“ ist nicht „Schlüssel=Wert“</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>[%1] has no %2=</source>
        <translation>[%1] hat kein %2=</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Version=%1 is not four numbers</source>
        <translation>Version=%1 besteht nicht aus vier Zahlen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Files= must be a number from 1 to %1</source>
        <translation>Files= muss eine Zahl von 1 bis %1 sein</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>[%1]: &quot;%2&quot; is not a plain file name</source>
        <translation>[%1]: „%2“ ist kein einfacher Dateiname</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>[%1]: %2 cannot be replaced by an update (only the new program file and documentation can)</source>
        <translation>[%1]: %2 kann nicht durch ein Update ersetzt werden (nur die neue Programmdatei und die Dokumentation)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>[%1]: Size= is not a number of bytes</source>
        <translation>[%1]: Size= ist keine Anzahl von Bytes</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>[%1]: SHA256= is not 64 hexadecimal digits</source>
        <translation>[%1]: SHA256= besteht nicht aus 64 Hexadezimalziffern</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>[%1]: %2 is named twice</source>
        <translation>[%1]: %2 ist zweimal genannt</translation>
    </message>
    <message>
        <location line="+92"/>
        <source>cannot create a temporary folder in %1: %2</source>
        <translation>in %1 kann kein temporärer Ordner angelegt werden: %2</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>the control file is not signed: %1</source>
        <translation>die Steuerdatei ist nicht signiert: %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the signature of the control file is not valid: %1</source>
        <translation>die Signatur der Steuerdatei ist ungültig: %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1 has no room for the new version: it needs %2 MB, %3 MB are free and %4 MB are kept free</source>
        <translation>%1 hat keinen Platz für die neue Version: Sie braucht %2 MB, %3 MB sind frei und %4 MB bleiben reserviert</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1 has %2 bytes instead of %3</source>
        <translation>%1 hat %2 Bytes statt %3</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 does not match its SHA-256 (it has %2)</source>
        <translation>%1 passt nicht zu seinem SHA-256 (es hat %2)</translation>
    </message>
</context>
<context>
    <name>ZipExtractor</name>
    <message>
        <location filename="../src/platform/files/ZipExtractor.cpp" line="+130"/>
        <source>%1: damaged archive: its entries state more than %2 bytes</source>
        <translation>%1: beschädigtes Archiv: seine Einträge geben mehr als %2 Bytes an</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1: cannot create a temporary folder in %2 (%3)</source>
        <translation>%1: in %2 kann kein temporärer Ordner angelegt werden (%3)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>entry %1: %2</source>
        <translation>Eintrag %1: %2</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>would land outside %1</source>
        <translation>würde außerhalb von %1 landen</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>would land in the extraction&apos;s own temporary folder</source>
        <translation>würde im temporären Ordner des Entpackens landen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>is a symbolic link</source>
        <translation>ist ein symbolischer Link</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>a folder of that name exists in the destination</source>
        <translation>im Ziel gibt es einen Ordner dieses Namens</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>wrong password</source>
        <translation>falsches Passwort</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the entry is protected by a password and none was given</source>
        <translation>der Eintrag ist durch ein Passwort geschützt und keines wurde angegeben</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>cannot be read</source>
        <translation>kann nicht gelesen werden</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>does not fit: it has %1 MB, %2 MB are free in %3 and %4 MB are kept free</source>
        <translation>passt nicht: es hat %1 MB, in %3 sind %2 MB frei und %4 MB bleiben reserviert</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>cannot create %1 (%2)</source>
        <translation>%1 kann nicht angelegt werden (%2)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>wrong password or damaged data (%1)</source>
        <translation>falsches Passwort oder beschädigte Daten (%1)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>damaged data (%1)</source>
        <translation>beschädigte Daten (%1)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>damaged data (more than the %1 bytes it declares)</source>
        <translation>beschädigte Daten (mehr als die angegebenen %1 Bytes)</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+34"/>
        <source>cannot write %1 (%2)</source>
        <translation>%1 kann nicht geschrieben werden (%2)</translation>
    </message>
    <message>
        <location line="-24"/>
        <source>damaged data (%1 bytes instead of %2)</source>
        <translation>beschädigte Daten (%1 Bytes statt %2)</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>%1 exists and is not a folder</source>
        <translation>%1 existiert und ist kein Ordner</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+147"/>
        <source>%1: cannot create the folder %2</source>
        <translation>%1: der Ordner %2 kann nicht angelegt werden</translation>
    </message>
    <message>
        <location line="-131"/>
        <source>%1: cannot replace %2 (%3)</source>
        <translation>%1: %2 kann nicht ersetzt werden (%3)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1: cannot write %2 (%3)</source>
        <translation>%1: %2 kann nicht geschrieben werden (%3)</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>; it was not written</source>
        <translation>; er wurde nicht geschrieben</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1: entry &quot;%2&quot; %3</source>
        <translation>%1: Eintrag „%2“ %3</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>Cannot open the archive %1: the file is empty</source>
        <translation>Das Archiv %1 kann nicht geöffnet werden: Die Datei ist leer</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Cannot open the archive %1: %2</source>
        <translation>Das Archiv %1 kann nicht geöffnet werden: %2</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Aggiorna</name>
    <message>
        <location filename="../src/updates/ui/Dialogo_Aggiorna.cpp" line="+153"/>
        <source>Abort</source>
        <translation>Anhalten</translation>
    </message>
    <message>
        <location line="+140"/>
        <source>Program: from the package manager</source>
        <translation>Programm: über die Paketverwaltung</translation>
    </message>
    <message>
        <location line="+87"/>
        <source>Another transfer is running.</source>
        <translation>Eine andere Übertragung läuft.</translation>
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
        <translation>Preisliste exportieren</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>Rows</source>
        <translation>Zeilen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The rows the list shows (search, filter and order)</source>
        <translation>Die Zeilen, die die Liste zeigt (Suche, Filter und Reihenfolge)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The whole price list</source>
        <translation>Die ganze Preisliste</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Excel workbook (.xlsx)</source>
        <translation>Excel-Arbeitsmappe (.xlsx)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>CSV for your spreadsheet (.csv)</source>
        <translation>CSV für Ihre Tabellenkalkulation (.csv)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>price-list</source>
        <translation>preisliste</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>File:</source>
        <translation>Datei:</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Excel workbooks (*.xlsx)</source>
        <translation>Excel-Arbeitsmappen (*.xlsx)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Exporting the price list...</source>
        <translation>Preisliste wird exportiert...</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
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
        <translation>Eine andere Übertragung läuft.</translation>
    </message>
</context>
<context>
    <name>velmora::Dialogo_Ordine_Rapido</name>
    <message>
        <location filename="../src/orders/ui/Dialogo_Ordine_Rapido.cpp" line="+55"/>
        <location line="+140"/>
        <source>Import file...</source>
        <translation>Datei importieren...</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>Quick order</source>
        <translation>Schnellbestellung</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste or type lines: a code, a code and a quantity (separated by a semicolon, a tab or a blank), a barcode, or a line of an order file. Enter reads a typed line. Nothing is stored before Add.</source>
        <translation>Zeilen einfügen oder tippen: Nummer, Nummer und Menge (getrennt durch Semikolon, Tabulator oder Leerzeichen), Strichcode oder Zeile einer Bestelldatei. Die Eingabetaste liest die getippte Zeile. Vor Hinzufügen wird nichts gespeichert.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Paste</source>
        <translation>Einfügen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Copy lines</source>
        <translation>Zeilen kopieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Remove lines</source>
        <translation>Zeilen entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Add to order</source>
        <translation>Zur Bestellung hinzufügen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Header line left out: %1</source>
        <translation>Kopfzeile übergangen: %1</translation>
    </message>
    <message>
        <location line="+79"/>
        <source>Adding lines... %1 of %2</source>
        <translation>Zeilen werden hinzugefügt... %1 von %2</translation>
    </message>
    <message numerus="yes">
        <location line="+24"/>
        <source>%Ln lines added to the order.</source>
        <translation>
            <numerusform>%Ln Zeile zur Bestellung hinzugefügt.</numerusform>
            <numerusform>%Ln Zeilen zur Bestellung hinzugefügt.</numerusform>
        </translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Reading lines... %1 of %2</source>
        <translation>Zeilen werden gelesen... %1 von %2</translation>
    </message>
    <message numerus="yes">
        <location line="+9"/>
        <source>%Ln lines to add</source>
        <translation>
            <numerusform>%Ln Zeile hinzuzufügen</numerusform>
            <numerusform>%Ln Zeilen hinzuzufügen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+1"/>
        <source>%Ln that cannot be added</source>
        <translation>
            <numerusform>%Ln nicht hinzufügbar</numerusform>
            <numerusform>%Ln nicht hinzufügbar</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already in the order</source>
        <translation>Schon in der Bestellung</translation>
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
        <translation>Die Bestelldatei %1 existiert nicht.</translation>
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
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>velmora::Extras_Fornitore</name>
    <message>
        <location filename="../src/extras/ui/Extras_Fornitore.cpp" line="+100"/>
        <source>Unable to open %1!</source>
        <translation>%1 kann nicht geöffnet werden!</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Archivio</name>
    <message>
        <location filename="../src/output/ui/Pagina_Archivio.cpp" line="+98"/>
        <source>Order again</source>
        <translation>Erneut bestellen</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Sent to the supplier</source>
        <translation>An den Lieferanten gesendet</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>No program to show PDF files answered, so %1 could not be opened. Install a PDF viewer (for example Evince or Okular) and try again.</source>
        <translation>Kein Programm für PDF-Dateien hat geantwortet, daher konnte %1 nicht geöffnet werden. Installieren Sie einen PDF-Betrachter (zum Beispiel Evince oder Okular) und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Catalogo</name>
    <message>
        <location filename="../src/browser/ui/Pagina_Catalogo.cpp" line="+109"/>
        <location line="+418"/>
        <source>Export price list</source>
        <translation>Preisliste exportieren</translation>
    </message>
    <message>
        <location line="-398"/>
        <source>Ignore case and accents: find every word, in any order, in the description or the code (a code also without its hyphens and blanks)</source>
        <translation>Groß-/Kleinschreibung und Akzente ignorieren: findet jedes Wort in beliebiger Reihenfolge in der Beschreibung oder im Code (einen Code auch ohne Bindestriche und Leerzeichen)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Preparing the search...</source>
        <translation>Suche wird vorbereitet...</translation>
    </message>
    <message>
        <location line="+155"/>
        <source>Choose an article in the list first</source>
        <translation>Wählen Sie zuerst einen Artikel der Liste</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>Previously ordered articles only</source>
        <translation>Nur bereits bestellte Artikel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Filter on</source>
        <translation>Filter aktiv</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Search text &quot;%1&quot;</source>
        <translation>Suchtext „%1“</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Barcode &quot;%1&quot; not found</source>
        <translation>Barcode „%1“ nicht gefunden</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No article found</source>
        <translation>Kein Artikel gefunden</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>No search by text in this order: click the title of the code or the description</source>
        <translation>Keine Textsuche in dieser Sortierung: Klicken Sie auf den Titel von Code oder Beschreibung</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_News</name>
    <message>
        <location filename="../src/extras/ui/Pagina_News.cpp" line="+142"/>
        <source>Unable to open %1!</source>
        <translation>%1 kann nicht geöffnet werden!</translation>
    </message>
</context>
<context>
    <name>velmora::Pagina_Ordine</name>
    <message>
        <location filename="../src/orders/ui/Pagina_Ordine.cpp" line="+217"/>
        <source>Quick order</source>
        <translation>Schnellbestellung</translation>
    </message>
    <message>
        <location line="+84"/>
        <source>The article %1 is not in the price list</source>
        <translation>Der Artikel %1 ist nicht in der Preisliste</translation>
    </message>
    <message>
        <location line="+143"/>
        <source>The order file %1 is missing: the order cannot be read again.</source>
        <translation>Die Bestelldatei %1 fehlt: die Bestellung kann nicht erneut gelesen werden.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>This order was made for customer %1. Read its articles at the prices of customer %2?</source>
        <translation>Diese Bestellung gehört zu Kunde %1. Ihre Artikel zu den Preisen von Kunde %2 lesen?</translation>
    </message>
</context>
</TS>
