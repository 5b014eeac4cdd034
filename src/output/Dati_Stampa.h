#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QVariant>

#include "orders/Ordine.h"
#include "output/Righe_Stampa.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"

namespace velmora {

// Everything one print run shows, read from the tables when the run starts. The report holds
// nothing between runs.
struct Dati_Stampa {
    QString titolo;         // A66 + " - " + A67
    QString data;           // today, dd/mm/yyyy
    QString titoloCliente;  // A28
    QString codiceCliente;  // CLI_CODICE in decimal, no leading zeros
    std::array<QString, 5> righeCliente;
    QString titoloDestinatario;  // A43
    QString destinatario;        // T_ORDINI.DESTINATARIO
    QString titoloCodice;        // A11
    QString titoloDescrizione;   // A12
    QString titoloQuantita;      // A25
    QString titoloNote;          // A45
    QString note;                // T_ORDINI.NOTE
    std::vector<Riga_Stampa> righe;
    // The order's totals, recomputed by the run as the order page shows them.
    Totali_Ordine totali;
};

// Line 5 of the customer block: a postal code that is a whole number other than 0 written with
// five digits and two blanks, then the town, a blank and the province. A postal code that is not
// a number (a foreign one such as "LS1 4AP") is written as stored, trimmed, with two blanks.
QString Riga_Localita(const QVariant& cap, const QVariant& citta, const QVariant& provincia);

// Reads what the printout shows above and below its lines: the signed-in customer's record
// loaded again (Carica_Cliente, which may end the program: then nothing), the header row of
// T_ORDINI as stored, the headings in the current language (Sessione::testi() must be open) and
// the totals. `righe` stays empty. A header being edited must be stored by its page before.
// Database errors are thrown.
std::optional<Dati_Stampa> Leggi_Testata_Stampa(Sessione& sessione, Gestione_Cliente& gestione);

// Leggi_Testata_Stampa and every line of ORDINI in index order, held in `righe` (the print
// preview draws its pages more than once).
std::optional<Dati_Stampa> Leggi_Dati_Stampa(Sessione& sessione, Gestione_Cliente& gestione);

}  // namespace velmora
