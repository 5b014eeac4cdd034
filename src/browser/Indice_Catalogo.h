#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <cstdint>
#include <memory>
#include <vector>

#include <QByteArray>
#include <QByteArrayView>
#include <QElapsedTimer>
#include <QHash>
#include <QString>

#include "browser/Ordini_Catalogo.h"
#include "platform/db/Database.h"

namespace velmora {

struct Filtro_Catalogo;
class Ricerca_Tollerante;

// An array that grows by blocks of about a megabyte instead of moving everything into a larger
// one: collecting the rows of a big table never has a step that copies all of them (such a step
// would hold up the window's thread). Unisci() gives the one array at the end.
template <typename T>
class Blocchi {
public:
    static constexpr size_t kBlocco = (size_t{1} << 20) / sizeof(T);

    void Aggiungi(T valore) {
        Spazio().push_back(valore);
        ++m_totale;
    }
    void Aggiungi(const T* da, size_t quanti) {
        while (quanti > 0) {
            std::vector<T>& blocco = Spazio();
            const size_t parte = std::min(quanti, blocco.capacity() - blocco.size());
            blocco.insert(blocco.end(), da, da + parte);
            da += parte;
            quanti -= parte;
            m_totale += parte;
        }
    }
    size_t Quanti() const { return m_totale; }
    // The whole array; the blocks are let go one by one as they are copied.
    std::vector<T> Unisci() {
        std::vector<T> tutto;
        tutto.reserve(m_totale);
        for (std::vector<T>& blocco : m_blocchi) {
            tutto.insert(tutto.end(), blocco.begin(), blocco.end());
            std::vector<T>().swap(blocco);
        }
        m_blocchi.clear();
        m_totale = 0;
        return tutto;
    }

private:
    std::vector<T>& Spazio() {
        if (m_blocchi.empty() || m_blocchi.back().size() == m_blocchi.back().capacity()) {
            m_blocchi.emplace_back();
            m_blocchi.back().reserve(kBlocco);
        }
        return m_blocchi.back();
    }

    std::vector<std::vector<T>> m_blocchi;
    size_t m_totale = 0;
};
// A LIKE pattern taken apart (Confronto_Like.h).
struct Schema_Like;

// The customer's price list held in memory for searching: what the eight catalogue orders
// match and sort by and what the filter reads, for every row of LISTINO. It answers a search
// with exactly the rows, in exactly the order, that the order's statement gives, as positions
// whose database keys then read the rows themselves.
//
// The engine's rules it follows: text is compared byte by byte (Windows-1252, no case folding);
// LIKE takes "%" and "_" as wildcards and is exact about trailing blanks; an order walks the
// column's index, whose keys leave out trailing blanks, hold nulls first (last in the
// descending date index) and keep equal keys in record order; the barcode order starts at the
// index key of its text and goes on to the end.
class Indice_Catalogo {
public:
    static constexpr size_t kSogliaScansione = 2000;

    // What a build collects, row by row in the order of a full scan of the table.
    class Raccolta {
    public:
        Raccolta();
        void Aggiungi(const db::Statement& riga);
        int Righe() const { return static_cast<int>(m_righe); }
        // Joins the blocks the rows were collected in into the arrays the index reads (a copy of
        // every row: done by the sort, on its thread), each no larger than its rows.
        void Unisci();

    private:
        friend class Indice_Catalogo;
        // Fills m_piegato from m_ricerca.
        void Piega();
        uint32_t Gruppo(QByteArrayView testo, bool nullo);
        void Testo(std::vector<char>& arena, std::vector<uint32_t>& inizi, QByteArrayView t, bool nullo,
                   std::vector<bool>& nulli);

        QByteArray m_chiavi;             // 8 bytes of RDB$DB_KEY per row
        std::vector<char> m_ricerca;     // per row: CODICE, a zero byte, DESCRIZIONE, a zero byte
        // The same texts folded for the search that ignores case and accents, at the same places:
        // per row the code's folded letters and digits padded with zero bytes to the code's
        // length, a zero byte, the folded description, a zero byte.
        std::vector<char> m_piegato;
        // How often each byte value occurs in m_ricerca and in m_piegato: the scan for a literal
        // tests its rarest bytes first.
        std::array<uint64_t, 256> m_frequenzeRicerca{}, m_frequenzePiegato{};
        std::vector<uint32_t> m_inizio;  // per row and one more: where its codice starts
        std::vector<uint16_t> m_lungCodice;
        std::vector<char> m_barcode;
        std::vector<uint32_t> m_inizioBarcode;  // per row and one more
        std::vector<bool> m_codiceNullo, m_descrNullo, m_barcodeNullo;
        std::vector<uint32_t> m_gruppone, m_gr, m_sg;  // ids of distinct texts, 0 for null
        std::vector<QByteArray> m_testiGruppi;         // id -> bytes (id 0: null)
        QHash<QByteArray, uint32_t> m_idGruppi;
        std::vector<double> m_prezzoList, m_netto;
        std::vector<bool> m_prezzoNullo, m_nettoNullo;
        std::vector<int64_t> m_data;
        std::vector<bool> m_dataNulla;
        std::vector<bool> m_preferito;
        std::array<int, 11> m_colonne{};
        bool m_colonneLette = false;
        // While the rows are collected: the arrays above that grow with every row, in blocks.
        Blocchi<char> m_bloccoChiavi, m_bloccoRicerca, m_bloccoBarcode;
        Blocchi<uint32_t> m_bloccoInizio, m_bloccoInizioBarcode, m_bloccoGruppone, m_bloccoGr, m_bloccoSg;
        Blocchi<uint16_t> m_bloccoLungCodice;
        Blocchi<double> m_bloccoPrezzoList, m_bloccoNetto;
        Blocchi<int64_t> m_bloccoData;
        size_t m_righe = 0;
    };

    // The statement a build reads LISTINO with.
    static QString Testo_Lettura();
    // Sorts the collected rows into the eight orders (the slow part, safe on any thread).
    // Throws std::bad_alloc when memory runs out.
    static std::shared_ptr<const Indice_Catalogo> Crea(Raccolta&& raccolta, quint64 versione);
    // Reads LISTINO and builds the index in one go (the command line does this).
    static std::shared_ptr<const Indice_Catalogo> Costruisci(db::Connection& connessione);

    int Righe() const { return static_cast<int>(m_dati.m_inizio.size()) - 1; }
    QByteArray Chiave(uint32_t riga) const { return m_dati.m_chiavi.mid(qsizetype(riga) * 8, 8); }
    // The connection's LISTINO change count the index was read at.
    quint64 Versione() const { return m_versione; }
    // Whether the index still shows the table as the connection sees it.
    bool Attuale(const db::Connection& connessione) const;
    // Bytes of memory the index holds, and of them the folded texts.
    size_t Memoria() const;
    size_t Memoria_Piegata() const { return m_dati.m_piegato.capacity(); }

    // A search with the text parameter of the order (Windows-1252 bytes) and the filter; in the
    // code and description orders `tollerante`, when given, matches instead of the parameter.
    class Ricerca {
    public:
        Ricerca(std::shared_ptr<const Indice_Catalogo> indice, Ordinamento ordine, const QByteArray& parametro,
                const Filtro_Catalogo& filtro, std::shared_ptr<const Ricerca_Tollerante> tollerante = nullptr);
        // The next rows (index positions) that the order gives and the filter passes, at most
        // `quante`; fewer only at the end.
        std::vector<uint32_t> Prossime(int quante);
        bool Finita() const;
        // How many rows a search text is tested on one by one before every text is scanned
        // at once (tests use small values to reach the scan on small tables).
        static void Imposta_Soglia(size_t righe);

    private:
        bool Passa_Filtro(uint32_t riga) const;
        bool Trovata(uint32_t riga) const;
        void Calcola_Trovate();
        std::vector<uint32_t> Scandisci_Testi() const;

        std::shared_ptr<const Indice_Catalogo> m_indice;
        const std::vector<uint32_t>* m_ordine;
        Ordinamento m_ordinamento;
        size_t m_pos = 0;
        size_t m_fine = 0;
        // The search pattern split at "%".
        std::shared_ptr<const Schema_Like> m_schema;
        std::shared_ptr<const Ricerca_Tollerante> m_tollerante;
        bool m_senzaPercento = false;
        // The arena scan's key: the longest piece part without "_", or for the search that ignores
        // case the run the fewest texts hold (chosen when the scan runs); and the places of its
        // two rarest bytes.
        QByteArray m_letterale;
        std::pair<size_t, size_t> m_posti;
        bool m_tutte = false;            // the pattern matches every text that is not null
        std::vector<bool> m_trovate;     // filled when the walk finds too few rows
        std::vector<uint32_t> m_elenco;  // or, when they are few, those rows in the order's sequence
        size_t m_posElenco = 0;
        bool m_usaElenco = false;
        bool m_haTrovate = false;
        size_t m_esaminate = 0;
        // The filter with its texts turned into the index's ids.
        bool m_filtro = false;
        bool m_soloPreferiti = false;
        std::vector<bool> m_gruppone;  // by id: passes
        std::vector<bool> m_gr;
        std::vector<bool> m_sg;
        bool m_filtraGruppone = false;
        bool m_filtraGruppo = false;
        bool m_filtraPrezzo = false;
        double m_prezzoDa = 0;
        double m_prezzoA = 0;
    };

private:
    Indice_Catalogo() = default;

    // Whether row a comes before row b in the code or description order.
    bool Precede(Ordinamento ordine, uint32_t a, uint32_t b) const;

    QByteArrayView Codice(uint32_t r) const {
        return QByteArrayView(m_dati.m_ricerca.data() + m_dati.m_inizio[r], m_dati.m_lungCodice[r]);
    }
    QByteArrayView Descrizione(uint32_t r) const {
        const uint32_t da = m_dati.m_inizio[r] + m_dati.m_lungCodice[r] + 1;
        return QByteArrayView(m_dati.m_ricerca.data() + da, m_dati.m_inizio[r + 1] - da - 1);
    }
    // The code's folded letters and digits, and the folded description.
    QByteArrayView Compatto(uint32_t r) const {
        const char* da = m_dati.m_piegato.data() + m_dati.m_inizio[r];
        return QByteArrayView(da, static_cast<qsizetype>(strnlen(da, m_dati.m_lungCodice[r])));
    }
    QByteArrayView Descrizione_Piegata(uint32_t r) const {
        const uint32_t da = m_dati.m_inizio[r] + m_dati.m_lungCodice[r] + 1;
        return QByteArrayView(m_dati.m_piegato.data() + da, m_dati.m_inizio[r + 1] - da - 1);
    }
    QByteArrayView Barcode(uint32_t r) const {
        return QByteArrayView(m_dati.m_barcode.data() + m_dati.m_inizioBarcode[r],
                              m_dati.m_inizioBarcode[r + 1] - m_dati.m_inizioBarcode[r]);
    }

    Raccolta m_dati;
    std::array<std::vector<uint32_t>, kNumeroOrdinamenti> m_ordini;
    quint64 m_versione = 0;
};

// Reads LISTINO for the index a little at a time, so that a window can go on between steps.
class Lettura_Indice {
public:
    explicit Lettura_Indice(db::Connection& connessione);
    // Reads for about `millisecondi`; true once every row is read.
    bool Passo(int millisecondi);
    // Whether the table changed since the reading began (the rows read are then of no use).
    bool Superata() const;
    Indice_Catalogo::Raccolta Prendi() { return std::move(m_raccolta); }
    quint64 Versione() const { return m_versione; }
    // Lets go of the statement (before the table is dropped).
    void Ferma();

private:
    db::Connection& m_connessione;
    db::Statement m_lettura;
    Indice_Catalogo::Raccolta m_raccolta;
    quint64 m_versione;
    bool m_aperta = false;
    bool m_finita = false;
};

}  // namespace velmora
