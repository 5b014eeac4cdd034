/*
 * Builds an in-memory index of the LISTINO table and searches it in the orders the catalogue
 * offers. Lettura_Indice reads the table in timed steps, and Raccolta appends each row's columns
 * to growing blocks. Crea then joins the blocks, folds the searchable texts and sorts eight orders
 * of row numbers on two threads. Ricerca walks one of those orders from a start position, applying
 * the filter and a text match to each row. After a set number of tested rows it scans every text
 * at once for one literal and then either marks the matching rows or sorts the few it found.
 * Attuale compares the table's change stamp with the one taken when reading began.
 */
#include "browser/Indice_Catalogo.h"

#include <algorithm>
#include <cstring>
#include <thread>

#include "browser/Query_Catalogo.h"
#include "browser/Confronto_Like.h"
#include "browser/Piegatura.h"
#include "browser/Ricerca_Tollerante.h"
#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

// The name passed to changeStamp, both when reading starts and when checking whether the index is
// still current.
constexpr char kListino[] = "LISTINO";

// Columns of the reading statement, in its order.
enum Colonna_Lettura {
    // Chiave is the RDB$DB_KEY. Aggiungi accepts it only when it is exactly 8 bytes, because
    // m_chiavi packs eight bytes per row.
    Chiave,
    Codice,
    Descrizione,
    Barcode,
    Gruppone,
    Gr,
    Sg,
    PrezzoList,
    Netto,
    DataList,
    Preferiti
};

// Rows a walk through an order may test one by one before the search scans every text at once.
size_t sogliaScansione = Indice_Catalogo::kSogliaScansione;

// An index key: the text without trailing blanks.
QByteArrayView Chiave_Testo(QByteArrayView t) {
    // Only spaces are trimmed; for example, "AB  " gives the key "AB".
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == ' ') {
        --n;
    }
    return t.first(n);
}

// Byte order, a text that is the start of another first.
int Confronta(QByteArrayView a, QByteArrayView b) {
    const qsizetype n = std::min(a.size(), b.size());
    // When the shorter text is empty, memcmp is not called at all; for example, with "AB" and
    // "ABC" the first two bytes are equal, so the shorter one sorts first (-1).
    const int c = n ? std::memcmp(a.data(), b.data(), static_cast<size_t>(n)) : 0;
    if (c != 0) {
        return c;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// The rule of the text orders for rows a and b: nulls first, then the keys in byte order, equal
// keys in record order.
bool Prima_Nel_Testo(bool nullaA, QByteArrayView a, uint32_t rigaA, bool nullaB, QByteArrayView b,
                   uint32_t rigaB) {
    // A null row sorts before any text. Two nulls, or two equal keys, fall through to record
    // order, so the result is never a tie.
    if (nullaA != nullaB) {
        return nullaA;
    }
    if (!nullaA) {
        const int c = Confronta(Chiave_Testo(a), Chiave_Testo(b));
        if (c != 0) {
            return c < 0;
        }
    }
    return rigaA < rigaB;
}

// The row whose text holds byte `at`, looked for forward from row `da` (which starts at or
// before it): hits come in increasing order and are mostly a few rows apart, so the steps
// double from `da` before the halving, instead of halving the whole table at every hit.
uint32_t Riga_Da(const std::vector<uint32_t>& inizio, uint32_t da, uint32_t at) {
    // inizio[r] is the offset where row r starts, and the precondition is inizio[da] <= at. For
    // example, with inizio = {0,10,20,30,40}, da=0 and at=25, the gallop moves to basso=1 and
    // stops at alto=3 (30 > 25). upper_bound over {10,20} then lands on position 3, and 3-1 gives
    // row 2, which starts at 20.
    size_t basso = da;
    size_t passo = 1;
    size_t alto = da + 1;
    while (alto < inizio.size() && inizio[alto] <= at) {
        basso = alto;
        passo *= 2;
        alto = basso + passo;
    }
    alto = std::min(alto, inizio.size());
    const auto it = std::upper_bound(inizio.begin() + static_cast<std::ptrdiff_t>(basso),
                                     inizio.begin() + static_cast<std::ptrdiff_t>(alto), at);
    return static_cast<uint32_t>(it - inizio.begin() - 1);
}

// Of the runs that every matching row holds, the one the fewest texts hold: the scan then tests
// the fewest rows. Counted in a few slices spread over the texts (all of them when they are
// small); on a tie the longer run.
QByteArray Chiave_Piu_Rara(const std::vector<QByteArray>& chiavi, const std::vector<char>& testi,
                           const std::array<uint64_t, 256>& frequenze) {
    // With no keys there is nothing to choose from, and with a single key there is nothing to
    // compare.
    if (chiavi.size() < 2) {
        return chiavi.empty() ? QByteArray() : chiavi.front();
    }
    constexpr size_t kFette = 8;
    constexpr size_t kFetta = 32 * 1024;
    // The scan reads 32 KiB slices every passo bytes. Under 256 KiB of text, passo equals the
    // slice size, so every byte is counted. With 8 MiB of text, eight slices are read, one at the
    // start of each MiB.
    const size_t passo = std::max(testi.size() / kFette, kFetta);
    const auto volte = [&](const QByteArray& chiave) {
        size_t n = 0;
        // No rare positions are computed for a one-byte key.
        const auto posti = chiave.size() > 1 ? Posti_Rari(chiave, frequenze) : std::pair<size_t, size_t>{0, 0};
        for (size_t inizio = 0; inizio < testi.size(); inizio += passo) {
            const char* da = testi.data() + inizio;
            const char* const fine = testi.data() + std::min(testi.size(), inizio + kFetta);
            // Each new search starts one byte after the previous hit, so overlapping occurrences
            // are counted too.
            while (const char* p = Trova_Letterale(da, fine, chiave, posti.first, posti.second)) {
                ++n;
                da = p + 1;
            }
        }
        return n;
    };
    QByteArray scelta;
    size_t minimo = 0;
    for (const QByteArray& chiave : chiavi) {
        const size_t n = volte(chiave);
        // The first key is always taken. After that, a key replaces the choice only when it has
        // fewer hits, or the same number of hits and more bytes.
        if (scelta.isNull() || n < minimo || (n == minimo && chiave.size() > scelta.size())) {
            scelta = chiave;
            minimo = n;
        }
    }
    return scelta;
}

// The first eight bytes of a key as a number that sorts like the bytes.
uint64_t Prefisso(QByteArrayView k) {
    // Keys shorter than eight bytes are padded with zeros; for example, "AB" becomes
    // 0x4142000000000000. Keys whose prefixes are equal are left for the full comparison to
    // settle.
    uint64_t p = 0;
    for (qsizetype i = 0; i < 8; ++i) {
        p = (p << 8) | (i < k.size() ? static_cast<unsigned char>(k[i]) : 0u);
    }
    return p;
}

template <class T>
size_t Byte_Di(const std::vector<T>& v) {
    // Counts capacity rather than size, which is what the vector actually holds in memory.
    return v.capacity() * sizeof(T);
}

size_t Byte_Di(const std::vector<bool>& v) {
    // A vector<bool> packs its flags as bits, so the byte count is its capacity divided by eight.
    return v.capacity() / 8;
}

}  // namespace

// ---- collecting ----

Indice_Catalogo::Raccolta::Raccolta() {
    // Starting both offset blocks with 0 gives them one more entry than there are rows, so row r
    // spans from inizio[r] to inizio[r+1].
    m_bloccoInizio.Aggiungi(0);
    m_bloccoInizioBarcode.Aggiungi(0);
    m_testiGruppi.emplace_back();  // id 0: null
}

// Interns the distinct group texts. Id 0 stands for null, and an empty text that is not null gets
// its own id.
uint32_t Indice_Catalogo::Raccolta::Gruppo(QByteArrayView testo, bool nullo) {
    if (nullo) {
        return 0;
    }
    // The lookup wraps the row's bytes without copying them; a copy is made only when the text is
    // new.
    const auto it = m_idGruppi.constFind(QByteArray::fromRawData(testo.data(), testo.size()));
    if (it != m_idGruppi.cend()) {
        return *it;
    }
    const QByteArray chiave = testo.toByteArray();
    const auto id = static_cast<uint32_t>(m_testiGruppi.size());
    m_testiGruppi.push_back(chiave);
    m_idGruppi.insert(chiave, id);
    return id;
}

void Indice_Catalogo::Raccolta::Aggiungi(const db::Statement& riga) {
    const QByteArrayView chiave = riga.bytes(Colonna_Lettura::Chiave);
    if (chiave.size() != 8) {
        throw db::DatabaseError(QStringLiteral("Unexpected record key of %1 bytes").arg(chiave.size()));
    }
    m_bloccoChiavi.Aggiungi(chiave.data(), 8);
    ++m_righe;

    const bool codiceNullo = riga.isNull(Colonna_Lettura::Codice);
    const QByteArrayView codice = riga.bytes(Colonna_Lettura::Codice);
    const bool descrNulla = riga.isNull(Colonna_Lettura::Descrizione);
    const QByteArrayView descr = riga.bytes(Colonna_Lettura::Descrizione);
    // Each row adds its code, a NUL, its description and another NUL. For example, code "AB" and
    // description "XYZ" starting at offset 0 give AB\0XYZ\0, with a code length of 2 and the next
    // row starting at 7.
    m_bloccoRicerca.Aggiungi(codice.data(), static_cast<size_t>(codice.size()));
    m_bloccoRicerca.Aggiungi('\0');
    m_bloccoRicerca.Aggiungi(descr.data(), static_cast<size_t>(descr.size()));
    m_bloccoRicerca.Aggiungi('\0');
    // Offsets are stored as uint32_t, so text beyond that size is reported as running out of
    // memory.
    if (m_bloccoRicerca.Quanti() > UINT32_MAX) {
        throw std::bad_alloc();
    }
    m_bloccoLungCodice.Aggiungi(static_cast<uint16_t>(codice.size()));
    m_bloccoInizio.Aggiungi(static_cast<uint32_t>(m_bloccoRicerca.Quanti()));
    m_codiceNullo.push_back(codiceNullo);
    m_descrNullo.push_back(descrNulla);

    const QByteArrayView barcode = riga.bytes(Colonna_Lettura::Barcode);
    m_bloccoBarcode.Aggiungi(barcode.data(), static_cast<size_t>(barcode.size()));
    m_bloccoInizioBarcode.Aggiungi(static_cast<uint32_t>(m_bloccoBarcode.Quanti()));
    m_barcodeNullo.push_back(riga.isNull(Colonna_Lettura::Barcode));

    m_bloccoGruppone.Aggiungi(Gruppo(riga.bytes(Colonna_Lettura::Gruppone), riga.isNull(Colonna_Lettura::Gruppone)));
    m_bloccoGr.Aggiungi(Gruppo(riga.bytes(Colonna_Lettura::Gr), riga.isNull(Colonna_Lettura::Gr)));
    m_bloccoSg.Aggiungi(Gruppo(riga.bytes(Colonna_Lettura::Sg), riga.isNull(Colonna_Lettura::Sg)));

    m_prezzoNullo.push_back(riga.isNull(Colonna_Lettura::PrezzoList));
    // A null price is stored as 0.0. From then on it is the null flag that decides, both in
    // sorting and in filtering.
    m_bloccoPrezzoList.Aggiungi(m_prezzoNullo.back() ? 0.0 : riga.value(Colonna_Lettura::PrezzoList).toDouble());
    m_nettoNullo.push_back(riga.isNull(Colonna_Lettura::Netto));
    m_bloccoNetto.Aggiungi(m_nettoNullo.back() ? 0.0 : riga.value(Colonna_Lettura::Netto).toDouble());
    m_dataNulla.push_back(riga.isNull(Colonna_Lettura::DataList));
    // Ticks are stored even for null dates; m_dataNulla marks which ones to ignore.
    m_bloccoData.Aggiungi(riga.ticks(DataList));
    // A row counts as a favourite only when the column is exactly "T".
    m_preferito.push_back(riga.bytes(Colonna_Lettura::Preferiti) == QByteArrayView("T"));
}

// Turns each block into one contiguous vector. This has to run before Piega, which reads
// m_ricerca, m_inizio and m_lungCodice.
void Indice_Catalogo::Raccolta::Unisci() {
    {
        const std::vector<char> chiavi = m_bloccoChiavi.Unisci();
        m_chiavi = QByteArray(chiavi.data(), static_cast<qsizetype>(chiavi.size()));
    }
    m_ricerca = m_bloccoRicerca.Unisci();
    m_barcode = m_bloccoBarcode.Unisci();
    m_inizio = m_bloccoInizio.Unisci();
    m_inizioBarcode = m_bloccoInizioBarcode.Unisci();
    m_gruppone = m_bloccoGruppone.Unisci();
    m_gr = m_bloccoGr.Unisci();
    m_sg = m_bloccoSg.Unisci();
    m_lungCodice = m_bloccoLungCodice.Unisci();
    m_prezzoList = m_bloccoPrezzoList.Unisci();
    m_netto = m_bloccoNetto.Unisci();
    m_data = m_bloccoData.Unisci();
    for (auto* v : {&m_codiceNullo, &m_descrNullo, &m_barcodeNullo, &m_prezzoNullo, &m_nettoNullo,
                    &m_dataNulla, &m_preferito}) {
        v->shrink_to_fit();
    }
}

void Indice_Catalogo::Raccolta::Piega() {
    const Alfabeto_Piegato& alfabeto = Alfabeto_Piegato::Istanza();
    // The folded buffer is the same size as m_ricerca, so a match found in it lies at the same
    // offsets as in the original text and the same row starts apply.
    m_piegato.assign(m_ricerca.size(), '\0');
    const size_t righe = m_lungCodice.size();
    for (size_t r = 0; r < righe; ++r) {
        const uint32_t inizio = m_inizio[r];
        const uint32_t dopoCodice = inizio + m_lungCodice[r];
        uint32_t compatto = inizio;
        // The code keeps only the folded bytes that Alfanumerico accepts, packed from the row's
        // start. The bytes left over up to the code's NUL remain NUL.
        for (uint32_t i = inizio; i < dopoCodice; ++i) {
            const char c = alfabeto.Piega(m_ricerca[i]);
            if (alfabeto.Alfanumerico(c)) {
                m_piegato[compatto++] = c;
            }
        }
        // The description is folded byte for byte, from just after the code's NUL up to the row's
        // closing NUL.
        for (uint32_t i = dopoCodice + 1; i + 1 < m_inizio[r + 1]; ++i) {
            m_piegato[i] = alfabeto.Piega(m_ricerca[i]);
        }
    }
    // The byte frequencies of both buffers are what Posti_Rari and Chiave_Piu_Rara use to pick
    // rare bytes.
    for (const char c : m_ricerca) {
        ++m_frequenzeRicerca[static_cast<unsigned char>(c)];
    }
    for (const char c : m_piegato) {
        ++m_frequenzePiegato[static_cast<unsigned char>(c)];
    }
}

QString Indice_Catalogo::Testo_Lettura() {
    // The column order here must match Colonna_Lettura.
    return QStringLiteral(
        "SELECT RDB$DB_KEY, CODICE, DESCRIZIONE, BARCODE, GRUPPONE, GR, SG, PREZZO_LIST, NETTO, DATA_LIST, "
        "PREFERITI FROM LISTINO");
}

// ---- sorting ----

std::shared_ptr<const Indice_Catalogo> Indice_Catalogo::Crea(Raccolta&& raccolta, quint64 versione) {
    std::shared_ptr<Indice_Catalogo> indice(new Indice_Catalogo());
    indice->m_dati = std::move(raccolta);
    indice->m_dati.Unisci();
    indice->m_dati.Piega();
    indice->m_versione = versione;
    const Indice_Catalogo& ix = *indice;
    const Raccolta& d = indice->m_dati;
    // Each order is a permutation of 0..n-1; every sort below starts from this identity.
    const auto n = static_cast<uint32_t>(ix.Righe());

    std::vector<uint32_t> tutte(n);
    for (uint32_t r = 0; r < n; ++r) {
        tutte[r] = r;
    }

    // Text orders: the first eight bytes of each key, compared as one number, settle most pairs.
    const auto perTesto = [&](const std::vector<bool>& nulli, auto&& testo) {
        std::vector<uint64_t> pre(n);
        for (uint32_t r = 0; r < n; ++r) {
            pre[r] = nulli[r] ? 0 : Prefisso(Chiave_Testo(testo(r)));
        }
        std::vector<uint32_t> ordine = tutte;
        // std::sort is not stable, but Prima_Nel_Testo breaks every tie by record number, so the
        // order comes out the same on every build.
        std::sort(ordine.begin(), ordine.end(), [&](uint32_t a, uint32_t b) {
            if (!nulli[a] && !nulli[b] && pre[a] != pre[b]) {
                return pre[a] < pre[b];
            }
            return Prima_Nel_Testo(nulli[a], testo(a), a, nulli[b], testo(b), b);
        });
        return ordine;
    };
    // Group orders: the distinct texts ranked once.
    std::vector<uint32_t> rango(d.m_testiGruppi.size());
    {
        std::vector<uint32_t> ids(d.m_testiGruppi.size());
        for (uint32_t i = 0; i < ids.size(); ++i) {
            ids[i] = i;
        }
        // Id 0, the null text, stays in place and keeps rank 0, so nulls sort first.
        std::sort(ids.begin() + 1, ids.end(), [&](uint32_t a, uint32_t b) {
            return Confronta(Chiave_Testo(d.m_testiGruppi[a]), Chiave_Testo(d.m_testiGruppi[b])) < 0;
        });
        // Texts that differ only in trailing blanks share a rank.
        uint32_t r = 0;
        // For example, "A", "A  " and "B" get ranks 1, 1 and 2.
        for (size_t i = 1; i < ids.size(); ++i) {
            if (i == 1 || Confronta(Chiave_Testo(d.m_testiGruppi[ids[i]]),
                                    Chiave_Testo(d.m_testiGruppi[ids[i - 1]])) != 0) {
                ++r;
            }
            rango[ids[i]] = r;
        }
    }
    const auto perGruppo = [&](const std::vector<uint32_t>& id) {
        std::vector<uint32_t> ordine = tutte;
        // stable_sort keeps record order within a rank.
        std::stable_sort(ordine.begin(), ordine.end(),
                         [&](uint32_t a, uint32_t b) { return rango[id[a]] < rango[id[b]]; });
        return ordine;
    };
    const auto perNumero = [&](const std::vector<bool>& nulli, const std::vector<double>& v) {
        std::vector<uint32_t> ordine = tutte;
        // Nulls come first, then values ascending; the stable sort keeps record order among equal
        // values.
        std::stable_sort(ordine.begin(), ordine.end(), [&](uint32_t a, uint32_t b) {
            if (nulli[a] || nulli[b]) {
                return nulli[a] && !nulli[b];
            }
            return v[a] < v[b];
        });
        return ordine;
    };

    auto ordini = [&indice](Ordinamento ordine) -> std::vector<uint32_t>& {
        return indice->m_ordini[Posto_Ordinamento(ordine)];
    };
    // Two threads share the eight sorts (the text orders cost the most).
    std::thread altro([&] {
        try {
            ordini(Ordinamento::Descrizione) = perTesto(d.m_descrNullo, [&](uint32_t r) { return ix.Descrizione(r); });
            ordini(Ordinamento::Gruppone) = perGruppo(d.m_gruppone);
            ordini(Ordinamento::Gr) = perGruppo(d.m_gr);
        } catch (const std::bad_alloc&) {
            // Seen below: an order left empty.
        }
    });
    // The main thread's exception is stored so that the join always happens first; destroying a
    // joinable std::thread would call std::terminate.
    std::exception_ptr errore;
    try {
        ordini(Ordinamento::Codice) = perTesto(d.m_codiceNullo, [&](uint32_t r) { return ix.Codice(r); });
        ordini(Ordinamento::Barcode) = perTesto(d.m_barcodeNullo, [&](uint32_t r) { return ix.Barcode(r); });
        ordini(Ordinamento::Prezzo_List) = perNumero(d.m_prezzoNullo, d.m_prezzoList);
        ordini(Ordinamento::Netto) = perNumero(d.m_nettoNullo, d.m_netto);
        // The date order walks a descending index: latest first, nulls last, equal dates in
        // record order.
        std::vector<uint32_t> date = tutte;
        std::stable_sort(date.begin(), date.end(), [&](uint32_t a, uint32_t b) {
            if (d.m_dataNulla[a] || d.m_dataNulla[b]) {
                return !d.m_dataNulla[a] && d.m_dataNulla[b];
            }
            return d.m_data[a] > d.m_data[b];
        });
        ordini(Ordinamento::Data_List) = std::move(date);
    } catch (...) {
        errore = std::current_exception();
    }
    altro.join();
    if (errore) {
        std::rethrow_exception(errore);
    }
    // An order with fewer than n entries means the other thread ran out of memory.
    for (const auto& ordine : indice->m_ordini) {
        if (ordine.size() != n) {
            throw std::bad_alloc();  // the other thread ran out of memory
        }
    }
    // The text-to-id map is needed only while collecting. The texts themselves stay in
    // m_testiGruppi for the filter.
    indice->m_dati.m_idGruppi.clear();
    return indice;
}

std::shared_ptr<const Indice_Catalogo> Indice_Catalogo::Costruisci(db::Connection& connessione) {
    Lettura_Indice lettura(connessione);
    // Reads the whole table in one call, taking one-second steps until Passo reports the end.
    while (!lettura.Passo(1000)) {
    }
    return Crea(lettura.Prendi(), lettura.Versione());
}

bool Indice_Catalogo::Attuale(const db::Connection& connessione) const {
    return connessione.changeStamp(QString::fromLatin1(kListino)) == m_versione;
}

size_t Indice_Catalogo::Memoria() const {
    const Raccolta& d = m_dati;
    // Counts capacities, so the result is what the vectors hold rather than what they use.
    size_t b = static_cast<size_t>(d.m_chiavi.capacity()) + Byte_Di(d.m_ricerca) + Byte_Di(d.m_piegato) + Byte_Di(d.m_inizio) +
               Byte_Di(d.m_lungCodice) + Byte_Di(d.m_barcode) + Byte_Di(d.m_inizioBarcode) +
               Byte_Di(d.m_codiceNullo) + Byte_Di(d.m_descrNullo) + Byte_Di(d.m_barcodeNullo) +
               Byte_Di(d.m_gruppone) + Byte_Di(d.m_gr) + Byte_Di(d.m_sg) + Byte_Di(d.m_prezzoList) +
               Byte_Di(d.m_netto) + Byte_Di(d.m_prezzoNullo) + Byte_Di(d.m_nettoNullo) + Byte_Di(d.m_data) +
               Byte_Di(d.m_dataNulla) + Byte_Di(d.m_preferito);
    for (const QByteArray& t : d.m_testiGruppi) {
        b += sizeof(QByteArray) + static_cast<size_t>(t.capacity());
    }
    for (const auto& o : m_ordini) {
        b += Byte_Di(o);
    }
    return b;
}

// ---- searching ----

Indice_Catalogo::Ricerca::Ricerca(std::shared_ptr<const Indice_Catalogo> indice, Ordinamento ordine,
                                  const QByteArray& parametro, const Filtro_Catalogo& filtro,
                                  std::shared_ptr<const Ricerca_Tollerante> tollerante)
    : m_indice(std::move(indice)), m_ordinamento(ordine) {
    const Indice_Catalogo& ix = *m_indice;
    // The text orders either take the tolerant search, or parse the LIKE pattern and pick its
    // longest literal. The barcode order starts at the parameter's key. Every other order walks
    // from the start.
    m_ordine = &ix.m_ordini[Posto_Ordinamento(m_ordinamento)];
    m_fine = m_ordine->size();
    if (Ordinamento_Di_Testo(m_ordinamento) && tollerante) {
        m_tollerante = std::move(tollerante);
        m_tutte = m_tollerante->Tutte();
        if (m_tollerante->Impossibile()) {
            // An impossible search starts at the end, so Finita is true at once.
            m_pos = m_fine;
        }
    } else if (Ordinamento_Di_Testo(m_ordinamento)) {
        m_schema = std::make_shared<Schema_Like>(Scomponi_Like(parametro));
        m_senzaPercento = !parametro.contains('%');
        // A pattern with a '%' but no pieces accepts every row that has a code or a description.
        m_tutte = !m_senzaPercento && m_schema->pezzi.empty();
        // Each piece is split at '_' and the longest part is kept as the scan's literal; for
        // example, "AB_CDE" gives "CDE".
        for (const QByteArray& pezzo : m_schema->pezzi) {
            for (const QByteArray& parte : pezzo.split('_')) {
                if (parte.size() > m_letterale.size()) {
                    m_letterale = parte;
                }
            }
        }
    } else if (m_ordinamento == Ordinamento::Barcode) {
        // The walk starts where the index puts the parameter's key.
        const QByteArrayView cerca = Chiave_Testo(parametro);
        // The order holds null barcodes first and then keys ascending, so the predicate is true on
        // a prefix and partition_point finds the first key not below the parameter.
        const auto inizio = std::partition_point(m_ordine->begin(), m_ordine->end(), [&](uint32_t r) {
            return ix.m_dati.m_barcodeNullo[r] || Confronta(Chiave_Testo(ix.Barcode(r)), cerca) < 0;
        });
        m_pos = static_cast<size_t>(inizio - m_ordine->begin());
    }

    m_filtro = filtro.attivo;
    if (!m_filtro) {
        return;
    }
    m_soloPreferiti = filtro.soloPreferiti;
    const std::vector<QByteArray>& testi = ix.m_dati.m_testiGruppi;
    // The flags are indexed by group id, and id 0 (null) never passes. The comparison uses the
    // full decoded text, trailing blanks included.
    const auto uguali = [&](const QString& valore) {
        std::vector<bool> passa(testi.size(), false);
        for (size_t id = 1; id < testi.size(); ++id) {
            passa[id] = fromCp1252(testi[id]) == valore;
        }
        return passa;
    };
    m_filtraGruppone = !filtro.filtroGruppone.isEmpty();
    if (m_filtraGruppone) {
        m_gruppone = uguali(filtro.filtroGruppone);
    }
    m_filtraGruppo = !filtro.filtroGruppo.isEmpty();
    if (m_filtraGruppo) {
        m_gr = uguali(filtro.filtroGruppo);
        m_sg = uguali(filtro.filtroSottogruppo);
    }
    // The price filter applies only when the upper bound is not zero. Both bounds are inclusive,
    // and a null price fails.
    m_filtraPrezzo = filtro.filtroPrezzoFin != 0;
    m_prezzoDa = filtro.filtroPrezzoIn;
    m_prezzoA = filtro.filtroPrezzoFin;
}

bool Indice_Catalogo::Ricerca::Passa_Filtro(uint32_t r) const {
    if (!m_filtro) {
        return true;
    }
    const Raccolta& d = m_indice->m_dati;
    // Only favourites passes or fails on its own: the other filters are not checked.
    if (m_soloPreferiti) {
        return d.m_preferito[r];
    }
    if (m_filtraGruppone && !m_gruppone[d.m_gruppone[r]]) {
        return false;
    }
    if (m_filtraGruppo && (!m_gr[d.m_gr[r]] || !m_sg[d.m_sg[r]])) {
        return false;
    }
    if (m_filtraPrezzo) {
        if (d.m_prezzoNullo[r]) {
            return false;
        }
        const double prezzo = d.m_prezzoList[r];
        if (prezzo < m_prezzoDa || prezzo > m_prezzoA) {
            return false;
        }
    }
    return true;
}

bool Indice_Catalogo::Ricerca::Trovata(uint32_t r) const {
    const Indice_Catalogo& ix = *m_indice;
    const Raccolta& d = ix.m_dati;
    if (m_tutte) {
        return !d.m_descrNullo[r] || !d.m_codiceNullo[r];
    }
    if (m_tollerante) {
        return m_tollerante->Corrisponde(ix.Codice(r), d.m_codiceNullo[r], ix.Compatto(r), ix.Descrizione_Piegata(r),
                                         d.m_descrNullo[r]);
    }
    const auto prova = [&](QByteArrayView testo) {
        return Corrisponde_Like(testo, *m_schema, m_senzaPercento);
    };
    // The description is tested first, then the code; a null text never matches.
    return (!d.m_descrNullo[r] && prova(ix.Descrizione(r))) || (!d.m_codiceNullo[r] && prova(ix.Codice(r)));
}

void Indice_Catalogo::Ricerca::Calcola_Trovate() {
    const Indice_Catalogo& ix = *m_indice;
    const auto n = static_cast<uint32_t>(ix.Righe());
    // Called at most once per search, from Prossime, once the threshold of tested rows is passed.
    m_trovate.assign(n, false);
    m_haTrovate = true;
    // The scan's key, chosen only now: most keys are answered by the walk alone.
    if (m_tollerante) {
        m_letterale = Chiave_Piu_Rara(m_tollerante->Chiavi(), ix.m_dati.m_piegato, ix.m_dati.m_frequenzePiegato);
    }
    if (m_letterale.size() > 1) {
        m_posti = Posti_Rari(m_letterale, m_tollerante ? ix.m_dati.m_frequenzePiegato : ix.m_dati.m_frequenzeRicerca);
    }
    // NUL bytes separate the texts in the buffer, so a literal holding one is not looked up there.
    // Without a literal, every row is tested directly.
    if (m_tutte || m_letterale.isEmpty() || m_letterale.contains('\0')) {
        for (uint32_t r = 0; r < n; ++r) {
            m_trovate[r] = Trovata(r);
        }
        return;
    }
    const std::vector<uint32_t> trovate = Scandisci_Testi();
    // For example, with 2,000,000 rows, up to 1953 hits are sorted into a list instead of being
    // marked.
    if (trovate.size() <= n / 1024) {
        // Very few rows: put them in the order's sequence directly instead of walking it all, from
        // after the last row the walk reached. With more, the walk fills a screen after a few
        // thousand rows, while sorting them by their texts would take longer than the scan.
        m_elenco = trovate;
        const Ordinamento ordine = m_ordinamento;
        std::sort(m_elenco.begin(), m_elenco.end(),
                  [&ix, ordine](uint32_t a, uint32_t b) { return ix.Precede(ordine, a, b); });
        // Prossime steps m_pos back before calling here, so ultima is the last row the walk
        // consumed. Hits that do not come after it in the order have already been considered, and
        // are dropped.
        if (m_pos > 0) {
            const uint32_t ultima = (*m_ordine)[m_pos - 1];
            m_elenco.erase(m_elenco.begin(),
                           std::partition_point(m_elenco.begin(), m_elenco.end(),
                                                [&](uint32_t r) { return !ix.Precede(ordine, ultima, r); }));
        }
        m_usaElenco = true;
        m_trovate.clear();
        return;
    }
    for (const uint32_t r : trovate) {
        m_trovate[r] = true;
    }
}

std::vector<uint32_t> Indice_Catalogo::Ricerca::Scandisci_Testi() const {
    const Indice_Catalogo& ix = *m_indice;
    const Raccolta& d = ix.m_dati;
    const auto n = static_cast<uint32_t>(ix.Righe());
    // Every text that matches holds the literal: find it in all texts at once, then test only
    // the rows it is in. The two halves of the table are scanned side by side. The search that
    // ignores case looks in the folded texts, which lie at the same places.
    const char* const base = m_tollerante ? d.m_piegato.data() : d.m_ricerca.data();
    const auto scandisci = [&](uint32_t primaRiga, uint32_t finoA, std::vector<uint32_t>& trovate) {
        // Row starts are the same in both buffers, so m_inizio gives the offsets either way.
        const char* da = base + d.m_inizio[primaRiga];
        const char* const fine = base + d.m_inizio[finoA];
        uint32_t r = primaRiga;
        while (da < fine) {
            const char* p = Trova_Letterale(da, fine, m_letterale, m_posti.first, m_posti.second);
            if (!p) {
                break;
            }
            const auto at = static_cast<uint32_t>(p - base);
            // Hits come in increasing order, so each search for the row starts from the last row
            // found.
            r = Riga_Da(d.m_inizio, r, at);
            if (Trovata(r)) {
                trovate.push_back(r);
            }
            // After a hit the scan jumps to the next row's start, so each row is tested only once.
            da = base + d.m_inizio[r + 1];
        }
    };
    std::vector<uint32_t> prima;
    std::vector<uint32_t> seconda;
    const uint32_t meta = n / 2;
    std::thread altra([&] { scandisci(meta, n, seconda); });
    scandisci(0, meta, prima);
    altra.join();
    // The first half's rows come before the second's, so the result stays in increasing row order.
    prima.insert(prima.end(), seconda.begin(), seconda.end());
    return prima;
}

std::vector<uint32_t> Indice_Catalogo::Ricerca::Prossime(int quante) {
    std::vector<uint32_t> righe;
    const Indice_Catalogo& ix = *m_indice;
    size_t esaminate = 0;
    // Rows rejected by the filter do not count towards the threshold; only rows whose text is
    // actually tested do.
    while (!m_usaElenco && m_pos < m_fine && righe.size() < static_cast<size_t>(quante)) {
        const uint32_t r = (*m_ordine)[m_pos++];
        if (!Passa_Filtro(r)) {
            continue;
        }
        if (Ordinamento_Di_Testo(m_ordinamento)) {
            // The threshold is shared by every search and is changed with Imposta_Soglia.
            if (!m_haTrovate && ++esaminate > sogliaScansione) {
                --m_pos;  // this row is judged again with what the scan found
                Calcola_Trovate();
                continue;
            }
            if (m_haTrovate ? !m_trovate[r] : !Trovata(r)) {
                continue;
            }
        } else if (m_ordinamento == Ordinamento::Barcode && ix.m_dati.m_barcodeNullo[r]) {
            continue;
        }
        righe.push_back(r);
    }
    // The list already holds only matching texts, so only the filter is applied here.
    while (m_usaElenco && m_posElenco < m_elenco.size() && righe.size() < static_cast<size_t>(quante)) {
        const uint32_t r = m_elenco[m_posElenco++];
        if (Passa_Filtro(r)) {
            righe.push_back(r);
        }
    }
    return righe;
}

void Indice_Catalogo::Ricerca::Imposta_Soglia(size_t righe) {
    // Changes the threshold for every search that walks after this call.
    sogliaScansione = righe;
}

bool Indice_Catalogo::Ricerca::Finita() const {
    return m_usaElenco ? m_posElenco >= m_elenco.size() : m_pos >= m_fine;
}

bool Indice_Catalogo::Precede(Ordinamento ordine, uint32_t a, uint32_t b) const {
    // Codice compares codes; every other order compares descriptions. Only the text orders reach
    // this method.
    if (ordine == Ordinamento::Codice) {
        return Prima_Nel_Testo(m_dati.m_codiceNullo[a], Codice(a), a, m_dati.m_codiceNullo[b], Codice(b), b);
    }
    return Prima_Nel_Testo(m_dati.m_descrNullo[a], Descrizione(a), a, m_dati.m_descrNullo[b], Descrizione(b),
                         b);
}

// ---- reading in steps ----

Lettura_Indice::Lettura_Indice(db::Connection& connessione)
    : m_connessione(connessione),
      m_lettura(connessione, Indice_Catalogo::Testo_Lettura()),
      m_versione(connessione.changeStamp(QString::fromLatin1(kListino))) {}

bool Lettura_Indice::Passo(int millisecondi) {
    if (m_finita) {
        return true;
    }
    // The stamp is taken again just before the statement opens, so Superata reports changes made
    // after that point.
    if (!m_aperta) {
        m_versione = m_connessione.changeStamp(QString::fromLatin1(kListino));
        m_lettura.open();
        m_aperta = true;
    }
    QElapsedTimer tempo;
    tempo.start();
    for (int k = 0;; ++k) {
        // The clock is read every 64 rows. Once the time is up, false is returned and the next
        // call goes on from the next row.
        if ((k & 63) == 63 && tempo.elapsed() >= millisecondi) {
            return false;
        }
        if (!m_lettura.next()) {
            m_finita = true;
            m_lettura.closeCursor();
            return true;
        }
        m_raccolta.Aggiungi(m_lettura);
    }
}

bool Lettura_Indice::Superata() const {
    return m_connessione.changeStamp(QString::fromLatin1(kListino)) != m_versione;
}

void Lettura_Indice::Ferma() {
    // Marks the reading as finished, so later calls to Passo return true without reading.
    m_lettura.release();
    m_finita = true;
}

}  // namespace velmora
