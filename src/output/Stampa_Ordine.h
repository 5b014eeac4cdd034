#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QIODevice>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QString>

#include "orders/Ordine.h"
#include "platform/Database.h"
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

// The order lines of a printout handed out one at a time, so that an order of any length is
// drawn without holding all its lines.
class Righe_Stampa {
public:
    virtual ~Righe_Stampa() = default;
    // The next line; false after the last.
    virtual bool prossima(Riga_Stampa& riga) = 0;
};

// Every line of ORDINI in the order of its index (customer, then line number), whatever the
// customer, read through one cursor as the printout asks for them. The line last handed out is
// also there as stored, for the order-intake file. Database errors are thrown.
class Cursore_Righe final : public Righe_Stampa {
public:
    // `mascheraQuantita`: the display format of the printed quantity (",0.00").
    Cursore_Righe(Sessione& sessione, const QString& mascheraQuantita);
    bool prossima(Riga_Stampa& riga) override;
    // The line last handed out: customer, number, code, description, quantity, price, note.
    const Riga_Ordine& corrente() const { return m_corrente; }

private:
    db::Statement m_query;
    QString m_maschera;
    bool m_aperto = false;
    Riga_Ordine m_corrente;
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

// A4 portrait with 6.35 mm margins on every side.
QPageLayout Pagina_Stampa();

// Draws the printout onto a paged device (a QPdfWriter, or the printer of the print preview)
// whose page layout is Pagina_Stampa(): the page header on every page, one band per line that
// grows with its code, description and note, the notes box after the last line of each
// customer's group. An order without lines prints the page header and the notes box. The lines
// come from `righe` (every one is taken); `dati.righe` is not looked at. Returns the number of
// pages; 0 when painting on the device could not start.
int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati, Righe_Stampa& righe);
// The same with the lines of `dati.righe`.
int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati);

// Writes the printout as a PDF onto a device open for writing, as it is drawn: fonts embedded,
// title "Report", author "Administrator", no encryption. Returns the number of pages. Throws
// std::runtime_error when it cannot be drawn; a device that fails to write keeps its own error
// (a QSaveFile then refuses to commit).
int Scrivi_Pdf(QIODevice& device, const Dati_Stampa& dati, Righe_Stampa& righe);

// The printout as the bytes of a PDF file, with the lines of `dati.righe`.
QByteArray Pdf_Ordine(const Dati_Stampa& dati, int* pagine = nullptr);

// Writes a file whole: an earlier file of that name is replaced only once the new one is
// complete. Throws std::runtime_error with the path and the system's reason (a missing folder,
// no permission, a full disk).
void Scrivi_File(const QString& percorso, const QByteArray& contenuto);

// The printout written as a PDF file, with the lines of `dati.righe`, in the same way: nothing
// is left under the name when it fails. Returns the number of pages.
int Scrivi_Pdf_Ordine(const QString& percorso, const Dati_Stampa& dati);

// The message of a file that could not be written: the path and the system's reason.
QString Errore_File(const QString& percorso, const QString& motivo);

}  // namespace velmora
