/*
 * Shows the order lines of the ORDINI table as a table model that reads them in batches through
 * one query sorted by customer and line number. Rows that have been read are buffered in m_righe,
 * and only the first m_visibili of them have been announced to views; canFetchMore and fetchMore
 * read and announce the next batch. Edits of quantity or note, and deletions, go to the Ordine
 * first, and the buffer changes only when that succeeds; failures are reported through the Errore
 * signal. m_occupato marks the time between begin and end notifications, and fetching is refused
 * during it.
 */
#include "orders/Modello_Ordine.h"

#include <cmath>

#include <QLocale>

#include "session/Formati.h"
#include "session/Riporto_Ordini.h"

namespace velmora {

namespace {

// Links the upper-case field name used by the column lists and the saving tables to its
// Campo_Ordine.
struct Nome_Campo {
    const char* nome;
    Campo_Ordine campo;
};

constexpr Nome_Campo kNomiCampi[] = {
    {"CLIENTE", Campo_Ordine::Cliente},
    {"PROGR", Campo_Ordine::Progr},
    {"CODICE", Campo_Ordine::Codice},
    {"DESCRIZIONE", Campo_Ordine::Descrizione},
    {"MEMO", Campo_Ordine::Memo},
    {"UM", Campo_Ordine::Um},
    {"IVA", Campo_Ordine::Iva},
    {"PREZZO", Campo_Ordine::Prezzo},
    {"SC1", Campo_Ordine::Sc1},
    {"SC2", Campo_Ordine::Sc2},
    {"QTA", Campo_Ordine::Qta},
    {"IMPORTO", Campo_Ordine::Importo},
    {"NOTE_RIGA", Campo_Ordine::Note_Riga},
    {"PESO", Campo_Ordine::Peso},
    {"MC", Campo_Ordine::Mc},
};

// Returns the QVariant fields by reference. Cliente, Progr and Codice are not among them and, like
// any unlisted field, get a static null QVariant, so callers handle those three separately.
const QVariant& Valore(const Riga_Ordine& r, Campo_Ordine campo) {
    static const QVariant kNessuno;
    switch (campo) {
        case Campo_Ordine::Descrizione:
            return r.descrizione;
        case Campo_Ordine::Memo:
            return r.memo;
        case Campo_Ordine::Um:
            return r.um;
        case Campo_Ordine::Iva:
            return r.iva;
        case Campo_Ordine::Prezzo:
            return r.prezzo;
        case Campo_Ordine::Sc1:
            return r.sc1;
        case Campo_Ordine::Sc2:
            return r.sc2;
        case Campo_Ordine::Qta:
            return r.qta;
        case Campo_Ordine::Importo:
            return r.importo;
        case Campo_Ordine::Note_Riga:
            return r.noteRiga;
        case Campo_Ordine::Peso:
            return r.peso;
        case Campo_Ordine::Mc:
            return r.mc;
        default:
            return kNessuno;
    }
}

// Decides the right alignment in data(); the integer keys count as numeric too.
bool Numerico(Campo_Ordine campo) {
    switch (campo) {
        case Campo_Ordine::Cliente:
        case Campo_Ordine::Progr:
        case Campo_Ordine::Prezzo:
        case Campo_Ordine::Sc1:
        case Campo_Ordine::Sc2:
        case Campo_Ordine::Qta:
        case Campo_Ordine::Importo:
        case Campo_Ordine::Peso:
        case Campo_Ordine::Mc:
            return true;
        default:
            return false;
    }
}

// A quantity, a discount: as typed, with the Italian separators.
QString Testo_Numero(double valore) {
    // Uses up to 15 significant digits and no fixed decimals, so 2.5 shows as 2,5 and 3 as 3.
    return QLocale(QLocale::Italian).toString(valore, 'g', 15);
}

// Strict order on the pair (customer, line number), the same as the query's ORDER BY; equal pairs
// do not come before each other.
bool Prima(int clienteA, int progrA, int clienteB, int progrB) {
    return clienteA < clienteB || (clienteA == clienteB && progrA < progrB);
}

}  // namespace

std::optional<Campo_Ordine> Campo_Ordine_Da_Nome(const QString& nome) {
    for (const Nome_Campo& n : kNomiCampi) {
        // The comparison ignores case, so qta and QTA give the same field; an unknown name gives
        // nullopt.
        if (nome.compare(QLatin1String(n.nome), Qt::CaseInsensitive) == 0) {
            return n.campo;
        }
    }
    return std::nullopt;
}

QStringList Campi_Ordine() {
    QStringList nomi;
    for (const Nome_Campo& n : kNomiCampi) {
        nomi << QString::fromLatin1(n.nome);
    }
    return nomi;
}

Colonne Colonne_Ordine() {
    // Each entry holds tab-separated parts that begin with the field name. QTA and NOTE_RIGA, the
    // two fields flags() can make editable, carry F where the others carry T.
    return Colonne_Da_Lista({
        QStringLiteral("PROGR\t4\tPr\tT"),
        QStringLiteral("CODICE\t14\tcampo011\tT"),
        QStringLiteral("DESCRIZIONE\t38\tcampo012\tT"),
        QStringLiteral("UM\t3\tUM\tT"),
        QStringLiteral("QTA\t10\tcampo025\tF"),
        QStringLiteral("PREZZO\t12\tcampo026\tT"),
        QStringLiteral("IMPORTO\t10\tcampo027\tT"),
        QStringLiteral("PESO\t7\tKg\tT"),
        QStringLiteral("MC\t7\tm³\tT"),
        QStringLiteral("NOTE_RIGA\t50\tcampo054\tF"),
    });
}

// For the numeric fields with a saving limit, gives the text of the largest value and of the most
// negative value, in the field's display format; other fields get an empty list.
QStringList Testi_Estremi(Campo_Ordine campo, const Maschere& maschere) {
    QString maschera;
    switch (campo) {
        case Campo_Ordine::Prezzo:
            maschera = maschere.prezzoOrdine;
            break;
        case Campo_Ordine::Importo:
            maschera = maschere.importoOrdine;
            break;
        case Campo_Ordine::Peso:
            maschera = maschere.pesoOrdine;
            break;
        case Campo_Ordine::Mc:
            maschera = maschere.mcOrdine;
            break;
        // The quantity has no mask; its texts are built by Testo_Numero below.
        case Campo_Ordine::Qta:
            break;
        default:
            return {};
    }
    QString nome;
    for (const Nome_Campo& n : kNomiCampi) {
        if (n.campo == campo) {
            nome = QString::fromLatin1(n.nome);
        }
    }
    // The integer digits the order-saving tables give the field; a minus sign takes one of them.
    int cifre = 0;
    for (const dbase::Field& f : Campi_File_Righe()) {
        if (f.name == nome) {
            // Example: a field 10 long with 3 decimals keeps 10 - 4 = 6 integer digits, because
            // the decimal point takes one place; with no decimals the whole length counts.
            cifre = f.length - (f.decimals > 0 ? f.decimals + 1 : 0);
        }
    }
    // With one digit or none the negative limit would have no digit left, so no limits are given;
    // a field not found in the saving tables also lands here, with 0.
    if (cifre <= 1) {
        return {};
    }
    const double limite = std::pow(10.0, cifre);
    // Example with 6 digits: limite is 1000000, so the quantity texts are 999999.999 and
    // -99999.999, written in the Italian format.
    if (campo == Campo_Ordine::Qta) {
        // The quantity box takes less than the limit; here with up to three decimals.
        return {Testo_Numero(limite - 0.001), Testo_Numero(-(limite / 10 - 0.001))};
    }
    // The values just under the limits round up to them in a format with fewer decimals.
    return {Format_Number(limite, maschera), Format_Number(-limite / 10, maschera)};
}

QList<QStringList> Modello_Ordine::Testi_Estremi() const {
    QList<QStringList> testi;
    // Gives one list per column, empty for a column whose field name is not an order field.
    for (const std::optional<Campo_Ordine>& campo : m_campi) {
        testi << (campo ? velmora::Testi_Estremi(*campo, m_sessione.Cliente().Maschere()) : QStringList());
    }
    return testi;
}

Modello_Ordine::Modello_Ordine(Sessione& sessione, Ordine& ordine, QObject* parent)
    : QAbstractTableModel(parent),
      m_sessione(sessione),
      m_ordine(ordine),
      m_query(
          sessione.Connessione(),
          QStringLiteral("SELECT CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, SC1, SC2, QTA, "
                         "IMPORTO, NOTE_RIGA, PESO, MC FROM ORDINI ORDER BY CLIENTE, PROGR")) {
    // The query is opened by Ricarica, not here.
    Set_Colonne(Colonne_Ordine());
}

void Modello_Ordine::Set_Colonne(const velmora::Colonne& colonne) {
    beginResetModel();
    m_occupato = true;
    m_colonne = colonne;
    m_campi.clear();
    for (const Colonna& c : colonne) {
        // m_campi stays parallel to m_colonne, with nullopt for a name that is not an order field;
        // such a column shows no data.
        m_campi.push_back(Campo_Ordine_Da_Nome(c.campo));
    }
    endResetModel();
    m_occupato = false;
}

int Modello_Ordine::Colonna_Di(const QString& campo) const {
    for (int i = 0; i < m_colonne.size(); ++i) {
        // Returns the first column with that field, ignoring case, or -1 when the layout does not
        // show it.
        if (m_colonne[i].campo.compare(campo, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

std::optional<Campo_Ordine> Modello_Ordine::Campo(int colonna) const {
    return colonna >= 0 && colonna < static_cast<int>(m_campi.size()) ? m_campi[static_cast<size_t>(colonna)]
                                                                      : std::nullopt;
}

const Riga_Ordine* Modello_Ordine::Riga(int row) const {
    // Rows read but not yet announced count as absent.
    return row >= 0 && row < m_visibili ? &m_righe[static_cast<size_t>(row)] : nullptr;
}

Confronto_Listino Modello_Ordine::Confronto(int row) const {
    const Riga_Ordine* r = Riga(row);
    if (!r) {
        return {};
    }
    // Article data are cached per code until the next Ricarica or Rilascia, because data() asks
    // for the comparison for both the sign and the tooltip of each cell. A failed lookup is not
    // cached, so it is tried again next time.
    auto it = m_articoli.find(r->codice);
    if (it == m_articoli.end()) {
        try {
            it = m_articoli.insert(r->codice, m_ordine.Articolo(r->codice));
        } catch (const db::DatabaseError& e) {
            emit Errore(e.text());
            return {};
        }
    }
    return Confronta_Riga(*r, *it);
}

int Modello_Ordine::Riga_Di(int cliente, int progr) const {
    // Searches only the announced rows, one by one; -1 when the line is not among them yet.
    for (size_t i = 0; i < static_cast<size_t>(m_visibili); ++i) {
        if (m_righe[i].cliente == cliente && m_righe[i].progr == progr) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Modello_Ordine::Carica(int quante) {
    int lette = 0;
    // Stops after quante rows or at the end of the query. At the end the cursor is closed, and
    // m_finita keeps later calls away from it. The rows are only buffered here; announcing them is
    // left to the caller.
    while (!m_finita && lette < quante) {
        if (!m_query.next()) {
            m_finita = true;
            m_query.closeCursor();
            break;
        }
        m_righe.push_back(Leggi_Riga(m_query));
        ++lette;
    }
    return lette;
}

void Modello_Ordine::Ricarica() {
    beginResetModel();
    m_occupato = true;
    m_righe.clear();
    m_articoli.clear();
    // Set before opening, so that if open throws, nothing tries to read from the query.
    m_finita = true;
    m_visibili = 0;
    QString fallimento;
    try {
        // Closing the cursor first makes open start again from the first row.
        m_query.closeCursor();
        m_query.open();
        m_finita = false;
        Carica(kPrimoLotto);
    } catch (const db::DatabaseError& e) {
        m_finita = true;
        fallimento = e.text();
    }
    // Rows read before a failure are kept and shown.
    m_visibili = static_cast<int>(m_righe.size());
    endResetModel();
    m_occupato = false;
    // The error is sent after endResetModel, so a slot that shows a box sees a consistent model.
    if (!fallimento.isEmpty()) {
        emit Errore(fallimento);
    }
}

int Modello_Ordine::Carica_Fino_A(int cliente, int progr) {
    int row = Riga_Di(cliente, progr);
    // Loads one batch after another until the line appears or the query is done; fetchMore
    // announces each batch. Returns -1 when the line never comes.
    while (row < 0 && canFetchMore(QModelIndex())) {
        fetchMore(QModelIndex());
        row = Riga_Di(cliente, progr);
    }
    return row;
}

void Modello_Ordine::Aggiunta(const Riga_Ordine& nuova) {
    const int cliente = nuova.cliente;
    const int progr = nuova.progr;
    // A line that is already shown is not added twice.
    if (Riga_Di(cliente, progr) >= 0) {
        return;
    }
    // Where the line belongs among the rows fetched; beyond them it comes with a later batch.
    size_t at = 0;
    const size_t visibili = static_cast<size_t>(m_visibili);
    // Example: with visible keys (1,1), (1,3) and (2,1), a new (1,2) stops at index 1 and goes
    // between (1,1) and (1,3).
    while (at < visibili && Prima(m_righe[at].cliente, m_righe[at].progr, cliente, progr)) {
        ++at;
    }
    // A line can be appended at the end only once every row has been read and announced; otherwise
    // it could come before rows still to be fetched and break the sort order.
    if (at == visibili && (!m_finita || m_righe.size() > visibili)) {
        return;
    }
    m_occupato = true;
    beginInsertRows(QModelIndex(), static_cast<int>(at), static_cast<int>(at));
    m_righe.insert(m_righe.begin() + static_cast<std::ptrdiff_t>(at), nuova);
    ++m_visibili;
    endInsertRows();
    m_occupato = false;
}

void Modello_Ordine::Elimina(int row) {
    const Riga_Ordine* r = Riga(row);
    if (!r) {
        return;
    }
    try {
        // The table is changed first; if that fails, the row stays in the model and only the error
        // is sent.
        m_ordine.Elimina_Riga(r->cliente, r->progr);
    } catch (const db::DatabaseError& e) {
        emit Errore(e.text());
        return;
    }
    m_occupato = true;
    beginRemoveRows(QModelIndex(), row, row);
    m_righe.erase(m_righe.begin() + row);
    --m_visibili;
    endRemoveRows();
    m_occupato = false;
    emit Ordine_Cambiato();
}

void Modello_Ordine::Rilascia() {
    beginResetModel();
    m_occupato = true;
    m_righe.clear();
    m_articoli.clear();
    m_visibili = 0;
    m_finita = true;
    // m_finita, set above, keeps canFetchMore false until Ricarica opens the query again.
    m_query.release();
    endResetModel();
    m_occupato = false;
}

int Modello_Ordine::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_visibili;
}

int Modello_Ordine::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_colonne.size());
}

QString Modello_Ordine::Testo(const Riga_Ordine& r, Campo_Ordine campo) const {
    const Maschere& maschere = m_sessione.Cliente().Maschere();
    const auto numero = [](const QVariant& v, const QString& mask) {
        // A null value shows as an empty cell, not as 0.
        return v.isNull() ? QString() : Format_Number(v.toDouble(), mask);
    };
    switch (campo) {
        case Campo_Ordine::Cliente:
            return QString::number(r.cliente);
        case Campo_Ordine::Progr:
            return QString::number(r.progr);
        case Campo_Ordine::Codice:
            return r.codice;
        case Campo_Ordine::Prezzo:
            return numero(r.prezzo, maschere.prezzoOrdine);
        case Campo_Ordine::Importo:
            return numero(r.importo, maschere.importoOrdine);
        case Campo_Ordine::Peso:
            return numero(r.peso, maschere.pesoOrdine);
        case Campo_Ordine::Mc:
            return numero(r.mc, maschere.mcOrdine);
        case Campo_Ordine::Qta:
        case Campo_Ordine::Sc1:
        case Campo_Ordine::Sc2: {
            const QVariant& v = Valore(r, campo);
            return v.isNull() ? QString() : Testo_Numero(v.toDouble());
        }
        default:
            // Descrizione, Memo, Um, Iva and Note_Riga show their stored value as text.
            return Valore(r, campo).toString();
    }
}

QVariant Modello_Ordine::data(const QModelIndex& index, int role) const {
    const Riga_Ordine* r = Riga(index.row());
    const std::optional<Campo_Ordine> c = Campo(index.column());
    if (!r || !c) {
        return QVariant();
    }
    switch (role) {
        case Qt::DisplayRole:
        case Qt::EditRole:
            return Testo(*r, *c);
        case Ruolo_Valore:
            return *c == Campo_Ordine::Cliente  ? QVariant(r->cliente)
                   : *c == Campo_Ordine::Progr  ? QVariant(r->progr)
                   : *c == Campo_Ordine::Codice ? QVariant(r->codice)
                                                : Valore(*r, *c);
        case Qt::TextAlignmentRole:
            return int((Numerico(*c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
        case Ruolo_Segno:
            return static_cast<int>(Confronto(index.row()).segno);
        case Qt::ToolTipRole: {
            const QString segno = Testo_Segno(m_sessione.Testi(), Confronto(index.row()),
                                              m_sessione.Cliente().Maschere().prezzoOrdine);
            return segno.isEmpty() ? QVariant() : QVariant(segno);
        }
        default:
            return QVariant();
    }
}

Qt::ItemFlags Modello_Ordine::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    const std::optional<Campo_Ordine> c = Campo(index.column());
    // Only the quantity and the line note can be edited, and only when their column is not marked
    // read-only.
    const bool modificabile = c && (*c == Campo_Ordine::Qta || *c == Campo_Ordine::Note_Riga) &&
                              !m_colonne[index.column()].solaLettura;
    return modificabile ? f | Qt::ItemIsEditable : f;
}

bool Modello_Ordine::setData(const QModelIndex& index, const QVariant& value, int role) {
    const Riga_Ordine* r = Riga(index.row());
    const std::optional<Campo_Ordine> c = Campo(index.column());
    // Refuses anything other than an edit of an editable cell in an announced row.
    if (role != Qt::EditRole || !r || !c || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    Riga_Ordine nuova = *r;
    if (*c == Campo_Ordine::Qta) {
        // An unreadable quantity emits Quantita_Non_Valida, and the cell keeps its value.
        const std::optional<double> quantita = Leggi_Quantita(value.toString());
        if (!quantita) {
            emit Quantita_Non_Valida();
            return false;
        }
        nuova.qta = *quantita;
    } else {
        const QString nota = value.toString();
        // A note that has been emptied is stored as null.
        nuova.noteRiga = nota.isEmpty() ? QVariant() : QVariant(nota);
    }
    try {
        m_ordine.Memorizza_Riga(nuova);
    } catch (const Riga_Non_Riportabile&) {
        emit Quantita_Non_Valida();
        return false;
    } catch (const std::exception& e) {
        emit Errore(Testo_Errore(e));
        return false;
    }
    // The buffered row is replaced only after the Ordine has stored the line, and the whole row is
    // repainted.
    m_righe[static_cast<size_t>(index.row())] = nuova;
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    emit Ordine_Cambiato();
    return true;
}

QVariant Modello_Ordine::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < m_colonne.size()) {
        return Titolo_Mostrato(m_colonne[section].titolo);
    }
    return QAbstractTableModel::headerData(section, orientation, role);
}

bool Modello_Ordine::canFetchMore(const QModelIndex& parent) const {
    // Views and checkers that ask for more rows while they are being told of a change get them
    // at their next request.
    return !parent.isValid() && !m_occupato && (!m_finita || m_visibili < static_cast<int>(m_righe.size()));
}

void Modello_Ordine::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent)) {
        return;
    }
    // Fetch first, then announce exactly the rows that arrived.
    try {
        Carica(kLotto);
    } catch (const db::DatabaseError& e) {
        // A read error ends fetching for good; rows read before it are still announced below.
        m_finita = true;
        emit Errore(e.text());
    }
    const int dopo = static_cast<int>(m_righe.size());
    if (dopo > m_visibili) {
        m_occupato = true;
        // Announces the rows from the first unannounced one to the last one buffered: with 50
        // shown and 20 more read, that is rows 50 to 69.
        beginInsertRows(QModelIndex(), m_visibili, dopo - 1);
        m_visibili = dopo;
        endInsertRows();
        m_occupato = false;
    }
}

}  // namespace velmora
