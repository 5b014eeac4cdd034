/*
 * Runs the three supplier-extras commands for the signed-in customer: each reads what it needs
 * through the session, prints its result on standard output and returns 0, or reports the problem
 * and returns 1. The article-mail command first checks that the code exists in the price list with
 * its own query, then builds the request link.
 */
#include "cli/Comandi_Extras.h"

#include "cli/Comune.h"
#include "extras/Collegamenti.h"
#include "extras/Dati_Fornitore.h"
#include "extras/Notizie.h"
#include "platform/files/Dbase.h"

namespace velmora::cli {

namespace {

// True when the LISTINO query yields at least one row for the code; the cursor is closed before
// returning so the statement does not stay open on the connection.
bool Articolo_Presente(Sessione& sessione, const QString& codice) {
    db::Statement query(sessione.Connessione(),
                        QStringLiteral("SELECT CODICE FROM LISTINO WHERE CODICE = :CODICE"));
    query.set(QStringLiteral("CODICE"), codice);
    query.open();
    const bool trovato = query.next();
    query.closeCursor();
    return trovato;
}

}  // namespace

int Esegui_Notizie(Sessione& sessione, const Argomenti_Cli&) {
    std::vector<Notizia> righe;
    try {
        righe = Leggi_News(sessione.Cartella(), sessione.Cliente().Lingua_Corrente());
    } catch (const dbase::DbaseError& e) {
        // Only a missing news file becomes the message and exit 1; any other read error propagates
        // to the caller.
        if (e.kind() != dbase::DbaseError::Kind::NotFound) {
            throw;
        }
        // What the news page says before it goes back to the catalogue.
        sessione.Boxes().message(QStringLiteral("No News!"));
        return 1;
    }
    for (const Notizia& riga : righe) {
        // An invalid date prints as an empty first field, so every row still has its three
        // tab-separated fields.
        Uscita() << (riga.data.isValid() ? riga.data.toString(QStringLiteral("dd/MM/yyyy")) : QString())
                 << '\t' << Riga_Singola(riga.nota) << '\t' << riga.pathImmagine << '\n';
    }
    return 0;
}

int Esegui_Contatto(Sessione& sessione, const Argomenti_Cli&) {
    const Dati_Fornitore fornitore = Leggi_Dati_Fornitore(sessione.Cartella());
    const Contatto_Vendite contatto =
        Cerca_Contatto(sessione.Connessione(), sessione.Cliente().Codice_Cliente(), fornitore.mailFornitore);
    Uscita() << "Name: " << contatto.nome << '\n'
             << "Telephone: " << contatto.telefono << '\n'
             << "E-mail: " << contatto.email << '\n';
    return 0;
}

int Esegui_Mail_Articolo(Sessione& sessione, const Argomenti_Cli& argomenti) {
    // Both positional arguments are indexed without a bounds check, so the command assumes the
    // caller supplied code and quantity.
    const QString& codice = argomenti.posizionali[0];
    const QString& quantita = argomenti.posizionali[1];
    if (!Articolo_Presente(sessione, codice)) {
        Errore(QStringLiteral("No article %1 in the price list").arg(codice));
        return 1;
    }
    const QString indirizzo = Indirizzo_Richiesta(sessione);
    const std::optional<QString> link = Richiesta_Articolo(sessione, indirizzo, codice, quantita);
    if (!link) {
        // A blank quantity asks for no mail, as in the window; a wrong one was told already.
        if (quantita.trimmed().isEmpty()) {
            Errore(QStringLiteral("No quantity: no mail"));
        }
        return 1;
    }
    Uscita() << *link << '\n';
    return 0;
}

}  // namespace velmora::cli
