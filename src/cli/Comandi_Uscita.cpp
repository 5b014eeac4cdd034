/*
 * Runs the order-output commands: the archive listing, the favourites marking, the current order's
 * files and its PDF. Each prints its result on standard output and returns 0; a failure returns 1
 * and a wrong argument 2.
 */
#include "cli/Comandi_Uscita.h"

#include "cli/Comune.h"
#include "output/Archivio.h"
#include "output/File_Ordine.h"
#include "output/Preferiti.h"
#include "output/Stampa_Ordine.h"
#include "session/Gestione_Cliente.h"

namespace velmora::cli {

int Esegui_Archivio(Sessione& sessione, const Argomenti_Cli&) {
    for (const Riga_Archivio& riga :
         Leggi_Archivio(sessione.Cartella().path(QString::fromLatin1(InstallFolder::kOrders)))) {
        Uscita() << riga.data << '\t' << riga.ora << '\t' << riga.nome << '\t' << riga.inviato << '\n';
    }
    return 0;
}

int Esegui_Preferiti(Sessione& sessione, const Argomenti_Cli& argomenti) {
    const QString base = argomenti.posizionali.value(0);
    // A given argument that is empty or starts with "-" is refused, so an option is never taken as
    // a base name; with no argument base is empty.
    if (!argomenti.posizionali.isEmpty() && (base.startsWith(QLatin1String("-")) || base.isEmpty())) {
        Errore(QStringLiteral("favourites takes at most one argument: the base name of an order's files"));
        return 2;
    }
    const Esito_Preferiti esito = Segna_Preferiti(sessione, base);
    Uscita() << "Files: " << esito.file << "\nCodes: " << esito.codici << "\nMarked: " << esito.segnati
             << '\n';
    // The counts are flushed before any error text, so they appear even when marking failed
    // part-way.
    Uscita().flush();
    if (!esito.errore.isEmpty()) {
        Errore(esito.errore);
    }
    return esito.errore.isEmpty() ? 0 : 1;
}

int Esegui_File_Ordine(Sessione& sessione, const Argomenti_Cli&) {
    Gestione_Cliente gestione(sessione);
    const std::optional<File_Ordine> file = Crea_File_Ordine(sessione, gestione);
    if (!file) {
        return 1;
    }
    Uscita() << file->nome << '\n';
    return 0;
}

int Esegui_Pdf_Ordine(Sessione& sessione, const Argomenti_Cli& argomenti) {
    const QString& percorso = argomenti.posizionali[0];
    if (percorso.isEmpty()) {
        Errore(QStringLiteral("order pdf needs the name of the PDF file to write"));
        return 2;
    }
    Gestione_Cliente gestione(sessione);
    const std::optional<Dati_Stampa> dati = Leggi_Dati_Stampa(sessione, gestione);
    if (!dati) {
        return 1;
    }
    const int pagine = Scrivi_Pdf_Ordine(percorso, *dati);
    // Singular "page" only for exactly one page, e.g. "out.pdf\t3 pages".
    Uscita() << percorso << '\t' << pagine << (pagine == 1 ? " page" : " pages") << '\n';
    return 0;
}

}  // namespace velmora::cli
