/*
 * Gathers what an order printout shows. Leggi_Testata_Stampa reloads the customer and reads the
 * headings, the stored order header and the totals. Leggi_Dati_Stampa adds the lines from a row
 * cursor, so it must be called after the header part succeeds.
 */
#include "output/Dati_Stampa.h"

namespace velmora {

QString Riga_Localita(const QVariant& cap, const QVariant& citta, const QVariant& provincia) {
    QString inizio;
    const QString testoCap = Testo_Campo(cap).trimmed();
    bool numero = false;
    const qlonglong valore = testoCap.toLongLong(&numero);
    // A blank code, or one whose value is 0 such as "00000", puts nothing before the town.
    if (testoCap.isEmpty() || (numero && valore == 0)) {
        inizio.clear();
    } else if (numero) {
        // Numeric codes are zero-padded to at least five digits: "123" gives "00123  ", "-45"
        // gives "-00045  ", and "123456" stays whole.
        inizio = (valore < 0 ? QStringLiteral("-") : QString()) +
                 QStringLiteral("%1").arg(valore < 0 ? -valore : valore, 5, 10, QLatin1Char('0')) +
                 QStringLiteral("  ");
    } else {
        inizio = testoCap + QStringLiteral("  ");
    }
    // The blank between town and province is written even when either one is empty.
    return inizio + Testo_Campo(citta) + QLatin1Char(' ') + Testo_Campo(provincia);
}

std::optional<Dati_Stampa> Leggi_Testata_Stampa(Sessione& sessione, Gestione_Cliente& gestione) {
    gestione.Carica_Cliente(sessione.Cliente().Codice_Cliente());
    // Carica_Cliente may end the session; then nothing is returned.
    if (sessione.Terminata()) {
        return std::nullopt;
    }
    const Cliente_Corrente& cliente = sessione.Cliente();
    const Testi& testi = sessione.Testi();
    const auto t = [&testi](const char* codice) { return testi.Testo(QString::fromLatin1(codice)); };

    Dati_Stampa d;
    d.titolo = t("A66") + QStringLiteral(" - ") + t("A67");
    d.data = sessione.Clock().today().toString(QStringLiteral("dd/MM/yyyy"));
    d.titoloCliente = t("A28");
    d.titoloDestinatario = t("A43");
    d.titoloCodice = t("A11");
    d.titoloDescrizione = t("A12");
    d.titoloQuantita = t("A25");
    d.titoloNote = t("A45");

    // toLongLong drops leading zeros, so "00042" prints as "42"; a value that is not a number
    // prints as "0".
    d.codiceCliente = QString::number(cliente.Campo("CLI_CODICE").toLongLong());
    d.righeCliente[0] = Testo_Campo(cliente.Campo("CLI_RAGSOC"));
    d.righeCliente[1] = Testo_Campo(cliente.Campo("CLI_RAGSOC2"));
    d.righeCliente[2] = Testo_Campo(cliente.Campo("CLI_INDIRIZZO"));
    d.righeCliente[3] = Testo_Campo(cliente.Campo("CLI_INDIRIZZO2"));
    d.righeCliente[4] =
        Riga_Localita(cliente.Campo("CLI_CAP"), cliente.Campo("CLI_CITTA"), cliente.Campo("CLI_PROVINCIA"));

    // A fresh Ordine reads the header as stored, so an unsaved edit on the page is not seen.
    Ordine ordine(sessione);
    const Testata_Ordine testata = ordine.Testata();
    d.destinatario = Testo_Campo(testata.destinatario);
    d.note = Testo_Campo(testata.note);
    d.totali = ordine.Calcola_Totali();
    return d;
}

std::optional<Dati_Stampa> Leggi_Dati_Stampa(Sessione& sessione, Gestione_Cliente& gestione) {
    std::optional<Dati_Stampa> d = Leggi_Testata_Stampa(sessione, gestione);
    if (!d) {
        return d;
    }
    Cursore_Righe righe(sessione, sessione.Cliente().Maschere().qtaStampa);
    // Each call to Prossima overwrites riga until it returns false; every line is copied into the
    // data.
    for (Riga_Stampa riga; righe.Prossima(riga);) {
        d->righe.push_back(riga);
    }
    return d;
}

}  // namespace velmora
