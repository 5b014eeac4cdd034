#include "cli/Comandi_Extras.h"

#include <cstdio>

#include "cli/Comune.h"
#include "extras/Collegamenti.h"
#include "extras/Dati_Fornitore.h"
#include "extras/Notizie.h"
#include "platform/Dbase.h"

namespace velmora::cli {

namespace {

void errore(const QString& testo) {
    std::fprintf(stderr, "%s\n", qPrintable(testo));
    std::fflush(stderr);
}

int news(Sessione& sessione) {
    if (!riprendi(sessione)) {
        return 1;
    }
    std::vector<Notizia> righe;
    try {
        righe = Leggi_News(sessione.cartella(), sessione.cliente().Lingua_Corrente());
    } catch (const dbase::DbaseError& e) {
        if (e.kind() == dbase::DbaseError::Kind::NotFound) {
            // What the news page says before it goes back to the catalogue.
            sessione.boxes().message(QStringLiteral("No News!"));
        } else {
            sessione.boxes().error(e.text());
        }
        sessione.Chiudi_Programma();
        return 1;
    }
    for (const Notizia& riga : righe) {
        out() << (riga.data.isValid() ? riga.data.toString(QStringLiteral("dd/MM/yyyy")) : QString()) << '\t'
              << riga_singola(riga.nota) << '\t' << riga.Path_Immagine << '\n';
    }
    out().flush();
    sessione.Chiudi_Programma();
    return 0;
}

int contact(Sessione& sessione) {
    if (!riprendi(sessione)) {
        return 1;
    }
    try {
        const Dati_Fornitore fornitore = Leggi_Dati_Fornitore(sessione.cartella());
        const Contatto_Vendite contatto = Cerca_Contatto(
            sessione.connessione(), sessione.cliente().Codice_Cliente(), fornitore.Mail_Fornitore);
        out() << "Name: " << contatto.nome << '\n'
              << "Telephone: " << contatto.telefono << '\n'
              << "E-mail: " << contatto.email << '\n';
        out().flush();
    } catch (const Errore_Fornitore& e) {
        sessione.boxes().error(e.testo());
        sessione.Chiudi_Programma();
        return 1;
    } catch (const db::DatabaseError& e) {
        sessione.boxes().error(e.text());
        sessione.Chiudi_Programma();
        return 1;
    }
    sessione.Chiudi_Programma();
    return 0;
}

bool articoloPresente(Sessione& sessione, const QString& codice) {
    db::Statement query(sessione.connessione(),
                        QStringLiteral("SELECT CODICE FROM LISTINO WHERE CODICE = :CODICE"));
    query.set(QStringLiteral("CODICE"), codice);
    query.open();
    const bool trovato = query.next();
    query.closeCursor();
    return trovato;
}

int mailArticle(Sessione& sessione, const QStringList& args) {
    if (args.size() != 2) {
        errore(QStringLiteral("mail-article needs the article code and the quantity"));
        return 2;
    }
    const QString& codice = args[0];
    const QString& quantita = args[1];
    if (!riprendi(sessione)) {
        return 1;
    }
    try {
        sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());
        if (!articoloPresente(sessione, codice)) {
            errore(QStringLiteral("No article %1 in the price list").arg(codice));
            sessione.Chiudi_Programma();
            return 1;
        }
        const QString indirizzo = Indirizzo_Richiesta(sessione);
        const std::optional<QString> link = Richiesta_Articolo(sessione, indirizzo, codice, quantita);
        if (!link) {
            // A blank quantity asks for no mail, as in the window; a wrong one was told already.
            if (quantita.trimmed().isEmpty()) {
                errore(QStringLiteral("No quantity: no mail"));
            }
            sessione.Chiudi_Programma();
            return 1;
        }
        out() << *link << '\n';
        out().flush();
    } catch (const Errore_Fornitore& e) {
        sessione.boxes().error(e.testo());
        sessione.Chiudi_Programma();
        return 1;
    } catch (const db::DatabaseError& e) {
        sessione.boxes().error(e.text());
        sessione.Chiudi_Programma();
        return 1;
    }
    sessione.Chiudi_Programma();
    return 0;
}

}  // namespace

std::optional<int> Esegui_Extras(Sessione& sessione, const QString& command, const QStringList& args) {
    if (command == QLatin1String("news")) {
        return news(sessione);
    }
    if (command == QLatin1String("contact")) {
        return contact(sessione);
    }
    if (command == QLatin1String("mail-article")) {
        return mailArticle(sessione, args);
    }
    return std::nullopt;
}

}  // namespace velmora::cli
