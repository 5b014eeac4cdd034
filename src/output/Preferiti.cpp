/*
 * Marks price-list articles as favourites from order text files. File_Da_Leggere picks every .txt
 * of the orders folder by name, or the one file of a given base name. Codici_File_Ordine decodes
 * each file from CP1252 and takes the code in front of the first ";" on each line. Segna_Preferiti
 * runs one prepared UPDATE for each distinct code, then commits retaining. It reports how many
 * files and codes it read, how many rows changed, and the first error.
 */
#include "output/Preferiti.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

// LISTINO.CODICE is VARCHAR(30): a longer text is no article's code.
constexpr int kLunghezzaCodice = 30;

QStringList File_Da_Leggere(const QString& cartella, const QString& nomeBase) {
    QStringList file;
    // An empty base name means all text files of the folder, in case-insensitive name order.
    if (nomeBase.isEmpty()) {
        QDir dir(cartella);
        dir.setNameFilters({QStringLiteral("*.txt")});
        dir.setFilter(QDir::Files);
        dir.setSorting(QDir::Name | QDir::IgnoreCase);
        for (const QString& nome : dir.entryList()) {
            file << dir.filePath(nome);
        }
    } else if (!nomeBase.contains(QLatin1Char('/')) && !nomeBase.contains(QLatin1Char('\\'))) {
        // A base name is a name in the orders folder, never a path to somewhere else.
        const QString percorso = findNoCase(cartella, nomeBase + QStringLiteral(".txt"));
        // Only a lookup that found an existing file is read; otherwise the list stays empty and
        // nothing is marked.
        if (QFileInfo(percorso).isFile()) {
            file << percorso;
        }
    }
    return file;
}

}  // namespace

QString Codice_Riga_Ordine(const QString& linea) {
    const qsizetype separatore = linea.indexOf(QLatin1Char(';'));
    // A line without ";" has no code; callers skip the empty result.
    if (separatore < 0) {
        return QString();
    }
    qsizetype fine = separatore;
    // Characters up to 0x20 before the ";" are trimmed: "AB12  ;3" gives "AB12"; leading spaces
    // stay.
    while (fine > 0 && linea[fine - 1].unicode() <= 0x20) {
        --fine;
    }
    return linea.left(fine);
}

QStringList Codici_File_Ordine(const QByteArray& contenuto) {
    // Lines end with CR LF; a lone LF or CR ends a line as well.
    QString testo = fromCp1252(contenuto);
    // CR LF is replaced first, so one Windows line end does not become two lines.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList codici;
    for (const QStringView linea : QStringView(testo).split(QLatin1Char('\n'))) {
        // Lines with no code, including those starting with ";", are dropped.
        if (QString codice = Codice_Riga_Ordine(linea.toString()); !codice.isEmpty()) {
            codici << std::move(codice);
        }
    }
    return codici;
}

Esito_Preferiti Segna_Preferiti(Sessione& sessione, const QString& nomeBase) {
    Esito_Preferiti esito;
    const QString cartella = sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders));
    // visti spans all files, so each code is updated and counted once per run even when several
    // orders contain it.
    QSet<QString> visti;
    try {
        db::Statement segna(sessione.Connessione(),
                            QStringLiteral("UPDATE LISTINO\nSET PREFERITI = 'T'\nWHERE CODICE = :CODICE"));
        for (const QString& percorso : File_Da_Leggere(cartella, nomeBase)) {
            QFile file(percorso);
            const bool aperto = file.open(QIODevice::ReadOnly);
            const QByteArray contenuto = aperto ? file.readAll() : QByteArray();
            // Both a failed open and a read error count as unreadable.
            if (!aperto || file.error() != QFileDevice::NoError) {
                // The first error ends the run; what was marked before stays.
                esito.fileIlleggibili << percorso;
                esito.errore = QCoreApplication::translate("Preferiti", "Cannot read \"%1\". %2")
                                   .arg(percorso, file.errorString());
                break;
            }
            ++esito.file;
            for (const QString& codice : Codici_File_Ordine(contenuto)) {
                // A code longer than the column cannot match any article and is skipped without
                // counting.
                if (codice.size() > kLunghezzaCodice || visti.contains(codice)) {
                    continue;
                }
                visti.insert(codice);
                ++esito.codici;
                segna.set(QStringLiteral("CODICE"), codice);
                segna.execute();
                // Only the rows the UPDATE reports are counted, so a code missing from LISTINO
                // adds to codici but not to segnati.
                esito.segnati += static_cast<int>(segna.affectedRows());
            }
        }
    } catch (const std::exception& e) {
        // A database or other exception ends the loop; the counts gathered before it stay.
        esito.errore = Testo_Errore(e);
    }
    try {
        // The commit runs even after an error, so marks already made are kept; its own failure is
        // reported only when nothing failed before.
        sessione.Connessione().commitRetaining();
    } catch (const db::DatabaseError& e) {
        if (esito.errore.isEmpty()) {
            esito.errore = e.text();
        }
    }
    return esito;
}

}  // namespace velmora
