/*
 * Implements the quick order's preview as a Qt table model over the vector m_righe, one row per
 * line read. Lines come in through Accoda, get their marks from the Rapido object in Segna_Stati,
 * and leave through Rimuovi or Svuota; each of these emits Cambiato so the counts from Conta can
 * follow. An edit in setData rewrites the line's typed text, has Rapido look it up again with
 * Risolvi_Ora, then marks every line again, since whether a line is repeated depends on all the
 * others. Texts are built from the session's language texts and the signed-in customer's display
 * formats, while Ruolo_Valore gives the raw values.
 */
#include "orders/Modello_Rapido.h"

#include <algorithm>

#include <QCoreApplication>
#include <QLocale>

#include "session/Formati.h"

namespace velmora {

namespace {

// The int is a column index; data and headerData check it against kColonne before converting it
// here.
Colonna_Rapida Colonna(int c) {
    return static_cast<Colonna_Rapida>(c);
}

// A quantity as the quantity box reads it back: the decimal comma, no thousands separators.
QString Numero_Modificabile(double valore) {
    QLocale italiano(QLocale::Italian);
    italiano.setNumberOptions(QLocale::OmitGroupSeparator);
    return italiano.toString(valore, 'g', 15);
}

}  // namespace

Modello_Rapido::Modello_Rapido(Sessione& sessione, Rapido& rapido, QObject* parent)
    : QAbstractTableModel(parent), m_sessione(sessione), m_rapido(rapido) {}

// A line that cannot be added counts only as discarded; "already in order" and "repeated" count
// only among addable lines. Three lines, one unaddable and one repeated, give 2 addable, 1
// discarded, 1 repeated.
Conteggio_Rapido Modello_Rapido::Conta() const {
    Conteggio_Rapido c;
    for (const Riga_Rapida& r : m_righe) {
        if (!r.Aggiungibile()) {
            ++c.scartate;
            continue;
        }
        ++c.aggiungibili;
        c.inOrdine += r.giaInOrdine ? 1 : 0;
        c.ripetute += r.ripetuto ? 1 : 0;
    }
    return c;
}

void Modello_Rapido::Accoda(std::vector<Riga_Rapida>&& righe) {
    // Returning early on an empty batch avoids announcing an insert whose last row comes before
    // its first.
    if (righe.empty()) {
        return;
    }
    const int prima = rowCount();
    // With 4 rows already present and 3 arriving, the views are told of rows 4 to 6, appended
    // after the existing ones.
    beginInsertRows(QModelIndex(), prima, prima + static_cast<int>(righe.size()) - 1);
    m_righe.insert(m_righe.end(), std::make_move_iterator(righe.begin()),
                   std::make_move_iterator(righe.end()));
    endInsertRows();
    emit Cambiato();
}

void Modello_Rapido::Segna_Stati() {
    // Rapido marks the whole vector at once, so every cell is reported changed in the three roles
    // the marks affect.
    m_rapido.Segna_Stati(m_righe);
    if (!m_righe.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, kColonne - 1),
                         {Qt::DisplayRole, Ruolo_Valore, Ruolo_Stato});
    }
    emit Cambiato();
}

void Modello_Rapido::Rimuovi(QList<int> rows) {
    // The list is taken by value, so sorting and dropping duplicates leave the caller's list
    // alone: {5, 2, 3, 3, 9} becomes {2, 3, 5, 9}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.isEmpty()) {
        return;
    }
    // From the bottom, one run of neighbouring rows at a time.
    qsizetype fine = rows.size() - 1;
    while (fine >= 0) {
        qsizetype inizio = fine;
        // Extends the run downward while the indices are consecutive: from the example, 9 is
        // removed alone, then 5, then 2 and 3 together, so no removal shifts a run still to come.
        while (inizio > 0 && rows[inizio - 1] == rows[inizio] - 1) {
            --inizio;
        }
        const int primo = rows[inizio];
        const int ultimo = rows[fine];
        // A run that reaches outside the current rows is skipped whole.
        if (primo >= 0 && ultimo < rowCount()) {
            beginRemoveRows(QModelIndex(), primo, ultimo);
            m_righe.erase(m_righe.begin() + primo, m_righe.begin() + ultimo + 1);
            endRemoveRows();
        }
        fine = inizio - 1;
    }
    // A removed line may end another line's repetition, so the marks are set again; this also
    // emits Cambiato.
    Segna_Stati();
}

void Modello_Rapido::Svuota() {
    if (m_righe.empty()) {
        return;
    }
    // Clearing everything is announced as a reset rather than a removal of every row.
    beginResetModel();
    m_righe.clear();
    endResetModel();
    emit Cambiato();
}

// Row indices in ascending order, in the same sense of addable that Conta uses.
QList<int> Modello_Rapido::Aggiungibili() const {
    QList<int> rows;
    for (size_t i = 0; i < m_righe.size(); ++i) {
        if (m_righe[i].Aggiungibile()) {
            rows << static_cast<int>(i);
        }
    }
    return rows;
}

int Modello_Rapido::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_righe.size());
}

int Modello_Rapido::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColonne;
}

QString Modello_Rapido::Testo_Stato(const Riga_Rapida& r) const {
    const Testi& testi = m_sessione.Testi();
    QString testo = velmora::Testo_Stato(testi, r.stato);
    // A line already in the order may stand twice in the list as well: both are said.
    if (r.stato == Stato_Rapido::Gia_In_Ordine && r.ripetuto) {
        testo += QStringLiteral("; ") + velmora::Testo_Stato(testi, Stato_Rapido::Ripetuto);
    }
    return testo;
}

QString Modello_Rapido::Testo_Quantita(const Riga_Rapida& r) const {
    // A quantity that was read as a number shows in the editable form; otherwise the text as typed
    // is shown, so a bad quantity can still be seen and corrected.
    if (r.quantita) {
        return Numero_Modificabile(*r.quantita);
    }
    return r.linea.quantita;
}

QVariant Modello_Rapido::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColonne) {
        return QVariant();
    }
    const Riga_Rapida& r = m_righe[static_cast<size_t>(index.row())];
    const Colonna_Rapida c = Colonna(index.column());
    // With no article found, every article column shows empty and gives a null value.
    const Articolo_Ordine* a = r.articolo ? &r.articolo->articolo : nullptr;
    const Maschere& maschere = m_sessione.Cliente().Maschere();
    switch (role) {
        case Ruolo_Stato:
            return static_cast<int>(r.stato);
        case Qt::DisplayRole:
            switch (c) {
                case Colonna_Rapida::Linea:
                    return QString::number(r.linea.numero);
                case Colonna_Rapida::Stato:
                    return Testo_Stato(r);
                case Colonna_Rapida::Codice:
                    return r.Codice_Mostrato();
                case Colonna_Rapida::Quantita:
                    return Testo_Quantita(r);
                case Colonna_Rapida::Descrizione:
                    return a ? a->descrizione : QString();
                case Colonna_Rapida::Um:
                    return a ? a->um.toString() : QString();
                case Colonna_Rapida::Prezzo:
                    // The price is the article's net price in the customer's order-price format;
                    // the amount is a null variant when it could not be worked out, and then shows
                    // empty.
                    return a && !a->netto.isNull() ? Format_Number(a->netto.toDouble(), maschere.prezzoOrdine)
                                                   : QString();
                case Colonna_Rapida::Importo:
                    return r.importo.isNull() ? QString()
                                              : Format_Number(r.importo.toDouble(), maschere.importoOrdine);
                case Colonna_Rapida::Nota:
                    return r.linea.nota.toString();
            }
            break;
        // The editable columns hand the editor the text as typed or as the quantity box reads it;
        // the other columns reuse their displayed text.
        case Qt::EditRole:
            switch (c) {
                case Colonna_Rapida::Codice:
                    return r.Codice_Mostrato();
                case Colonna_Rapida::Quantita:
                    return Testo_Quantita(r);
                case Colonna_Rapida::Nota:
                    return r.linea.nota.toString();
                default:
                    return data(index, Qt::DisplayRole);
            }
        case Ruolo_Valore:
            switch (c) {
                case Colonna_Rapida::Linea:
                    return r.linea.numero;
                case Colonna_Rapida::Stato:
                    return static_cast<int>(r.stato);
                case Colonna_Rapida::Codice:
                    return r.Codice_Mostrato();
                case Colonna_Rapida::Quantita:
                    // A quantity that is not a good number gives a null variant, not zero.
                    return r.quantita ? QVariant(*r.quantita) : QVariant();
                case Colonna_Rapida::Descrizione:
                    return a ? QVariant(a->descrizione) : QVariant();
                case Colonna_Rapida::Um:
                    return a ? a->um : QVariant();
                case Colonna_Rapida::Prezzo:
                    return a ? a->netto : QVariant();
                case Colonna_Rapida::Importo:
                    return r.importo;
                case Colonna_Rapida::Nota:
                    return r.linea.nota;
            }
            break;
        case Qt::ToolTipRole:
            if (c == Colonna_Rapida::Linea || c == Colonna_Rapida::Stato) {
                // The state, the line as it was read, and why it cannot be worked out when so.
                // A line of thousands of characters is shown by its start.
                constexpr qsizetype kMassimo = 300;
                // A raw line longer than 300 characters is cut there and ended with an ellipsis,
                // so a line of 450 characters shows 300 plus "…".
                QString suggerimento = Testo_Stato(r) + QLatin1Char('\n') + r.linea.testo.left(kMassimo);
                if (r.linea.testo.size() > kMassimo) {
                    suggerimento += QChar(0x2026);
                }
                // The reason a line could not be worked out goes on its own last line of the
                // tooltip.
                if (!r.erroreCalcolo.isEmpty()) {
                    suggerimento += QLatin1Char('\n') + r.erroreCalcolo;
                }
                return suggerimento;
            }
            if (c == Colonna_Rapida::Codice || c == Colonna_Rapida::Descrizione) {
                // Code and description cells repeat their own text as the tooltip.
                return c == Colonna_Rapida::Codice ? r.Codice_Mostrato() : data(index, Qt::DisplayRole);
            }
            break;
        case Qt::TextAlignmentRole:
            switch (c) {
                case Colonna_Rapida::Linea:
                case Colonna_Rapida::Quantita:
                case Colonna_Rapida::Prezzo:
                case Colonna_Rapida::Importo:
                    // The number columns align to the right.
                    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return QVariant();
}

bool Modello_Rapido::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only edits of the code, quantity and note columns are accepted; every other role or column
    // returns false without touching the line.
    if (role != Qt::EditRole || index.row() >= rowCount() || !(flags(index) & Qt::ItemIsEditable)) {
        return false;
    }
    Riga_Rapida& r = m_righe[static_cast<size_t>(index.row())];
    // Code and quantity are stored trimmed; a note is kept untrimmed unless it is blank, in which
    // case it becomes null.
    const QString testo = Pulisci_Linea(value.toString());
    switch (Colonna(index.column())) {
        case Colonna_Rapida::Codice:
            r.linea.codice = testo.trimmed();
            break;
        case Colonna_Rapida::Quantita:
            r.linea.quantita = testo.trimmed();
            break;
        case Colonna_Rapida::Nota:
            r.linea.nota = testo.trimmed().isEmpty() ? QVariant() : QVariant(testo);
            break;
        default:
            return false;
    }
    r.linea.codiceIntero.clear();
    try {
        m_rapido.Risolvi_Ora(r);
    } catch (const db::DatabaseError& e) {
        // The line stays as typed and cannot be added until it is looked up.
        r.articolo.reset();
        r.trovati = 0;
        r.stato = Stato_Rapido::Codice_Sconosciuto;
        // After a failed lookup the typed text stays stored, the row is still reported changed and
        // setData returns true; the error text goes out through Errore.
        emit Errore(e.text());
    }
    // The whole row is reported, because a new lookup can change the article, price, amount and
    // state columns too.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), kColonne - 1));
    // A changed article may make other lines repeated, or no longer so.
    Segna_Stati();
    return true;
}

Qt::ItemFlags Modello_Rapido::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    // Every valid cell can be selected and never has children; only code, quantity and note are
    // editable, matching what setData accepts.
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    switch (Colonna(index.column())) {
        case Colonna_Rapida::Codice:
        case Colonna_Rapida::Quantita:
        case Colonna_Rapida::Nota:
            f |= Qt::ItemIsEditable;
            break;
        default:
            break;
    }
    return f;
}

QVariant Modello_Rapido::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only horizontal display titles are given here; every other request falls back to the base
    // class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColonne) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    const Testi& t = m_sessione.Testi();
    switch (Colonna(section)) {
        case Colonna_Rapida::Linea:
            // Line and State go through Qt translation; the other titles come from the session's
            // texts by key, with an English fallback, and UM is fixed.
            return QCoreApplication::translate("Modello_Rapido", "Line");
        case Colonna_Rapida::Stato:
            return QCoreApplication::translate("Modello_Rapido", "State");
        case Colonna_Rapida::Codice:
            return t.Testo(QStringLiteral("A11"), QStringLiteral("Code"));
        case Colonna_Rapida::Quantita:
            return t.Testo(QStringLiteral("A25"), QStringLiteral("Quantity"));
        case Colonna_Rapida::Descrizione:
            return t.Testo(QStringLiteral("A12"), QStringLiteral("Description"));
        case Colonna_Rapida::Um:
            return QStringLiteral("UM");
        case Colonna_Rapida::Prezzo:
            return t.Testo(QStringLiteral("A26"), QStringLiteral("Price"));
        case Colonna_Rapida::Importo:
            return t.Testo(QStringLiteral("A27"), QStringLiteral("Amount"));
        case Colonna_Rapida::Nota:
            return t.Testo(QStringLiteral("A54"), QStringLiteral("Line note"));
    }
    return QVariant();
}

}  // namespace velmora
