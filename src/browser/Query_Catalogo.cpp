/*
 * Loads LISTINO rows for the catalogue grid in the chosen order, through one of two paths. One is
 * a prepared statement per order, created when first needed. The other is an index search whose
 * positions are read again one row at a time by database key. Apri resets the state through
 * Chiudi, reads which codes ORDINI already holds, then tries the index before falling back to the
 * statement. Carica fills m_righe in batches and leaves a stale index: it waits for a rebuilt
 * index on a tolerant search and continues on the statement otherwise. Free helpers turn a row
 * into display cells and map field names and image paths.
 */
#include "browser/Query_Catalogo.h"

#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include "browser/Ricerca_Tollerante.h"
#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

// The columns the grid reads, in this order; MEMO stays out of the grid.
const char* const kCampi[] = {"CODICE",  "DESCRIZIONE", "UM",        "IVA",    "GR",
                              "SG",      "GRUPPONE",    "PREZZO",    "SC1",    "SC2",
                              "NETTO",   "PREZZO_LIST", "SCONTO",    "IMAGE",  "DATA_LIST",
                              "BARCODE", "STATO",       "PREFERITI", "SC_QTA", "SC_QTA_CUM",
                              "METRI_1", "METRI_2",     "METRI_3",   "PESO",   "QTA_CONF"};

// The longest search text the statements take (their parameter is cast to VARCHAR(1024)).
constexpr qsizetype kParametroMassimo = 1024;

// Selects exactly the kCampi columns, in the same order, for the row whose database key is bound
// to :K.
QString Testo_Per_Chiave() {
    return QStringLiteral("SELECT %1 FROM LISTINO WHERE RDB$DB_KEY = :K")
        .arg(Campi_Riga_Catalogo().join(QStringLiteral(", ")));
}

}  // namespace

// Favourites-only overrides everything else: a row whose PREFERITI is "T" passes whatever its
// group or price. A group filter needs GR and SG both non-null, and it compares SG with
// filtroSottogruppo even when that is empty.
bool Filtro_Catalogo::Passa(const Riga_Catalogo& riga) const {
    if (soloPreferiti) {
        return riga.preferiti == QLatin1String("T");
    }
    if (!filtroGruppone.isEmpty() && (riga.grupponeNull || riga.gruppone != filtroGruppone)) {
        return false;
    }
    if (!filtroGruppo.isEmpty() &&
        (riga.grNull || riga.sgNull || riga.gr != filtroGruppo || riga.sg != filtroSottogruppo)) {
        return false;
    }
    // A final price of 0 turns the price filter off. Otherwise both bounds are inclusive and a
    // null price fails. With 10 and 50, a price of 10 or 50 passes and 50.01 does not.
    if (filtroPrezzoFin != 0) {
        if (riga.prezzoList.isNull()) {
            return false;
        }
        const double prezzo = riga.prezzoList.toDouble();
        if (prezzo < filtroPrezzoIn || prezzo > filtroPrezzoFin) {
            return false;
        }
    }
    return true;
}

// Unlike Passa, this also checks attivo, and it counts a price range only when it actually
// narrows. A range from 0 to 999999999 gives false, while 0 to 500 gives true.
bool Filtro_Catalogo::Restringe() const {
    constexpr double kPrezzoMassimo = 999999999;
    return attivo && (soloPreferiti || !filtroGruppone.isEmpty() || !filtroGruppo.isEmpty() ||
                      (filtroPrezzoFin != 0 && (filtroPrezzoIn > 0 || filtroPrezzoFin < kPrezzoMassimo)));
}

// A text that is only whitespace counts as empty. Only trailing whitespace is cut, so "  vite  "
// searched partially becomes "%  vite%".
QString Parametro_Ricerca(const QString& testo, bool ricercaParziale) {
    if (testo.trimmed().isEmpty()) {
        return ricercaParziale ? QStringLiteral("%%") : QString();
    }
    QString senzaCoda = testo;
    while (!senzaCoda.isEmpty() && senzaCoda.back().isSpace()) {
        senzaCoda.chop(1);
    }
    return ricercaParziale ? QLatin1Char('%') + senzaCoda + QLatin1Char('%') : senzaCoda;
}

// The ORDINI reader and the by-key reader are made once. Setting the code order here means m_query
// is never null right after construction.
Query_Catalogo::Query_Catalogo(db::Connection& connection)
    : m_connessione(connection),
      m_ordini(connection, QStringLiteral("SELECT CODICE, PROGR FROM ORDINI")),
      m_perChiave(connection, Testo_Per_Chiave()) {
    Imposta_Ordine(Ordinamento::Codice);
}

// The cursor of the previous order is closed first. The statement and its column indices are kept
// per order, so switching back reuses them.
void Query_Catalogo::Imposta_Ordine(Ordinamento ordine) {
    Chiudi();
    m_ordine = ordine;
    auto& statement = m_statements[Posto_Ordinamento(m_ordine)];
    if (!statement) {
        statement = std::make_unique<db::Statement>(m_connessione, Ordine_Catalogo_Info(m_ordine).query);
    }
    m_query = statement.get();
    m_indici = &m_indiciOrdine[Posto_Ordinamento(m_ordine)];
}

// Leaves m_parametro and m_inOrdine alone. With m_finita set, Carica returns 0 until the next
// Apri.
void Query_Catalogo::Chiudi() {
    if (m_query) {
        m_query->closeCursor();
    }
    m_aperta = false;
    m_finita = true;
    m_tutte.clear();
    m_righe.clear();
    m_ricerca.reset();
    m_riapriPerFiltro = false;
    m_saltare = 0;
    m_attesaIndice = false;
}

// After this m_query is null, so the next Apri recreates the current order's statement through
// Imposta_Ordine. The column-index caches are emptied because new statements may number their
// columns differently.
void Query_Catalogo::Rilascia() {
    Chiudi();
    m_ordini.release();
    m_perChiave.release();
    for (auto& statement : m_statements) {
        statement.reset();
    }
    for (auto& indici : m_indiciOrdine) {
        indici.clear();
    }
    m_query = nullptr;
}

// The codes already in the order are read before any row, so every row loaded afterwards can carry
// its Vedi_Codice.
void Query_Catalogo::Apri(const QString& parametro) {
    Chiudi();
    if (!m_query) {
        Imposta_Ordine(m_ordine);
    }
    m_parametro = parametro;
    Leggi_In_Ordine();
    m_aperta = true;
    if (!Apri_Dall_Indice()) {
        if (Cerca_Tollerante()) {
            // No statement folds as this search does: nothing until the index is there.
            m_attesaIndice = true;
            m_finita = true;
            return;
        }
        Apri_Statement();
    }
    m_finita = false;
}

// A missing index, or one that no longer matches the table, sends the load to the statement. A
// stale index is also dropped and reported. A tolerant search passes an empty parameter and does
// its matching through Ricerca_Tollerante. Both index paths set m_riapriPerFiltro because only the
// rows shown are kept.
bool Query_Catalogo::Apri_Dall_Indice() {
    if (!m_indice) {
        return false;
    }
    if (!m_indice->Attuale(m_connessione)) {
        Lascia_Indice();
        return false;
    }
    if (Cerca_Tollerante()) {
        m_ricerca = std::make_unique<Indice_Catalogo::Ricerca>(m_indice, m_ordine, QByteArray(), m_filtro,
                                                               std::make_shared<Ricerca_Tollerante>(m_parametro));
        m_riapriPerFiltro = true;
        return true;
    }
    // The parameter as the statement would receive it; one it would refuse goes to the statement.
    QByteArray parametro;
    if (Ordine_Catalogo_Info(m_ordine).haParametro) {
        // The index compares Windows-1252 bytes, so the length is measured after encoding: 1025
        // bytes goes to the statement even if it is fewer characters.
        parametro = toCp1252(m_parametro);
        if (parametro.size() > kParametroMassimo) {
            return false;
        }
    }
    m_ricerca = std::make_unique<Indice_Catalogo::Ricerca>(m_indice, m_ordine, parametro, m_filtro);
    m_riapriPerFiltro = true;
    return true;
}

// The column indices are looked up once per order, after the first open, in kCampi order, which
// matches the fixed positions Leggi_Riga_Catalogo reads. A negative index then reads as null.
void Query_Catalogo::Apri_Statement() {
    if (Ordine_Catalogo_Info(m_ordine).haParametro) {
        m_query->set(QStringLiteral("Stringa"), m_parametro);
    }
    m_query->open();
    if (m_indici->empty()) {
        for (const char* campo : kCampi) {
            m_indici->push_back(m_query->columnIndex(QString::fromLatin1(campo)));
        }
    }
}

// The indiceSuperato callback is optional and is called only when it is set.
void Query_Catalogo::Lascia_Indice() {
    m_indice.reset();
    if (indiceSuperato) {
        indiceSuperato();
    }
}

void Query_Catalogo::Passa_Allo_Statement() {
    // The table changed under the index: the statement goes on from the rows already shown.
    m_ricerca.reset();
    Lascia_Indice();
    Apri_Statement();
    // The statement starts again from the top, so the first rows that pass the filter are skipped.
    // With 40 rows already shown, the next 40 passing rows are dropped and the 41st is appended.
    m_saltare = m_righe.size();
}

// The first PROGR read for a code is the one kept.
void Query_Catalogo::Leggi_In_Ordine() {
    // Which articles are already in the order: any line with the same code counts.
    m_inOrdine.clear();
    m_ordini.open();
    while (m_ordini.next()) {
        const QString codice = m_ordini.value(0).toString();
        if (!m_inOrdine.contains(codice)) {
            m_inOrdine.insert(codice, m_ordini.value(1).toString());
        }
    }
}

// An empty code rereads ORDINI and refreshes every row. A new code refreshes only its own rows. A
// code already known returns without touching any row.
void Query_Catalogo::Aggiorna_In_Ordine(const QString& codice, int progr) {
    if (codice.isEmpty()) {
        Leggi_In_Ordine();
    } else if (!m_inOrdine.contains(codice)) {
        // The first line with the code names it; a later line of the same article changes nothing.
        m_inOrdine.insert(codice, QString::number(progr));
    } else {
        return;
    }
    // Both lists are updated, so a later Riapplica over m_tutte keeps the new value.
    for (std::vector<Riga_Catalogo>* righe : {&m_tutte, &m_righe}) {
        for (Riga_Catalogo& riga : *righe) {
            if (codice.isEmpty() || riga.codice == codice) {
                riga.vediCodice = m_inOrdine.value(riga.codice);
            }
        }
    }
}

// Only marks the load finished, so Carica returns 0. An error while closing is swallowed because
// the cursor is already gone.
void Query_Catalogo::Interrompi() {
    m_finita = true;
    try {
        if (m_query) {
            m_query->closeCursor();
        }
    } catch (const db::DatabaseError&) {
        // The cursor is gone with the error that stopped it.
    }
}

Riga_Catalogo Query_Catalogo::Leggi(const db::Statement& q, const std::vector<int>& indici) const {
    Riga_Catalogo r = Leggi_Riga_Catalogo(q, indici);
    r.vediCodice = m_inOrdine.value(r.codice);
    return r;
}

// Returns how many rows were appended to m_righe, at most quante. On the statement path every row
// read goes into m_tutte, so Riapplica can refilter without the database. Rows the filter rejects
// do not count toward quante. With quante 50 and m_saltare 40, the loop reads until 90 rows have
// passed and appends only the last 50.
int Query_Catalogo::Carica(int quante) {
    if (!m_aperta || m_finita) {
        return 0;
    }
    if (m_ricerca) {
        if (m_indice->Attuale(m_connessione)) {
            return Carica_Dall_Indice(quante);
        }
        if (Cerca_Tollerante()) {
            // The rows shown stay until the index built again opens the search anew.
            m_ricerca.reset();
            Lascia_Indice();
            m_attesaIndice = true;
            m_finita = true;
            return 0;
        }
        Passa_Allo_Statement();
    }
    int aggiunte = 0;
    while (aggiunte < quante) {
        // At the end of the cursor it is closed at once, and later calls return 0.
        if (!m_query->next()) {
            m_finita = true;
            m_query->closeCursor();
            break;
        }
        m_tutte.push_back(Leggi(*m_query, *m_indici));
        if (!m_filtro.attivo || m_filtro.Passa(m_tutte.back())) {
            if (m_saltare > 0) {
                --m_saltare;
                continue;
            }
            m_righe.push_back(m_tutte.back());
            ++aggiunte;
        }
    }
    return aggiunte;
}

// Asks the search for up to quante positions and reads each one again by key. The by-key column
// indices are set once, after prepare. Rows read this way are not added to m_tutte.
int Query_Catalogo::Carica_Dall_Indice(int quante) {
    const std::vector<uint32_t> posizioni = m_ricerca->Prossime(quante);
    if (m_indiciChiave.empty()) {
        m_perChiave.prepare();
        for (const char* campo : kCampi) {
            m_indiciChiave.push_back(m_perChiave.columnIndex(QString::fromLatin1(campo)));
        }
    }
    int aggiunte = 0;
    for (const uint32_t posizione : posizioni) {
        m_perChiave.set(QStringLiteral("K"), m_indice->Chiave(posizione));
        m_perChiave.open();
        const bool trovata = m_perChiave.next();
        if (trovata) {
            // Only the rows shown are kept: a filter change opens the search again.
            m_righe.push_back(Leggi(m_perChiave, m_indiciChiave));
            ++aggiunte;
        }
        // The cursor is closed before the throw, so the by-key statement can be opened again
        // afterwards.
        m_perChiave.closeCursor();
        if (!trovata) {
            throw db::DatabaseError(QStringLiteral("A catalogue row could not be read again"));
        }
    }
    // The load ends only when the search reports it has nothing left, not merely when fewer than
    // quante positions came back.
    if (m_ricerca->Finita()) {
        m_finita = true;
    }
    return aggiunte;
}

// An index search reruns Apri with the same parameter and reloads from the start. A statement load
// refilters m_tutte in memory, and the rows not yet read stay for Carica.
void Query_Catalogo::Riapplica() {
    if (m_riapriPerFiltro) {
        // Only the rows shown were read: the search runs again with the new filter.
        Apri(m_parametro);
        return;
    }
    m_righe.clear();
    for (const Riga_Catalogo& riga : m_tutte) {
        if (!m_filtro.attivo || m_filtro.Passa(riga)) {
            m_righe.push_back(riga);
        }
    }
}

// Null, zero or negative discounts show nothing. Any other value is formatted with two decimals
// and followed by " %".
QString Vedi_Sconto(const QVariant& sconto) {
    if (sconto.isNull() || sconto.toDouble() <= 0) {
        return QString();
    }
    return Format_Number(sconto.toDouble(), Formati_Decimali(2)) + QStringLiteral(" %");
}

// Only the states 0 to 4 have a text, and they map to the keys A89 to A93, so "3" gives A92. A
// non-number or any other value shows nothing.
QString Vedi_Stato(const QString& stato, const Testi& testi) {
    bool ok = false;
    const int n = stato.trimmed().toInt(&ok);
    if (!ok || n < 0 || n > 4) {
        return QString();
    }
    return testi.Testo(QStringLiteral("A%1").arg(89 + n));
}

// The file name is accepted only when the built path is exactly "/IMAGES/" plus that name. A code
// such as "A/B" builds "/IMAGES/A/B.JPG", whose name is "B.JPG", so the result is empty.
QString File_Immagine(const InstallFolder& cartella, const QString& codice) {
    const QString nome = QFileInfo(Path_Immagine(QString(), codice)).fileName();
    if (Path_Immagine(QString(), codice) != QStringLiteral("/IMAGES/") + nome) {
        return QString();
    }
    return cartella.path(QStringLiteral("IMAGES/") + nome);
}

// Only trailing spaces are cut, and the extension is always ".JPG". Folder "C:/x" with code "AB12
// " gives "C:/x/IMAGES/AB12.JPG".
QString Path_Immagine(const QString& cartella, const QString& codice) {
    QString senzaCoda = codice;
    while (!senzaCoda.isEmpty() && senzaCoda.back() == QLatin1Char(' ')) {
        senzaCoda.chop(1);
    }
    return cartella + QStringLiteral("/IMAGES/") + senzaCoda + QStringLiteral(".JPG");
}

namespace {

struct Nome_Campo {
    const char* nome;
    Campo_Catalogo campo;
};

// The field names as the column lists and saved layouts write them.
constexpr Nome_Campo kNomiCampi[] = {
    {"CODICE", Campo_Catalogo::Codice},
    {"DESCRIZIONE", Campo_Catalogo::Descrizione},
    {"UM", Campo_Catalogo::Um},
    {"IVA", Campo_Catalogo::Iva},
    {"GR", Campo_Catalogo::Gr},
    {"SG", Campo_Catalogo::Sg},
    {"GRUPPONE", Campo_Catalogo::Gruppone},
    {"PREZZO", Campo_Catalogo::Prezzo},
    {"SC1", Campo_Catalogo::Sc1},
    {"SC2", Campo_Catalogo::Sc2},
    {"NETTO", Campo_Catalogo::Netto},
    {"PREZZO_LIST", Campo_Catalogo::Prezzo_List},
    {"SCONTO", Campo_Catalogo::Sconto},
    {"IMAGE", Campo_Catalogo::Image},
    {"DATA_LIST", Campo_Catalogo::Data_List},
    {"BARCODE", Campo_Catalogo::Barcode},
    {"STATO", Campo_Catalogo::Stato},
    {"PREFERITI", Campo_Catalogo::Preferiti},
    {"SC_QTA", Campo_Catalogo::Sc_Qta},
    {"SC_QTA_CUM", Campo_Catalogo::Sc_Qta_Cum},
    {"METRI_1", Campo_Catalogo::Metri_1},
    {"METRI_2", Campo_Catalogo::Metri_2},
    {"METRI_3", Campo_Catalogo::Metri_3},
    {"PESO", Campo_Catalogo::Peso},
    {"QTA_CONF", Campo_Catalogo::Qta_Conf},
    {"Vedi_Sconto", Campo_Catalogo::Vedi_Sconto},
    {"InOrdine", Campo_Catalogo::InOrdine},
    {"Flag_Immagine", Campo_Catalogo::Flag_Immagine},
    {"Vedi_Stato", Campo_Catalogo::Vedi_Stato},
    {"Vedi_Codice", Campo_Catalogo::Vedi_Codice},
};

}  // namespace

// The comparison ignores case, so "codice" finds Codice. An unknown name gives nothing.
std::optional<Campo_Catalogo> Campo_Da_Nome(const QString& nome) {
    for (const Nome_Campo& n : kNomiCampi) {
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) {
            return n.campo;
        }
    }
    return std::nullopt;
}

// Includes the computed fields (Vedi_Sconto, InOrdine and the rest) after the stored ones, in
// table order.
QStringList Campi_Catalogo() {
    QStringList nomi;
    for (const Nome_Campo& n : kNomiCampi) {
        nomi << QString::fromLatin1(n.nome);
    }
    return nomi;
}

// Only the stored columns, in kCampi order, which the by-key statement selects and the readers'
// column indices follow.
QStringList Campi_Riga_Catalogo() {
    QStringList campi;
    for (const char* campo : kCampi) {
        campi << QString::fromLatin1(campo);
    }
    return campi;
}

// Positions 0 to 24 are kCampi's order. The null flags for GR, SG and GRUPPONE are kept because a
// null and an empty string both become "" as text, and Passa rejects nulls.
Riga_Catalogo Leggi_Riga_Catalogo(const db::Statement& q, const std::vector<int>& indici) {
    const auto v = [&](int k) {
        return indici[static_cast<size_t>(k)] < 0 ? QVariant() : q.value(indici[static_cast<size_t>(k)]);
    };
    Riga_Catalogo r;
    r.codice = v(0).toString();
    r.descrizione = v(1).toString();
    r.um = v(2).toString();
    r.iva = v(3).toString();
    const QVariant gr = v(4);
    const QVariant sg = v(5);
    const QVariant gruppone = v(6);
    r.gr = gr.toString();
    r.sg = sg.toString();
    r.gruppone = gruppone.toString();
    r.grNull = gr.isNull();
    r.sgNull = sg.isNull();
    r.grupponeNull = gruppone.isNull();
    r.prezzo = v(7);
    r.sc1 = v(8);
    r.sc2 = v(9);
    r.netto = v(10);
    r.prezzoList = v(11);
    r.sconto = v(12);
    r.image = v(13).toString();
    r.dataList = v(14);
    r.barcode = v(15).toString();
    r.stato = v(16).toString();
    r.preferiti = v(17).toString();
    r.scQta = v(18).toString();
    r.scQtaCum = v(19).toString();
    r.metri1 = v(20);
    r.metri2 = v(21);
    r.metri3 = v(22);
    r.peso = v(23);
    r.qtaConf = v(24);
    return r;
}

// Numbers are right-aligned, stored as double and formatted with the given mask. Measures use
// Italian locale formatting with up to 15 significant digits, so 2.5 shows as "2,5". A null value
// leaves both the value and the text empty.
Cella Cella_Catalogo(const Riga_Catalogo& r, Campo_Catalogo campo, const Maschere& maschere,
                     const Testi& testi) {
    Cella c;
    const auto numero = [&c](const QVariant& v, const QString& mask) {
        c.destra = true;
        c.valore = v.isNull() ? QVariant() : QVariant(v.toDouble());
        c.testo = v.isNull() ? QString() : Format_Number(v.toDouble(), mask);
    };
    const auto misura = [&c](const QVariant& v) {
        c.destra = true;
        c.valore = v.isNull() ? QVariant() : QVariant(v.toDouble());
        c.testo = v.isNull() ? QString() : QLocale(QLocale::Italian).toString(v.toDouble(), 'g', 15);
    };
    const auto testo = [&c](const QString& t) {
        c.testo = t;
        c.valore = t;
    };
    switch (campo) {
        case Campo_Catalogo::Codice:
            testo(r.codice);
            break;
        case Campo_Catalogo::Descrizione:
            testo(r.descrizione);
            break;
        case Campo_Catalogo::Um:
            testo(r.um);
            break;
        case Campo_Catalogo::Iva:
            testo(r.iva);
            break;
        case Campo_Catalogo::Gr:
            testo(r.gr);
            break;
        case Campo_Catalogo::Sg:
            testo(r.sg);
            break;
        case Campo_Catalogo::Gruppone:
            testo(r.gruppone);
            break;
        case Campo_Catalogo::Prezzo:
            numero(r.prezzo, maschere.prezzoListino);
            break;
        case Campo_Catalogo::Sc1:
            numero(r.sc1, maschere.scontoCatalogo);
            break;
        case Campo_Catalogo::Sc2:
            numero(r.sc2, maschere.scontoCatalogo);
            break;
        case Campo_Catalogo::Netto:
            numero(r.netto, maschere.prezzoListino);
            break;
        case Campo_Catalogo::Prezzo_List:
            numero(r.prezzoList, maschere.prezzoListino);
            break;
        case Campo_Catalogo::Sconto:
            numero(r.sconto, maschere.scontoCatalogo);
            break;
        case Campo_Catalogo::Image:
            testo(r.image);
            break;
        case Campo_Catalogo::Data_List:
            // The value keeps only the date. The text uses dd/MM/yyyy, so any time part is never
            // shown.
            c.valore = r.dataList.isNull() ? QVariant() : QVariant(r.dataList.toDateTime().date());
            c.testo = r.dataList.isNull() ? QString()
                                          : r.dataList.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
            break;
        case Campo_Catalogo::Barcode:
            testo(r.barcode);
            break;
        case Campo_Catalogo::Stato:
            testo(r.stato);
            break;
        case Campo_Catalogo::Preferiti:
            testo(r.preferiti);
            break;
        case Campo_Catalogo::Sc_Qta:
            testo(r.scQta);
            break;
        case Campo_Catalogo::Sc_Qta_Cum:
            testo(r.scQtaCum);
            break;
        case Campo_Catalogo::Metri_1:
            misura(r.metri1);
            break;
        case Campo_Catalogo::Metri_2:
            misura(r.metri2);
            break;
        case Campo_Catalogo::Metri_3:
            misura(r.metri3);
            break;
        case Campo_Catalogo::Peso:
            misura(r.peso);
            break;
        case Campo_Catalogo::Qta_Conf:
            misura(r.qtaConf);
            break;
        case Campo_Catalogo::Vedi_Sconto:
            c.testo = Vedi_Sconto(r.sconto);
            c.valore = r.sconto;
            c.destra = true;
            break;
        case Campo_Catalogo::InOrdine:
            // Image 1 marks an article already in the order, and image 2 below marks a row whose
            // IMAGE is "T". The value is true whenever an image is set.
            c.immagine = r.vediCodice.trimmed().isEmpty() ? 0 : 1;
            c.valore = c.immagine != 0;
            break;
        case Campo_Catalogo::Flag_Immagine:
            c.immagine = r.image.trimmed() == QLatin1String("T") ? 2 : 0;
            c.valore = c.immagine != 0;
            break;
        case Campo_Catalogo::Vedi_Stato:
            testo(Vedi_Stato(r.stato, testi));
            break;
        case Campo_Catalogo::Vedi_Codice:
            testo(r.vediCodice);
            break;
    }
    return c;
}

// The default layout, one column per entry in display order. Each entry is tab-separated: a field
// name from kNomiCampi, a width, then two items that Colonne_Da_Lista reads.
Colonne Colonne_Catalogo() {
    return Colonne_Da_Lista({
        QStringLiteral("CODICE\t15\tcampo011\tF"),
        QStringLiteral("DESCRIZIONE\t50\tcampo012\tF"),
        QStringLiteral("PREZZO_LIST\t10\tcampo057\tF"),
        QStringLiteral("Vedi_Sconto\t10\tcampo058\tF"),
        QStringLiteral("DATA_LIST\t18\tcampo059\tF"),
        QStringLiteral("UM\t3\tUM\tF"),
        QStringLiteral("InOrdine\t10\tcampo060\tF"),
        QStringLiteral("GRUPPONE\t6\tcampo031\tF"),
        QStringLiteral("GR\t6\tcampo013\tF"),
        QStringLiteral("SG\t6\tcampo014\tF"),
        QStringLiteral("Flag_Immagine\t10\tcampo061\tF"),
        QStringLiteral("BARCODE\t30\tcampo062\tF"),
        QStringLiteral("Vedi_Stato\t15\tcampo088\tF"),
    });
}

}  // namespace velmora
