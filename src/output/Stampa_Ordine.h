#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

#include "orders/Ordine.h"
#include "session/Cliente.h"
#include "session/Sessione.h"

namespace velmora {

// One order line as the printout shows it.
struct Riga_Stampa {
    int cliente = 0;  // lines of one customer form a group, closed by the notes box
    QString codice;   // CODICE as stored
    QString descrizione;
    QString quantita;  // QTA with ",0.00"; empty when the line has no quantity
    QString nota;      // NOTE_RIGA as stored
};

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

// Reads what the printout shows: the signed-in customer's record loaded again (Carica_Cliente,
// which may end the program: then nothing), the header row of T_ORDINI as stored, every line of
// ORDINI in index order, the headings in the current language (Sessione::testi() must be open)
// and the totals. A header being edited must be stored by its page before. Database errors are
// thrown.
std::optional<Dati_Stampa> Leggi_Dati_Stampa(Sessione& sessione, Gestione_Cliente& gestione);

// A4 portrait with 6.35 mm margins on every side.
QPageLayout Pagina_Stampa();

// Draws the printout onto a paged device (a QPdfWriter, or the printer of the print preview)
// whose page layout is Pagina_Stampa(): the page header on every page, one band per line that
// grows with its note, the notes box after the last line of each customer's group. An order
// without lines prints the page header and the notes box. Returns the number of pages; 0 when
// painting on the device could not start.
int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati);

// The printout as the bytes of a PDF file: fonts embedded, title "Report", author
// "Administrator", no encryption. Throws std::runtime_error when it cannot be drawn.
QByteArray Pdf_Ordine(const Dati_Stampa& dati, int* pagine = nullptr);

// Writes a file whole: an earlier file of that name is replaced only once the new one is
// complete. Throws std::runtime_error with the path and the system's reason (a missing folder,
// no permission, a full disk).
void Scrivi_File(const QString& percorso, const QByteArray& contenuto);

// The printout written as a PDF file; returns the number of pages.
int Scrivi_Pdf_Ordine(const QString& percorso, const Dati_Stampa& dati);

}  // namespace velmora
