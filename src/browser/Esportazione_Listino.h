#pragma once

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>

#include "browser/Query_Catalogo.h"
#include "platform/db/Database.h"
#include "platform/system/Boxes.h"
#include "session/Formati.h"
#include "session/Testi.h"
#include "widgets/Colonne.h"

namespace velmora {

// The customer's price list written to a spreadsheet file, as an order form: the columns the
// catalogue grid shows, the net price, and an empty quantity column for the customer to fill.

enum class Formato_Esportazione { Xlsx, Csv };

// The format a file name asks for: ".csv" (any case) is CSV, anything else XLSX.
Formato_Esportazione Formato_Da_Nome(const QString& percorso);

// The conventions of the customer's spreadsheet, by the customer's language: ";" and the decimal
// comma with dates dd/mm/yyyy for Italian (0), French (1) and German (3); "," and the decimal
// point with dates yyyy-mm-dd for English (2).
struct Convenzioni_Foglio {
    QChar separatore = u';';
    QChar decimale = u',';
    QString formatoData = QStringLiteral("dd/MM/yyyy");

    static Convenzioni_Foglio Di_Lingua(int lingua);
};

// One column of the exported list: a catalogue field with its title, or (no field) the quantity.
struct Colonna_Esportata {
    std::optional<Campo_Catalogo> campo;
    QString titolo;
    int larghezza = 10;  // characters
};

// The columns of the exported list: the grid's columns in display order (those that name a field
// of the catalogue), then the net price unless the grid shows it, then the quantity (title A30).
std::vector<Colonna_Esportata> Colonne_Esportazione(const Colonne& griglia, const Testi& testi);

// The columns of the catalogue grid as the window shows them at start-up: the saved layout of
// the installation folder when there is one, else the grid's own columns, titles in the current
// language. A saved layout that cannot be read gives the own columns.
// Cannot be read: the warning goes to `boxes`, as at start-up.
Colonne Colonne_Griglia_Salvate(const QString& fileLayout, const Testi& testi, Boxes& boxes);

// An export that failed; the text says why, in the program's language.
class Errore_Esportazione : public std::runtime_error {
public:
    explicit Errore_Esportazione(const QString& testo)
        : std::runtime_error(testo.toStdString()), m_testo(testo) {}
    const QString& Testo() const { return m_testo; }

private:
    QString m_testo;
};

// Writes an exported list one row at a time into a temporary file in the folder of `percorso`.
// Concludi puts the finished file in place under its name (replacing an older one); without
// Concludi (cancelled, failed, or destroyed) the temporary file is removed and nothing appears
// under the name. The XLSX file is written in libxlsxwriter's constant-memory mode: memory does
// not grow with the rows.
class Scrittura_Listino {
public:
    // `decimaliUnitari`: the customer's decimals of unit prices; `lingua`: the customer's
    // language (the CSV conventions). Throws Errore_Esportazione when the file cannot be begun.
    Scrittura_Listino(Formato_Esportazione formato, const QString& percorso,
                      std::vector<Colonna_Esportata> colonne, int decimaliUnitari, int lingua,
                      const Maschere& maschere, const Testi& testi);
    ~Scrittura_Listino();
    Scrittura_Listino(const Scrittura_Listino&) = delete;
    Scrittura_Listino& operator=(const Scrittura_Listino&) = delete;

    void Scrivi(const Riga_Catalogo& riga);
    // Finishes the file and gives it its name; throws Errore_Esportazione (the file is then gone).
    void Concludi();
    // Drops what was written.
    void Annulla();
    qint64 Righe() const { return m_righe; }

private:
    struct Xlsx;
    void Scrivi_Xlsx(const Riga_Catalogo& riga);
    void Scrivi_Csv(const Riga_Catalogo& riga);
    void Rimuovi_Temporaneo();

    Formato_Esportazione m_formato;
    QString m_percorso;
    QString m_temporaneo;
    std::vector<Colonna_Esportata> m_colonne;
    int m_decimaliUnitari;
    Convenzioni_Foglio m_convenzioni;
    const Maschere& m_maschere;
    const Testi& m_testi;
    std::unique_ptr<Xlsx> m_xlsx;
    std::FILE* m_csv = nullptr;
    QByteArray m_buffer;
    qint64 m_righe = 0;
    bool m_concluso = false;
};

// Told how far an export has got (rows done, rows in all; 0 in all while unknown); false stops it.
using Avanzamento_Esportazione = std::function<bool(qint64 fatte, qint64 totale)>;

// Every row of the price list in code order, read a row at a time (the already-in-order mark
// from the order lines read once).
class Lettura_Listino {
public:
    explicit Lettura_Listino(db::Connection& connessione);
    qint64 Totale();
    bool Prossima(Riga_Catalogo& riga);

private:
    db::Statement m_query;
    db::Statement m_conta;
    QHash<QString, QString> m_inOrdine;
    std::vector<int> m_indici;
    bool m_aperta = false;
};

// The whole price list into `scrittura`, finished with Concludi. False when `avanzamento` stopped
// it (nothing is left under the name); a failure throws Errore_Esportazione or db::DatabaseError,
// leaving nothing under the name either.
bool Esporta_Listino(db::Connection& connessione, Scrittura_Listino& scrittura,
                     const Avanzamento_Esportazione& avanzamento = {});

// The rows a catalogue query gives with its order, parameter and filter (read to the end first),
// into `scrittura`, finished with Concludi; as Esporta_Listino.
bool Esporta_Query(Query_Catalogo& query, Scrittura_Listino& scrittura,
                   const Avanzamento_Esportazione& avanzamento = {});

}  // namespace velmora
