/*
 * Serves the catalogue grid from Query_Catalogo, announcing rows to views in batches and keeping
 * the query's in-memory index current. Each opening runs inside a model reset. m_visibili counts
 * the rows the views were told of, which can lag the rows the query holds. m_occupato keeps
 * fetchMore out while a change is being told. A finished build is handed to the query and answers
 * a waiting search, and a query that finds its index stale restarts the timer for a new build.
 */
#include "browser/Modello_Catalogo.h"

#include <QMetaObject>

#include "session/Sessione.h"

namespace velmora {

namespace {

// The field each catalogue order sorts by.
Campo_Catalogo Campo_Ordine(Ordinamento ordine) {
    switch (ordine) {
    case Ordinamento::Codice:
        return Campo_Catalogo::Codice;
    case Ordinamento::Descrizione:
        return Campo_Catalogo::Descrizione;
    case Ordinamento::Gruppone:
        return Campo_Catalogo::Gruppone;
    case Ordinamento::Gr:
        return Campo_Catalogo::Gr;
    case Ordinamento::Prezzo_List:
        return Campo_Catalogo::Prezzo_List;
    case Ordinamento::Netto:
        return Campo_Catalogo::Netto;
    case Ordinamento::Barcode:
        return Campo_Catalogo::Barcode;
    case Ordinamento::Data_List:
        return Campo_Catalogo::Data_List;
    }
    // Any value the switch does not list falls back to the code field.
    return Campo_Catalogo::Codice;
}

}  // namespace

Modello_Catalogo::Modello_Catalogo(Sessione& sessione, QObject* parent)
    : QAbstractTableModel(parent),
      m_sessione(sessione),
      m_query(sessione.Connessione()),
      m_costruzione(sessione.Connessione()) {
    Set_Colonne(Colonne_Catalogo());
    // A finished build replaces the query's index; a failure in the reopen is told, not thrown,
    // since this runs from a signal.
    connect(&m_costruzione, &Costruzione_Indice::Pronto, this,
            [this](std::shared_ptr<const Indice_Catalogo> indice) {
                m_query.Usa_Indice(std::move(indice));
                if (m_query.In_Attesa_Indice()) {
                    // The search that waited for the index answers now.
                    try {
                        Riapri(m_query.Parametro());
                    } catch (const db::DatabaseError& e) {
                        Segnala_Errore(e.text());
                    }
                }
            });
    // Single-shot and restarted at each report of a stale index, so a run of table changes leads
    // to one build, 300 ms after the last report.
    m_ricostruzione.setSingleShot(true);
    m_ricostruzione.setInterval(300);
    connect(&m_ricostruzione, &QTimer::timeout, &m_costruzione, &Costruzione_Indice::Avvia);
    m_query.indiceSuperato = [this] { m_ricostruzione.start(); };
}

void Modello_Catalogo::Prepara_Indice() {
    // A rebuild waiting on the timer is dropped so the build is not started a second time.
    m_ricostruzione.stop();
    m_costruzione.Avvia();
}

const Riga_Catalogo* Modello_Catalogo::Riga(int row) const {
    const auto& righe = m_query.Righe();
    // Bounded by m_visibili rather than by the rows held, so rows fetched but not yet announced
    // stay out of view.
    return row >= 0 && row < m_visibili ? &righe[static_cast<size_t>(row)] : nullptr;
}

void Modello_Catalogo::Set_Colonne(const velmora::Colonne& colonne) {
    // m_campi stays parallel to m_colonne; a name Campo_Da_Nome does not resolve leaves an empty
    // field, and data gives nothing for that column.
    beginResetModel();
    m_occupato = true;
    m_colonne = colonne;
    m_campi.clear();
    for (const Colonna& colonna : colonne) {
        m_campi.push_back(Campo_Da_Nome(colonna.campo));
    }
    endResetModel();
    m_occupato = false;
}

int Modello_Catalogo::Colonna_Di(const QString& campo) const {
    for (int i = 0; i < m_colonne.size(); ++i) {
        // The first match wins, ignoring case.
        if (m_colonne[i].campo.compare(campo, Qt::CaseInsensitive) == 0) {
            return i;
        }
    }
    return -1;
}

int Modello_Catalogo::Colonna_Ordinata() const {
    const Campo_Catalogo ordinato = Campo_Ordine(m_query.Ordine());
    for (size_t i = 0; i < m_campi.size(); ++i) {
        if (m_campi[i] == ordinato) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Modello_Catalogo::Seleziona_Ordine(Ordinamento ordine) {
    const Ordine_Catalogo_Def& def = Ordine_Catalogo_Info(ordine);
    // Stored before opening, so the flag already matches the new order when Riaperto is emitted.
    m_ricercaParziale = def.ricercaParziale;
    Apri_In_Un_Reset(true, def.ordine, def.valoreIniziale);
}

void Modello_Catalogo::Riapri(const QString& parametro) {
    Apri_In_Un_Reset(false, m_query.Ordine(), parametro);
}

void Modello_Catalogo::Apri_In_Un_Reset(bool nuovoOrdine, Ordinamento ordine, const QString& parametro) {
    beginResetModel();
    m_occupato = true;
    // Each opening may tell one error again.
    m_erroreDetto = false;
    try {
        if (nuovoOrdine) {
            m_query.Imposta_Ordine(ordine);
        }
        m_query.Apri(parametro);
        m_query.Carica(kPrimoLotto);
    } catch (...) {
        m_query.Chiudi();
        m_visibili = 0;
        endResetModel();
        m_occupato = false;
        throw;
    }
    m_visibili = static_cast<int>(m_query.Righe().size());
    endResetModel();
    m_occupato = false;
    emit Riaperto();
}

void Modello_Catalogo::Chiudi() {
    beginResetModel();
    m_occupato = true;
    m_query.Chiudi();
    m_visibili = 0;
    endResetModel();
    m_occupato = false;
}

void Modello_Catalogo::Rilascia() {
    // The pending rebuild and any running build stop, and the index is let go, before the
    // statements are released.
    m_ricostruzione.stop();
    m_costruzione.Ferma();
    m_query.Usa_Indice(nullptr);
    beginResetModel();
    m_occupato = true;
    m_query.Rilascia();
    m_visibili = 0;
    endResetModel();
    m_occupato = false;
}

void Modello_Catalogo::Riapplica_Filtro() {
    beginResetModel();
    m_occupato = true;
    // The rows fetched so far may all fail the filter: fetch until a screen is there.
    QString errore;
    // A database error is kept and told only after the reset has ended.
    try {
        m_query.Riapplica();
        if (m_query.Righe().size() < static_cast<size_t>(kPrimoLotto)) {
            // For example, with 12 rows passing the filter, 38 more are asked for to reach 50.
            m_query.Carica(kPrimoLotto - static_cast<int>(m_query.Righe().size()));
        }
    } catch (const db::DatabaseError& e) {
        errore = e.text();
    }
    m_visibili = static_cast<int>(m_query.Righe().size());
    endResetModel();
    m_occupato = false;
    if (!errore.isEmpty()) {
        Segnala_Errore(errore);
    }
    emit Riaperto();
}

void Modello_Catalogo::Aggiorna_In_Ordine(const QString& codice, int progr) {
    try {
        m_query.Aggiorna_In_Ordine(codice, progr);
    } catch (const db::DatabaseError&) {
        // The mark is a help: a failure to refresh it is passed over.
        return;
    }
    // Only the rows of that article change (every row when the order was read again).
    const int prima = Colonna_Di(QStringLiteral("InOrdine")) < 0 ? 0 : Colonna_Di(QStringLiteral("InOrdine"));
    const int ultima = Colonna_Di(QStringLiteral("InOrdine")) < 0 ? columnCount() - 1 : prima;
    const auto& righe = m_query.Righe();
    for (int row = 0; row < m_visibili; ++row) {
        // An empty code means the order was read again, so every announced row is reported.
        if (codice.isEmpty() || righe[static_cast<size_t>(row)].codice == codice) {
            emit dataChanged(index(row, prima), index(row, ultima));
        }
    }
}

void Modello_Catalogo::Segnala_Errore(const QString& testo) const {
    // Only the first error of an opening is told; Apri_In_Un_Reset clears the flag.
    if (m_erroreDetto) {
        return;
    }
    m_erroreDetto = true;
    // Told after the view has finished asking for data: a box opened in the middle of a paint
    // would ask again.
    QMetaObject::invokeMethod(
        const_cast<Modello_Catalogo*>(this), [this, testo] { emit Errore(testo); }, Qt::QueuedConnection);
}

int Modello_Catalogo::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_visibili;
}

int Modello_Catalogo::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_colonne.size());
}

QVariant Modello_Catalogo::data(const QModelIndex& index, int role) const {
    const Riga_Catalogo* r = Riga(index.row());
    if (!r || index.column() < 0 || index.column() >= m_colonne.size()) {
        return QVariant();
    }
    // The code is answered for any column, before the role and field checks.
    if (role == Ruolo_Codice) {
        return r->codice;
    }
    if (role != Qt::DisplayRole && role != Ruolo_Valore && role != Ruolo_Immagine &&
        role != Qt::TextAlignmentRole) {
        return QVariant();
    }
    const std::optional<Campo_Catalogo>& campo = m_campi[static_cast<size_t>(index.column())];
    if (!campo) {
        return QVariant();
    }
    // The cell is built again at every call, from the session's masks and texts.
    Cella cella;
    try {
        cella = Cella_Catalogo(*r, *campo, m_sessione.Cliente().Maschere(), m_sessione.Testi());
    } catch (const db::DatabaseError& e) {
        Segnala_Errore(e.text());
        return QVariant();
    }
    switch (role) {
        case Qt::DisplayRole:
            // A cell with an image shows no text; its image goes out through Ruolo_Immagine.
            return cella.immagine ? QVariant() : QVariant(cella.testo);
        case Ruolo_Valore:
            return cella.valore;
        case Ruolo_Immagine:
            return cella.immagine;
        // Only Qt::TextAlignmentRole reaches here, the other roles having been turned away above.
        default:
            return QVariant(int((cella.destra ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
}

QVariant Modello_Catalogo::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_colonne.size()) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    if (role == Qt::DisplayRole) {
        return Titolo_Mostrato(m_colonne[section].titolo);
    }
    return QVariant();
}

bool Modello_Catalogo::canFetchMore(const QModelIndex& parent) const {
    // False while a reset or insertion is being told, so a view cannot start a fetch in the middle
    // of one.
    return !parent.isValid() && !m_query.Finita() && !m_occupato;
}

void Modello_Catalogo::fetchMore(const QModelIndex& parent) {
    // Views and checkers that ask for more rows while they are being told of a change get them
    // at their next request.
    if (parent.isValid() || m_query.Finita() || m_occupato) {
        return;
    }
    // Fetch first, then announce exactly the rows that arrived.
    const int prima = m_visibili;
    int aggiunte = 0;
    try {
        aggiunte = m_query.Carica(kLotto);
    } catch (const db::DatabaseError& e) {
        // The rows read so far stay; no more are asked for in this opening.
        m_query.Interrompi();
        aggiunte = static_cast<int>(m_query.Righe().size()) - prima;
        Segnala_Errore(e.text());
    }
    // Nothing is announced when no row arrived, which also keeps beginInsertRows from getting an
    // empty range.
    if (aggiunte > 0) {
        m_occupato = true;
        beginInsertRows(QModelIndex(), prima, prima + aggiunte - 1);
        m_visibili += aggiunte;
        endInsertRows();
        m_occupato = false;
    }
}

}  // namespace velmora
