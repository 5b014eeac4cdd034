#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "orders/Modulo_Ordine.h"
#include "orders/Ordine.h"
#include "platform/db/Database.h"
#include "session/Sessione.h"

namespace velmora {

// The quick order: many order lines at once from pasted or typed lines, scanned barcodes, text
// and CSV files and earlier order-intake files, shown in a preview before anything is stored.

// What one input line says, before any article is looked up.
struct Linea_Rapida {
    int numero = 0;    // the line's number in the input, from 1
    QString testo;     // the line as read, byte-order marks and control characters removed
    QString codice;    // the code (or barcode) field, without blanks around
    QString quantita;  // the quantity field, without blanks around; empty when none was given
    // A line of blank-separated fields: the whole line, which is tried as a code first, since
    // codes may hold blanks ("AB 12" is a code, or the code "AB" and the quantity 12).
    QString codiceIntero;
    QVariant nota;  // the line note of an order-intake line ("CODE;QTY;PRICE#NOTE"), else null
};

// Removes from a line what no code or quantity holds and nobody can see: byte-order marks
// (U+FEFF, wherever they stand) and control characters but the tab.
QString Pulisci_Linea(QStringView linea);

// Whether a cleaned line has nothing to read: blanks and field separators only.
bool Linea_Vuota(QStringView linea);

// Splits a cleaned, non-empty line into its fields. The forms, tried in this order:
//   CODE<TAB>QTY[<TAB>...]          a tab separates fields (a spreadsheet's cells)
//   CODE;QTY[;PRICE[#NOTE]]         ";" separates fields: an order-intake line is read as it is,
//                                   its price left aside and its note kept
//   CODE,QTY[,...]                  "," separates fields when the line has no blank outside
//                                   double quotes (a CSV line; "2,5" in quotes is one field)
//   CODE QTY / CODE                 blanks: the last field is the quantity, the rest the code
// Fields may stand in double quotes ("" inside is one quote). The quantity is always read with
// the decimal comma.
Linea_Rapida Leggi_Linea_Rapida(const QString& linea, int numero);

// The line ends of a text: CR LF, LF or CR.
QList<QStringView> Dividi_Linee(const QString& testo);

// The text of a file or of standard input, decoded, or why it cannot be read.
struct Testo_Rapido {
    QString testo;
    // Empty when the text could be read; else the message code of the failure: A2029 no text,
    // A2030 too large, A2031 cannot be read.
    QString errore;
    QString dettaglio;  // the source's name, and the system's reason when it has one
};

// Decodes the bytes of a text or CSV file: UTF-8 or UTF-16 after a byte-order mark, UTF-8 when
// the bytes are valid UTF-8 with characters beyond ASCII, Windows-1252 otherwise. Bytes that are
// no text (NUL bytes without a UTF-16 mark, or mostly control characters) are refused; `nome`
// names the source in the message.
Testo_Rapido Decodifica_Testo_Rapido(const QByteArray& byte, const QString& nome);
// Reads and decodes a file; a file larger than kMassimoFile bytes is refused.
Testo_Rapido Leggi_File_Rapido(const QString& percorso);

// Limits of one read: beyond them the text is refused as a whole, with a message saying why.
inline constexpr qsizetype kMassimoLinee = 500000;
inline constexpr qint64 kMassimoFile = 64LL * 1024 * 1024;

// The messages of the quick order in the current language (English where the supplier's table
// lacks the text): why a file cannot be read, and the limit of lines.
QString Messaggio_Testo_Rapido(const Testi& testi, const Testo_Rapido& testo);
QString Messaggio_Troppe_Linee(const Testi& testi, qsizetype linee);

// The order-intake text file written beside an order's PDF (same base name, ".txt", any case);
// the expected path when there is none.
QString File_Testo_Di_Pdf(const QString& pdf);
// The customer code at the start of an order file's name (00123_20240305_140709.txt gives 123);
// nothing for a name of another shape.
std::optional<int> Cliente_Da_Nome_File(const QString& nome);

// The state of a line of the preview. The first three can be added; the others cannot.
enum class Stato_Rapido {
    Trovato,             // one article of the price list, a good quantity
    Gia_In_Ordine,       // the article is already in the order (the line is added all the same)
    Ripetuto,            // the article stands on more than one line of the list (each is added)
    Codice_Sconosciuto,  // no article of the customer's price list has the code or barcode
    Ambiguo,             // the barcode, or the code without regard to case, is more than one article's
    Quantita_Errata,     // not a quantity above 0 with the decimal comma
};
bool Aggiungibile(Stato_Rapido stato);
// A fixed English word of each state, for scripts: found, in-order, repeated, unknown-code,
// ambiguous, bad-quantity.
QString Parola_Stato(Stato_Rapido stato);
// The state as the preview shows it, in the current language.
QString Testo_Stato(const Testi& testi, Stato_Rapido stato);

// An article as the quick order shows it and stores it.
struct Articolo_Rapido {
    Articolo_Ordine articolo;
    Dati_Pacco pacco;
};

// One line of the preview.
struct Riga_Rapida {
    Linea_Rapida linea;
    // The article found: null for an unknown or ambiguous code.
    std::shared_ptr<const Articolo_Rapido> articolo;
    int trovati = 0;                 // how many articles answer the code (2 or more: ambiguous)
    std::optional<double> quantita;  // the quantity read; none when it is not a good one
    QVariant importo;                // the amount as the line would be stored; null without one
    QString erroreCalcolo;           // why the amount cannot be worked out (too large to round)
    bool giaInOrdine = false;
    bool ripetuto = false;
    Stato_Rapido stato = Stato_Rapido::Codice_Sconosciuto;

    bool Aggiungibile() const { return velmora::Aggiungibile(stato); }
    // The code as the line shows it: the article's when found, else as read.
    QString Codice_Mostrato() const { return articolo ? articolo->articolo.codice : linea.codice; }
};

// Looks articles up for the quick order and stores its lines, over the session's connection
// (on the thread that owns it). Results are kept for the life of the object: the price list does
// not change while a quick order is open.
class Rapido {
public:
    Rapido(Sessione& sessione, Ordine& ordine);

    // Looks the line's article up and reads its quantity; sets the state but for the marks that
    // depend on the other lines and on the order (Segna_Stati). A code found neither as written
    // nor as a barcode is looked for without regard to case in a table of every code of the price
    // list, read once. False, with the line untouched, only when the line needs that table, it is
    // not complete yet and Set_Attendi_Tabella(true) asked for that answer.
    bool Risolvi(Riga_Rapida& riga);
    // Risolvi, the table read at once when the line needs it.
    void Risolvi_Ora(Riga_Rapida& riga);
    // A line read as it is: Leggi_Linea_Rapida and Risolvi_Ora.
    Riga_Rapida Riga(const QString& linea, int numero);

    // The table of codes without regard to case, read a part at a time: up to `quante` more codes.
    // True once it is complete. A window reads it this way between two turns of its event loop
    // rather than all at once inside a lookup (at 100,000 articles it takes about 0.1 s).
    bool Prepara_Tabella(int quante);
    bool Tabella_Pronta() const { return m_tabellaPronta; }
    void Set_Attendi_Tabella(bool attendi) { m_attendiTabella = attendi; }

    // The article codes the order holds now, read again.
    void Leggi_Ordine();
    const QSet<QString>& Codici_In_Ordine() const { return m_inOrdine; }
    // Marks the lines whose article is in the order or on more than one line, and sets the state
    // of every line from its marks.
    void Segna_Stati(std::vector<Riga_Rapida>& righe) const;

    // The titles of an exported order form's code and quantity columns in every language, read
    // the first time they are asked for.
    const Titoli_Modulo& Titoli();

    // Whether the first line of an input is a header: it has a quantity field that holds a letter
    // and its code is no article's.
    static bool Intestazione(const Riga_Rapida& riga);

    // Add: stores the lines that can be added, in their order, in one durable step (or none on a
    // database error, which is thrown; nothing when `avanzamento` stopped it). Returns the lines
    // as stored, in the order given.
    std::optional<std::vector<Riga_Ordine>> Aggiungi(const std::vector<const Riga_Rapida*>& righe,
                                                     const Ordine::Avanzamento_Righe& avanzamento = {});

private:
    struct Esito_Ricerca {
        std::shared_ptr<const Articolo_Rapido> articolo;
        int trovati = 0;
    };
    // How a code field is looked up: as written only; as written, then as a barcode, then
    // without regard to case; without regard to case only.
    enum class Ricerca { Esatta, Completa, Senza_Maiuscole };
    Esito_Ricerca Cerca(const QString& codice, Ricerca modo);
    Esito_Ricerca Per_Codice(const QString& codice);
    Esito_Ricerca Per_Barcode(const QString& barcode);
    Esito_Ricerca Senza_Maiuscole(const QString& codice);
    std::shared_ptr<const Articolo_Rapido> Leggi_Articolo(const db::Statement& query) const;

    Sessione& m_sessione;
    Ordine& m_ordine;
    db::Statement m_codice;
    db::Statement m_barcode;
    db::Statement m_righeOrdine;
    QSet<QString> m_inOrdine;
    QHash<QString, Esito_Ricerca> m_cache;
    // Every code of the price list by its case-folded form, read once when a code is first
    // not found as written.
    QHash<QString, QStringList> m_codiciPiegati;
    db::Statement m_tutti;
    bool m_tabellaAperta = false;
    bool m_tabellaPronta = false;
    bool m_attendiTabella = false;
    bool m_manca = false;  // a lookup stopped for want of the table
    std::optional<Titoli_Modulo> m_titoli;
};

// Reads a text into preview lines a part at a time, so that a window can stay responsive and
// show progress on a very long paste. Blank lines are passed over; in a text of more than one
// line, the first line that is not blank may be a header (Rapido::Intestazione), which is left
// out and kept in `intestazione`. A first line that is the title row of an exported order form
// (Riconosci_Modulo) is left out the same way, and then each row gives the code and quantity of
// its columns; a row without a quantity is passed over.
class Lettura_Rapida {
public:
    // `primoNumero`: the number the first line of the text takes.
    Lettura_Rapida(Rapido& rapido, QString testo, int primoNumero = 1);

    // The next line needs the table of codes without regard to case, which is not complete: the
    // caller reads more of it (Rapido::Prepara_Tabella) before going on. Only with
    // Rapido::Set_Attendi_Tabella(true).
    bool Attende_Tabella() const { return m_attendeTabella; }
    // Refused before anything is read: the text has more than kMassimoLinee lines.
    bool Troppe_Linee() const { return m_linee.size() > kMassimoLinee; }
    qsizetype Linee() const { return m_linee.size(); }
    qsizetype Lette() const { return m_prossima; }
    bool Finita() const { return m_prossima >= m_linee.size(); }
    // Reads up to `quante` more input lines and appends their preview lines to `righe`.
    void Avanza(qsizetype quante, std::vector<Riga_Rapida>& righe);
    // The header line left out, if any.
    const QString& Intestazione() const { return m_intestazione; }

private:
    Rapido& m_rapido;
    QString m_testo;
    QList<QStringView> m_linee;
    qsizetype m_prossima = 0;
    int m_primoNumero = 1;
    bool m_primaVista = false;
    bool m_attendeTabella = false;
    QString m_intestazione;
    std::optional<Modulo_Ordine> m_modulo;
};

// The text of preview lines to copy out: the code and the quantity as they stand, separated by a
// tab, one line each, so that they can be pasted back.
QString Testo_Righe_Rapide(const std::vector<const Riga_Rapida*>& righe);

}  // namespace velmora
