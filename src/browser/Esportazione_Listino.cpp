/*
 * Writes price-list rows to a CSV or XLSX file. Scrittura_Listino creates a new hidden file beside
 * the target and writes the column titles in its constructor. Each Scrivi adds one row, and
 * Concludi finishes the file and renames it onto the target. Annulla, or the destructor when
 * neither Concludi nor Annulla ran, deletes the file, so the target changes only on success. Each
 * cell is written as text, number, date or mark according to the kind of its catalogue field.
 * Esporta_Listino feeds in LISTINO read in code order through Lettura_Listino, and Esporta_Query
 * feeds in a catalogue query's rows; both report progress every kPasso rows and stop when the
 * callback returns false.
 */
#include "browser/Esportazione_Listino.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <xlsxwriter.h>

#include "widgets/Layout_Griglia.h"

namespace velmora {

namespace {

// How a field is written: text, a number with the unit-price decimals, with 2 decimals, a
// discount percentage (shown only above 0), a measure as it is, a date, or a mark for an image.
enum class Tipo_Cella { Testo, Prezzo, Percentuale, Sconto_Mostrato, Misura, Data, Segno };

// Any field not listed here is written as text.
Tipo_Cella Tipo_Di(Campo_Catalogo campo) {
    switch (campo) {
        case Campo_Catalogo::Prezzo:
        case Campo_Catalogo::Netto:
        case Campo_Catalogo::Prezzo_List:
            return Tipo_Cella::Prezzo;
        case Campo_Catalogo::Sc1:
        case Campo_Catalogo::Sc2:
        case Campo_Catalogo::Sconto:
            return Tipo_Cella::Percentuale;
        case Campo_Catalogo::Vedi_Sconto:
            return Tipo_Cella::Sconto_Mostrato;
        case Campo_Catalogo::Metri_1:
        case Campo_Catalogo::Metri_2:
        case Campo_Catalogo::Metri_3:
        case Campo_Catalogo::Peso:
        case Campo_Catalogo::Qta_Conf:
            return Tipo_Cella::Misura;
        case Campo_Catalogo::Data_List:
            return Tipo_Cella::Data;
        case Campo_Catalogo::InOrdine:
        case Campo_Catalogo::Flag_Immagine:
            return Tipo_Cella::Segno;
        default:
            return Tipo_Cella::Testo;
    }
}

// The number a numeric cell holds; none for an empty cell.
std::optional<double> Numero_Di(const Cella& cella, Tipo_Cella tipo) {
    // A null or invalid value gives no number, so the cell is left blank rather than written as 0.
    if (cella.valore.isNull() || !cella.valore.isValid()) {
        return std::nullopt;
    }
    const double valore = cella.valore.toDouble();
    // The negated test also drops NaN: a shown discount of 0, a negative one or NaN leaves the
    // cell blank.
    if (tipo == Tipo_Cella::Sconto_Mostrato && !(valore > 0)) {
        return std::nullopt;
    }
    return valore;
}

// The mark of an image column: "!" for an article in the order, a tick for one with a picture.
QString Segno_Di(const Cella& cella) {
    // Any other value of immagine gives no mark.
    if (cella.immagine == 1) {
        return QStringLiteral("!");
    }
    if (cella.immagine == 2) {
        return QStringLiteral("\u2713");
    }
    return QString();
}

// A number format with `decimali` decimals and thousands grouping, in the spreadsheet's own
// notation (shown with the reader's separators).
QByteArray Formato_Numero(int decimali, const char* coda = "") {
    // E.g. 3 decimals give "#,##0.000"; the shown-discount format adds the quoted text " %",
    // giving `#,##0.00" %"`.
    QByteArray f("#,##0");
    if (decimali > 0) {
        f += '.' + QByteArray(decimali, '0');
    }
    return f + coda;
}

QString Testo_Numero(double valore, int decimali, QChar decimale) {
    // A negative decimali (measures) gives up to 15 significant digits instead of a fixed count.
    // E.g. 12.5 with 2 decimals and ',' gives "12,50"; there is no thousands grouping here.
    QString t = decimali >= 0 ? QString::number(valore, 'f', decimali) : QString::number(valore, 'g', 15);
    if (decimale != u'.') {
        t.replace(u'.', decimale);
    }
    return t;
}

// Every quote is doubled inside the quotes, e.g. 2" pipe becomes "2"" pipe".
QByteArray Virgolette(const QString& testo) {
    QByteArray b = testo.toUtf8();
    b.replace('"', "\"\"");
    return '"' + b + '"';
}

}  // namespace

// Only a name ending in ".csv" (any case) gives CSV; every other name, including one with no
// extension, gives XLSX.
Formato_Esportazione Formato_Da_Nome(const QString& percorso) {
    return percorso.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) ? Formato_Esportazione::Csv
                                                                         : Formato_Esportazione::Xlsx;
}

// Only language 2 changes the separator, the decimal mark and the date format; every other
// language keeps the struct's defaults.
Convenzioni_Foglio Convenzioni_Foglio::Di_Lingua(int lingua) {
    Convenzioni_Foglio c;
    if (lingua == 2) {
        c.separatore = u',';
        c.decimale = u'.';
        c.formatoData = QStringLiteral("yyyy-MM-dd");
    }
    return c;
}

// Grid columns whose field name is not a catalogue field are skipped, and an empty shown title
// falls back to the field name. A net-price column is added when the grid lacks one, and a last
// Quantity column with no field is always added, which the writers leave empty.
std::vector<Colonna_Esportata> Colonne_Esportazione(const Colonne& griglia, const Testi& testi) {
    std::vector<Colonna_Esportata> colonne;
    bool netto = false;
    for (const Colonna& c : griglia) {
        const std::optional<Campo_Catalogo> campo = Campo_Da_Nome(c.campo);
        if (!campo) {
            continue;
        }
        netto = netto || *campo == Campo_Catalogo::Netto;
        QString titolo = Titolo_Mostrato(c.titolo);
        colonne.push_back({campo, titolo.isEmpty() ? c.campo : titolo, c.larghezza});
    }
    if (!netto) {
        colonne.push_back({Campo_Catalogo::Netto, QCoreApplication::translate("Esportazione_Listino", "Net price"), 12});
    }
    colonne.push_back({std::nullopt, testi.Testo(QStringLiteral("A30"), QStringLiteral("Quantity")), 10});
    return colonne;
}

Colonne Colonne_Griglia_Salvate(const QString& fileLayout, const Testi& testi, Boxes& boxes) {
    const Colonne proprie = Colonne_Da_Lista(Titoli_Griglia(Lista_Da_Colonne(Colonne_Catalogo()), testi));
    return Carica_Layout(fileLayout, kSezioneCatalogo, proprie, Campi_Catalogo(), boxes);
}

// The workbook while it is written.
struct Scrittura_Listino::Xlsx {
    lxw_workbook* libro = nullptr;
    lxw_worksheet* foglio = nullptr;
    lxw_format* titolo = nullptr;
    lxw_format* prezzo = nullptr;
    lxw_format* percentuale = nullptr;
    lxw_format* scontoMostrato = nullptr;
    lxw_format* data = nullptr;
};

Scrittura_Listino::Scrittura_Listino(Formato_Esportazione formato, const QString& percorso,
                                     std::vector<Colonna_Esportata> colonne, int decimaliUnitari,
                                     int lingua, const Maschere& maschere, const Testi& testi)
    : m_formato(formato),
      m_percorso(percorso),
      m_colonne(std::move(colonne)),
      m_decimaliUnitari(decimaliUnitari),
      m_convenzioni(Convenzioni_Foglio::Di_Lingua(lingua)),
      m_maschere(maschere),
      m_testi(testi) {
    const QFileInfo info(percorso);
    // A name of our own in the same folder, so that the rename at the end stays in one file
    // system; made new (never an existing file), with the permissions any new file gets.
    QString motivo;
    // Up to 100 random names are tried. NewOnly fails on a name that exists, and the loop then
    // draws another; a failure for any other reason stops at once with its message. If all 100
    // names exist, `motivo` stays empty. The opened QFile is closed when it goes out of scope,
    // leaving an empty file for the writers to reopen.
    for (int prova = 0; prova < 100 && m_temporaneo.isEmpty(); ++prova) {
        QFile temporaneo(info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.tmp").arg(info.fileName()).arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                   QLatin1Char('0'))));
        if (temporaneo.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            m_temporaneo = temporaneo.fileName();
        } else if (!temporaneo.exists()) {
            motivo = temporaneo.errorString();
            break;
        }
    }
    if (m_temporaneo.isEmpty()) {
        throw Errore_Esportazione(QCoreApplication::translate("Esportazione_Listino", "Cannot write %1: %2").arg(percorso, motivo));
    }
    if (m_formato == Formato_Esportazione::Csv) {
        m_csv = std::fopen(QFile::encodeName(m_temporaneo).constData(), "wb");
        if (!m_csv) {
            // errno is read before Rimuovi_Temporaneo, whose file removal could change it.
            const QString causa = QString::fromLocal8Bit(std::strerror(errno));
            Rimuovi_Temporaneo();
            throw Errore_Esportazione(QCoreApplication::translate("Esportazione_Listino", "Cannot write %1: %2").arg(percorso, causa));
        }
        QByteArray titoli("\xEF\xBB\xBF");
        // The separator is a single byte, so a separator outside Latin-1 cannot be written.
        for (size_t i = 0; i < m_colonne.size(); ++i) {
            if (i > 0) {
                titoli += m_convenzioni.separatore.toLatin1();
            }
            titoli += Virgolette(m_colonne[i].titolo);
        }
        titoli += "\r\n";
        std::fwrite(titoli.constData(), 1, static_cast<size_t>(titoli.size()), m_csv);
        return;
    }

    m_xlsx = std::make_unique<Xlsx>();
    lxw_workbook_options opzioni{};
    // In constant-memory mode the library writes each row out when the next one begins, so rows
    // must come in ascending order, as Scrivi_Xlsx writes them.
    opzioni.constant_memory = LXW_TRUE;
    m_xlsx->libro = workbook_new_opt(QFile::encodeName(m_temporaneo).constData(), &opzioni);
    // A constructor that throws runs no destructor, so the new file must be removed here.
    if (!m_xlsx->libro) {
        Rimuovi_Temporaneo();
        throw Errore_Esportazione(QCoreApplication::translate("Esportazione_Listino", "Cannot write %1").arg(percorso));
    }
    // A null name leaves the sheet its default name.
    m_xlsx->foglio = workbook_add_worksheet(m_xlsx->libro, nullptr);
    m_xlsx->titolo = workbook_add_format(m_xlsx->libro);
    format_set_bold(m_xlsx->titolo);
    m_xlsx->prezzo = workbook_add_format(m_xlsx->libro);
    format_set_num_format(m_xlsx->prezzo, Formato_Numero(m_decimaliUnitari).constData());
    m_xlsx->percentuale = workbook_add_format(m_xlsx->libro);
    format_set_num_format(m_xlsx->percentuale, Formato_Numero(2).constData());
    m_xlsx->scontoMostrato = workbook_add_format(m_xlsx->libro);
    format_set_num_format(m_xlsx->scontoMostrato, Formato_Numero(2, "\" %\"").constData());
    m_xlsx->data = workbook_add_format(m_xlsx->libro);
    // XLSX dates use this fixed display format; the language's date format applies only to CSV.
    format_set_num_format(m_xlsx->data, "dd/mm/yyyy");
    // Column widths come before the rows in constant-memory mode.
    for (size_t i = 0; i < m_colonne.size(); ++i) {
        const auto c = static_cast<lxw_col_t>(i);
        worksheet_set_column(m_xlsx->foglio, c, c, std::max(m_colonne[i].larghezza, 4), nullptr);
    }
    // Keeps the title row in view while scrolling.
    worksheet_freeze_panes(m_xlsx->foglio, 1, 0);
    for (size_t i = 0; i < m_colonne.size(); ++i) {
        worksheet_write_string(m_xlsx->foglio, 0, static_cast<lxw_col_t>(i),
                               m_colonne[i].titolo.toUtf8().constData(), m_xlsx->titolo);
    }
}

// This covers a writer dropped after an exception in Scrivi or Concludi before they finished.
Scrittura_Listino::~Scrittura_Listino() {
    if (!m_concluso) {
        Annulla();
    }
}

void Scrittura_Listino::Rimuovi_Temporaneo() {
    if (!m_temporaneo.isEmpty()) {
        QFile::remove(m_temporaneo);
        // Clearing the name makes a second call do nothing.
        m_temporaneo.clear();
    }
}

void Scrittura_Listino::Annulla() {
    if (m_csv) {
        std::fclose(m_csv);
        m_csv = nullptr;
    }
    if (m_xlsx && m_xlsx->libro) {
        // Freeing without workbook_close discards the workbook without writing it.
        lxw_workbook_free(m_xlsx->libro);
        m_xlsx->libro = nullptr;
    }
    Rimuovi_Temporaneo();
    m_concluso = true;
}

void Scrittura_Listino::Scrivi(const Riga_Catalogo& riga) {
    if (m_formato == Formato_Esportazione::Csv) {
        Scrivi_Csv(riga);
    } else {
        Scrivi_Xlsx(riga);
    }
    // Counted only after the row was written; if Scrivi throws, m_righe is unchanged.
    ++m_righe;
}

void Scrittura_Listino::Scrivi_Xlsx(const Riga_Catalogo& riga) {
    // Row 0 holds the titles, so the third row written (m_righe 2) goes to sheet row 3.
    const auto r = static_cast<lxw_row_t>(m_righe + 1);
    lxw_error errore = LXW_NO_ERROR;
    // Stops at the first failed write. Columns with no field, such as Quantity, are skipped.
    for (size_t i = 0; i < m_colonne.size() && errore == LXW_NO_ERROR; ++i) {
        if (!m_colonne[i].campo) {
            continue;
        }
        const auto c = static_cast<lxw_col_t>(i);
        const Tipo_Cella tipo = Tipo_Di(*m_colonne[i].campo);
        const Cella cella = Cella_Catalogo(riga, *m_colonne[i].campo, m_maschere, m_testi);
        switch (tipo) {
            case Tipo_Cella::Prezzo:
            case Tipo_Cella::Percentuale:
            case Tipo_Cella::Sconto_Mostrato:
            case Tipo_Cella::Misura: {
                if (const std::optional<double> numero = Numero_Di(cella, tipo)) {
                    // Measures get no format, so the reader shows them as they are.
                    lxw_format* formato = tipo == Tipo_Cella::Prezzo        ? m_xlsx->prezzo
                                          : tipo == Tipo_Cella::Percentuale ? m_xlsx->percentuale
                                          : tipo == Tipo_Cella::Misura      ? nullptr
                                                                            : m_xlsx->scontoMostrato;
                    errore = worksheet_write_number(m_xlsx->foglio, r, c, *numero, formato);
                }
                break;
            }
            case Tipo_Cella::Data:
                if (cella.valore.isValid() && !cella.valore.isNull()) {
                    const QDate d = cella.valore.toDate();
                    // Written as a date at midnight.
                    lxw_datetime data{d.year(), d.month(), d.day(), 0, 0, 0};
                    errore = worksheet_write_datetime(m_xlsx->foglio, r, c, &data, m_xlsx->data);
                }
                break;
            case Tipo_Cella::Segno:
            case Tipo_Cella::Testo: {
                const QString testo = tipo == Tipo_Cella::Segno ? Segno_Di(cella) : cella.testo;
                // An empty text or mark leaves the cell empty.
                if (!testo.isEmpty()) {
                    errore = worksheet_write_string(m_xlsx->foglio, r, c, testo.toUtf8().constData(), nullptr);
                }
                break;
            }
        }
    }
    // The writer stays unconcluded, so the destructor later removes the file.
    if (errore != LXW_NO_ERROR) {
        throw Errore_Esportazione(
            QCoreApplication::translate("Esportazione_Listino", "Cannot write %1: %2").arg(m_percorso, QString::fromUtf8(lxw_strerror(errore))));
    }
}

void Scrittura_Listino::Scrivi_Csv(const Riga_Catalogo& riga) {
    m_buffer.clear();
    const char separatore = m_convenzioni.separatore.toLatin1();
    for (size_t i = 0; i < m_colonne.size(); ++i) {
        if (i > 0) {
            m_buffer += separatore;
        }
        // The separator is added before this skip, so a column with no field still yields an empty
        // field; a Quantity column at the end leaves the line ending in a separator.
        if (!m_colonne[i].campo) {
            continue;
        }
        const Tipo_Cella tipo = Tipo_Di(*m_colonne[i].campo);
        const Cella cella = Cella_Catalogo(riga, *m_colonne[i].campo, m_maschere, m_testi);
        switch (tipo) {
            case Tipo_Cella::Prezzo:
            case Tipo_Cella::Percentuale:
            case Tipo_Cella::Sconto_Mostrato:
            case Tipo_Cella::Misura:
                if (const std::optional<double> numero = Numero_Di(cella, tipo)) {
                    // Prices use the unit-price decimals, measures up to 15 significant digits,
                    // and percentages and shown discounts 2 decimals.
                    const int decimali = tipo == Tipo_Cella::Prezzo ? m_decimaliUnitari
                                         : tipo == Tipo_Cella::Misura ? -1
                                                                      : 2;
                    m_buffer += Testo_Numero(*numero, decimali, m_convenzioni.decimale).toLatin1();
                }
                break;
            case Tipo_Cella::Data:
                if (cella.valore.isValid() && !cella.valore.isNull()) {
                    m_buffer += cella.valore.toDate().toString(m_convenzioni.formatoData).toLatin1();
                }
                break;
            case Tipo_Cella::Segno:
            case Tipo_Cella::Testo: {
                const QString testo = tipo == Tipo_Cella::Segno ? Segno_Di(cella) : cella.testo;
                // Texts and marks are always quoted, even when empty (""), while numbers and dates
                // are not.
                m_buffer += Virgolette(testo);
                break;
            }
        }
    }
    m_buffer += "\r\n";
    // A short write throws with errno's message.
    if (std::fwrite(m_buffer.constData(), 1, static_cast<size_t>(m_buffer.size()), m_csv) !=
        static_cast<size_t>(m_buffer.size())) {
        throw Errore_Esportazione(
            QCoreApplication::translate("Esportazione_Listino", "Cannot write %1: %2").arg(m_percorso, QString::fromLocal8Bit(std::strerror(errno))));
    }
}

void Scrittura_Listino::Concludi() {
    QString motivo;
    if (m_csv) {
        // A failed flush is reported before a failed close; the file pointer is dropped either
        // way.
        const bool scritto = std::fflush(m_csv) == 0;
        motivo = scritto ? QString() : QString::fromLocal8Bit(std::strerror(errno));
        if (std::fclose(m_csv) != 0 && motivo.isEmpty()) {
            motivo = QString::fromLocal8Bit(std::strerror(errno));
        }
        m_csv = nullptr;
    } else if (m_xlsx && m_xlsx->libro) {
        const auto ultima = static_cast<lxw_row_t>(m_righe);
        // The filter covers the title row and the m_righe data rows below it, across every column.
        worksheet_autofilter(m_xlsx->foglio, 0, 0, ultima, static_cast<lxw_col_t>(m_colonne.size() - 1));
        // workbook_close writes and frees the workbook even when it fails, so `libro` is dropped
        // in both cases.
        const lxw_error errore = workbook_close(m_xlsx->libro);
        m_xlsx->libro = nullptr;
        if (errore != LXW_NO_ERROR) {
            motivo = QString::fromUtf8(lxw_strerror(errore));
        }
    }
    if (motivo.isEmpty()) {
        std::error_code codice;
        // Renaming within one folder replaces any existing target in a single step.
        std::filesystem::rename(QFile::encodeName(m_temporaneo).toStdString(),
                                QFile::encodeName(m_percorso).toStdString(), codice);
        if (codice) {
            motivo = QString::fromStdString(codice.message());
        } else {
            // Cleared so that Rimuovi_Temporaneo does not delete the finished file.
            m_temporaneo.clear();
        }
    }
    // Set before any throw so the destructor does not call Annulla again; the file is removed just
    // below.
    m_concluso = true;
    if (!motivo.isEmpty()) {
        Rimuovi_Temporaneo();
        throw Errore_Esportazione(QCoreApplication::translate("Esportazione_Listino", "Cannot write %1: %2").arg(m_percorso, motivo));
    }
}

// Rows come in CODICE order with the columns Leggi_Riga_Catalogo expects. ORDINI is read whole
// here, keyed by article code, for marking articles in the order.
Lettura_Listino::Lettura_Listino(db::Connection& connessione)
    : m_query(connessione, QStringLiteral("SELECT %1 FROM LISTINO ORDER BY CODICE")
                               .arg(Campi_Riga_Catalogo().join(QStringLiteral(", ")))),
      m_conta(connessione, QStringLiteral("SELECT COUNT(*) FROM LISTINO")) {
    db::Statement ordini(connessione, QStringLiteral("SELECT CODICE, PROGR FROM ORDINI"));
    ordini.open();
    while (ordini.next()) {
        m_inOrdine.insert(ordini.value(0).toString(), ordini.value(1).toString());
    }
}

// A table with no count row gives 0. The cursor is closed again so the count can be asked for more
// than once.
qint64 Lettura_Listino::Totale() {
    m_conta.open();
    const qint64 totale = m_conta.next() ? m_conta.value(0).toLongLong() : 0;
    m_conta.closeCursor();
    return totale;
}

// The query opens at the first call. Columns are read in the order selected: the value at index i
// comes from column i.
bool Lettura_Listino::Prossima(Riga_Catalogo& riga) {
    if (!m_aperta) {
        m_query.open();
        m_aperta = true;
        for (int i = 0; i < m_query.columnCount(); ++i) {
            m_indici.push_back(i);
        }
    }
    if (!m_query.next()) {
        return false;
    }
    riga = Leggi_Riga_Catalogo(m_query, m_indici);
    riga.vediCodice = m_inOrdine.value(riga.codice);
    return true;
}

namespace {

// Rows between two reports of progress.
constexpr qint64 kPasso = 500;

}  // namespace

// Progress goes first as (0, total), then after every kPasso rows. E.g. 1200 rows report at 500
// and 1000 only. A false answer cancels and returns false. Write errors throw out of here, and the
// writer's destructor then removes its file.
bool Esporta_Listino(db::Connection& connessione, Scrittura_Listino& scrittura,
                     const Avanzamento_Esportazione& avanzamento) {
    Lettura_Listino lettura(connessione);
    const qint64 totale = lettura.Totale();
    if (avanzamento && !avanzamento(0, totale)) {
        scrittura.Annulla();
        return false;
    }
    Riga_Catalogo riga;
    while (lettura.Prossima(riga)) {
        scrittura.Scrivi(riga);
        if (avanzamento && scrittura.Righe() % kPasso == 0 && !avanzamento(scrittura.Righe(), totale)) {
            scrittura.Annulla();
            return false;
        }
    }
    scrittura.Concludi();
    return true;
}

bool Esporta_Query(Query_Catalogo& query, Scrittura_Listino& scrittura,
                   const Avanzamento_Esportazione& avanzamento) {
    // The rows are read to the end first, as the grid would read them, so that the total is known.
    while (query.Carica(static_cast<int>(kPasso)) > 0 || !query.Finita()) {
        if (avanzamento && !avanzamento(0, 0)) {
            scrittura.Annulla();
            return false;
        }
    }
    // The total is the count of rows loaded, which are then written in the grid's order.
    const auto totale = static_cast<qint64>(query.Righe().size());
    if (avanzamento && !avanzamento(0, totale)) {
        scrittura.Annulla();
        return false;
    }
    for (const Riga_Catalogo& riga : query.Righe()) {
        scrittura.Scrivi(riga);
        if (avanzamento && scrittura.Righe() % kPasso == 0 && !avanzamento(scrittura.Righe(), totale)) {
            scrittura.Annulla();
            return false;
        }
    }
    scrittura.Concludi();
    return true;
}

}  // namespace velmora
