/*
 * Keeps the signed-in customer's order in the local database, with its lines in ORDINI and its
 * header in T_ORDINI, through statements the constructor prepares once on the session's
 * connection. A line is built by Componi_Riga, worked out by Calcola_Riga (amount, weight, volume,
 * then a check that every number fits the carry-over tables) and written by Scrivi through the
 * insert or the update statement. Single changes end with commitRetaining; a batch add and the
 * deletion of the order each run inside one DurableStep. Lines are compared with LISTINO to mark
 * those whose article has left the price list or now reads otherwise. The single-row lookups close
 * their cursor after reading, so the next call can bind new parameters.
 */
#include "orders/Ordine.h"

#include <cmath>

#include <QCoreApplication>
#include <QRegularExpression>

#include "catalogue/Generale.h"
#include "platform/files/Dbase.h"
#include "platform/db/DurableStep.h"
#include "session/Formati.h"
#include "session/Riporto_Ordini.h"

namespace velmora {

namespace {

// The rounding mode handed to generale::Arrotonda for weight and volume.
const QString kM = QStringLiteral("M");

// Null reads as 0, so a line with no quantity gets weight and volume 0. The value passes through
// double, so the long double carries no more digits than the stored field.
long double Numero(const QVariant& value) {
    return value.isNull() ? 0.0L : static_cast<long double>(value.toDouble());
}

QVariant Doppio(long double valore) {
    return QVariant(static_cast<double>(valore));
}

}  // namespace

// This order must match Leggi_Riga's positions 0 to 14 and the VALUES list of the insert built
// from it.
const QString kColonneRigheOrdine = QStringLiteral(
    "CLIENTE, PROGR, CODICE, DESCRIZIONE, MEMO, UM, IVA, PREZZO, SC1, SC2, QTA, IMPORTO, NOTE_RIGA, PESO, "
    "MC");

namespace {
const QString& kColonne = kColonneRigheOrdine;
}  // namespace

std::optional<double> Leggi_Quantita(const QString& testo) {
    static const QRegularExpression kForma(QStringLiteral("^\\s*([+-]?)(\\d*)(?:,(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = kForma.match(testo);
    // Both digit groups empty means the text is only a sign, a comma or blanks (",", "-", ""),
    // which is not a number.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty())) {
        return std::nullopt;
    }
    bool ok = false;
    // A missing group is filled with "0" so the point always has digits on both sides.
    const QString cifre = m.captured(1) + (m.captured(2).isEmpty() ? QStringLiteral("0") : m.captured(2)) +
                          QLatin1Char('.') + (m.captured(3).isEmpty() ? QStringLiteral("0") : m.captured(3));
    const double valore = cifre.toDouble(&ok);
    // The order files write quantities with at most eight digits before the decimal point.
    if (!ok || !std::isfinite(valore) || std::fabs(valore) >= 1e8) {
        return std::nullopt;
    }
    // -0.0 compares equal to 0, so "-0" or "-0,0" comes back as positive zero.
    return valore == 0 ? 0.0 : valore;  // no negative zero
}

// The message names the column, and m_campo keeps it for Campo().
Riga_Non_Riportabile::Riga_Non_Riportabile(const QString& campo)
    : std::runtime_error(QStringLiteral("The order line's %1 is too large for the order-saving tables")
                             .arg(campo)
                             .toStdString()),
      m_campo(campo) {}

// Tests each non-null number with dbase::numberFits against that column's field in
// Campi_File_Righe. Null values are skipped, since they store as empty fields.
QString Campo_Non_Riportabile(const Riga_Ordine& r) {
    // Static, so it is read on the first call and kept after that.
    static const QList<dbase::Field> campi = Campi_File_Righe();
    const auto campo = [](const QString& nome) {
        for (const dbase::Field& f : campi) {
            if (f.name == nome) {
                return f;
            }
        }
        // A column absent from the field list is tested as numeric 18 with 9 decimals.
        return dbase::Field::numeric(nome, 18, 9);
    };
    // When several columns overflow, this order decides which one is reported: QTA before IMPORTO,
    // and so on.
    const std::pair<const char*, const QVariant*> valori[] = {
        {"QTA", &r.qta}, {"IMPORTO", &r.importo}, {"PESO", &r.peso}, {"MC", &r.mc},
        {"PREZZO", &r.prezzo}, {"SC1", &r.sc1}, {"SC2", &r.sc2},
    };
    for (const auto& [nome, valore] : valori) {
        if (!valore->isNull() && !dbase::numberFits(campo(QString::fromLatin1(nome)), valore->toDouble())) {
            return QString::fromLatin1(nome);
        }
    }
    return QString();
}

// The net price becomes PREZZO. MEMO, SC1 and SC2 stay null, which the amount reads as 0, and
// IMPORTO, PESO and MC stay null until Calcola_Riga fills them.
Riga_Ordine Componi_Riga(int cliente, int progr, const Articolo_Ordine& articolo, double quantita,
                         const QVariant& nota) {
    Riga_Ordine riga;
    riga.cliente = cliente;
    riga.progr = progr;
    riga.codice = articolo.codice;
    riga.descrizione = articolo.descrizione;
    riga.um = articolo.um;
    riga.iva = articolo.iva;
    riga.prezzo = articolo.netto;
    riga.qta = quantita;
    riga.noteRiga = nota;
    return riga;
}

namespace {

// Only trailing U+0020 spaces are cut, so "BOX  " equals "BOX", but leading blanks and trailing
// tabs still count.
QString Senza_Blanchi_Finali(const QVariant& testo) {
    QString t = testo.toString();
    qsizetype n = t.size();
    while (n > 0 && t.at(n - 1) == QLatin1Char(' ')) {
        --n;
    }
    t.truncate(n);
    return t;
}

// At nine decimals, 1.5 and 1.50000000001 both give "1.500000000" and compare equal; a null price
// compares equal to 0.
QString Prezzo_Confrontabile(const QVariant& prezzo) {
    return QString::number(prezzo.isNull() ? 0.0 : prezzo.toDouble(), 'f', 9);
}

}  // namespace

// The code is not compared, because the article is looked up by it. Fuori_Listino leaves the
// description and net price null. Only Diversa carries the price list's values.
Confronto_Listino Confronta_Riga(const Riga_Ordine& riga, const std::optional<Articolo_Ordine>& articolo) {
    Confronto_Listino c;
    if (!articolo) {
        c.segno = Segno_Riga::Fuori_Listino;
        return c;
    }
    if (Senza_Blanchi_Finali(riga.descrizione) != Senza_Blanchi_Finali(articolo->descrizione) ||
        Prezzo_Confrontabile(riga.prezzo) != Prezzo_Confrontabile(articolo->netto)) {
        c.segno = Segno_Riga::Diversa;
        c.descrizione = articolo->descrizione;
        c.netto = articolo->netto;
    }
    return c;
}

// Nessuno, and any other value, gives the empty word.
QString Parola_Segno(Segno_Riga segno) {
    switch (segno) {
        case Segno_Riga::Fuori_Listino:
            return QStringLiteral("not-in-price-list");
        case Segno_Riga::Diversa:
            return QStringLiteral("differs");
        default:
            return QString();
    }
}

// %n picks the plural form from the total; %1 and %2 are the two counts. With 3 lines out of the
// price list and 2 differing, the total is 5.
QString Testo_Riepilogo_Segni(const Testi& testi, const Riepilogo_Segni& r) {
    if (r.Totale() == 0) {
        return QString();
    }
    return QCoreApplication::translate("Ordine",
                                       "%n lines differ from the price list: %1 no longer in it, %2 with "
                                       "another description or net price (marked in the order).",
                                       nullptr, r.Totale())
        .arg(r.fuoriListino)
        .arg(r.diverse);
}

// A null net price is shown as 0, written with the caller's mask.
QString Testo_Segno(const Testi& testi, const Confronto_Listino& c, const QString& mascheraPrezzo) {
    switch (c.segno) {
        case Segno_Riga::Fuori_Listino:
            return QCoreApplication::translate("Ordine", "This code is no longer in the price list.");
        case Segno_Riga::Diversa:
            return QCoreApplication::translate("Ordine", "The price list now gives: %1, net price %2.")
                .arg(c.descrizione.toString(),
                     Format_Number(c.netto.isNull() ? 0.0 : c.netto.toDouble(), mascheraPrezzo));
        default:
            return QString();
    }
}

// Compares every stored line with the price list before asking. With no marked line it returns
// true without showing a dialog.
bool Conferma_Invio_Righe_Segnate(Sessione& sessione, Ordine& ordine) {
    const Riepilogo_Segni r = ordine.Riepilogo_Righe_Segnate();
    if (r.Totale() == 0) {
        return true;
    }
    return sessione.Boxes().confirm(
        QCoreApplication::translate("Ordine",
                                    "%n lines of the order differ from the price list (%1 no longer in it, "
                                    "%2 with another description or net price): they are marked in the "
                                    "order. Send the order as it stands?",
                                    nullptr, r.Totale())
            .arg(r.fuoriListino)
            .arg(r.diverse));
}

// Reading by position ties this to kColonne: a column added there must be added here at the same
// index. Null CLIENTE or PROGR read as 0.
Riga_Ordine Leggi_Riga(const db::Statement& q) {
    // The columns in the order of kColonne, read by position.
    Riga_Ordine r;
    r.cliente = q.value(0).toInt();
    r.progr = q.value(1).toInt();
    r.codice = q.value(2).toString();
    r.descrizione = q.value(3);
    r.memo = q.value(4);
    r.um = q.value(5);
    r.iva = q.value(6);
    r.prezzo = q.value(7);
    r.sc1 = q.value(8);
    r.sc2 = q.value(9);
    r.qta = q.value(10);
    r.importo = q.value(11);
    r.noteRiga = q.value(12);
    r.peso = q.value(13);
    r.mc = q.value(14);
    return r;
}

// Parameters are bound by name at each use. Both MAX(PROGR) and the sums run over every row of
// ORDINI, of every customer.
Ordine::Ordine(Sessione& sessione)
    : m_sessione(sessione),
      m_articolo(
          sessione.Connessione(),
          QStringLiteral("SELECT CODICE, DESCRIZIONE, UM, IVA, NETTO FROM LISTINO WHERE CODICE = :CODICE")),
      m_pacco(sessione.Connessione(),
              QStringLiteral(
                  "SELECT QTA_CONF, PESO, METRI_1, METRI_2, METRI_3 FROM LISTINO WHERE CODICE = :CODICE")),
      m_massimo(sessione.Connessione(), QStringLiteral("SELECT MAX(PROGR) AS MASSIMO FROM ORDINI")),
      m_inserisci(sessione.Connessione(),
                  QStringLiteral("INSERT INTO ORDINI (") + kColonne +
                      QStringLiteral(") VALUES (:CLIENTE, :PROGR, :CODICE, :DESCRIZIONE, :MEMO, :UM, :IVA, "
                                     ":PREZZO, :SC1, :SC2, :QTA, :IMPORTO, :NOTE_RIGA, :PESO, :MC)")),
      m_aggiorna(
          sessione.Connessione(),
          QStringLiteral("UPDATE ORDINI SET CODICE = :CODICE, DESCRIZIONE = :DESCRIZIONE, MEMO = :MEMO, "
                         "UM = :UM, IVA = :IVA, PREZZO = :PREZZO, SC1 = :SC1, SC2 = :SC2, QTA = :QTA, "
                         "IMPORTO = :IMPORTO, NOTE_RIGA = :NOTE_RIGA, PESO = :PESO, MC = :MC "
                         "WHERE CLIENTE = :CLIENTE AND PROGR = :PROGR")),
      m_esiste(sessione.Connessione(),
               QStringLiteral("SELECT COUNT(*) FROM ORDINI WHERE CLIENTE = :CLIENTE AND PROGR = :PROGR")),
      m_elimina(sessione.Connessione(),
                QStringLiteral("DELETE FROM ORDINI WHERE CLIENTE = :CLIENTE AND PROGR = :PROGR")),
      m_riga(sessione.Connessione(),
             QStringLiteral("SELECT ") + kColonne +
                 QStringLiteral(" FROM ORDINI WHERE CLIENTE = :CLIENTE AND PROGR = :PROGR")),
      m_righe(sessione.Connessione(),
              QStringLiteral("SELECT ") + kColonne + QStringLiteral(" FROM ORDINI ORDER BY CLIENTE, PROGR")),
      m_conta(sessione.Connessione(), QStringLiteral("SELECT COUNT(*) FROM ORDINI")),
      m_totali(
          sessione.Connessione(),
          QStringLiteral("SELECT \nSUM(IMPORTO) AS SOMMA, \nSUM(PESO) AS PESO,\nSUM(MC) AS MC\nFROM ORDINI")),
      m_testata(sessione.Connessione(),
                QStringLiteral("SELECT DESTINATARIO, NOTE FROM T_ORDINI WHERE CLIENTE = :CLIENTE")),
      m_aggiornaTestata(
          sessione.Connessione(),
          QStringLiteral(
              "UPDATE T_ORDINI SET DESTINATARIO = :DESTINATARIO, NOTE = :NOTE WHERE CLIENTE = :CLIENTE")),
      m_inserisciTestata(
          sessione.Connessione(),
          QStringLiteral("INSERT INTO T_ORDINI (CLIENTE, DESTINATARIO, NOTE) VALUES (:CLIENTE, "
                         ":DESTINATARIO, :NOTE)")) {}

// When the computation is suspended it returns before the pack lookup, so LISTINO is not read
// either.
void Ordine::Calcola_Riga(Riga_Ordine& riga) {
    if (m_sospeso) {
        return;
    }
    Calcola_Riga(riga, Pacco(riga.codice));
}

// Uses the customer's decimals and rounding mode for amounts. Null price, quantity or discounts
// count as 0.
double Ordine::Importo_Riga(const QVariant& prezzo, const QVariant& qta, const QVariant& sc1,
                            const QVariant& sc2) const {
    const Precisione& p = m_sessione.Cliente().Precisione();
    // The net unit price is rounded; its product with the quantity is not.
    return static_cast<double>(generale::Importo_Sconti(p.decimaliImporti, p.modoImporti, Numero(prezzo),
                                                        Numero(qta), Numero(sc1), Numero(sc2), 0));
}

Dati_Pacco Ordine::Pacco(const QString& codice) {
    // An article that has left the price list has no pack data.
    Dati_Pacco pacco;
    m_pacco.set(QStringLiteral("CODICE"), codice);
    // With no row, the Dati_Pacco defaults of 0 are returned.
    if (m_pacco.first()) {
        pacco.conf = static_cast<double>(Numero(m_pacco.value(0)));
        pacco.peso = static_cast<double>(Numero(m_pacco.value(1)));
        for (int i = 0; i < 3; ++i) {
            pacco.metri[i] = static_cast<double>(Numero(m_pacco.value(2 + i)));
        }
    }
    m_pacco.closeCursor();
    return pacco;
}

// Leaves the line untouched while suspended, so a copied-back order keeps its stored IMPORTO, PESO
// and MC.
void Ordine::Calcola_Riga(Riga_Ordine& riga, const Dati_Pacco& dati) {
    if (m_sospeso) {
        return;
    }
    const Precisione& p = m_sessione.Cliente().Precisione();
    const long double quantita = Numero(riga.qta);
    // Outside any try, so a failure of the amount propagates, and weight and volume are not worked
    // out.
    riga.importo = Importo_Riga(riga.prezzo, riga.qta, riga.sc1, riga.sc2);

    const long double conf = dati.conf;
    const long double pesoPacco = dati.peso;
    const long double metri[3] = {dati.metri[0], dati.metri[1], dati.metri[2]};
    // A pack size of 0 is treated as 1, which avoids the division by zero; PESO is then taken as
    // the weight of one unit.
    const long double pacco = conf == 0 ? 1 : conf;

    try {
        // With quantity 10, pack weight 6 and 12 per pack: 10 × 0.5 = 5, then +10% gives 5.5,
        // rounded to 2 decimals.
        long double peso = quantita * (pesoPacco / pacco);
        peso = peso + peso * p.percAumentoPeso / 100;
        riga.peso = Doppio(generale::Arrotonda(2, kM, peso));
    } catch (const std::exception&) {
        riga.peso = 0.0;
    }
    try {
        long double volume = 0;
        // Any dimension of 0 leaves the volume at 0, so MC is 0.
        if (metri[0] != 0 && metri[1] != 0 && metri[2] != 0) {
            // For 40 × 30 × 20 with 4 per pack: 24000 / 4 = 6000 per unit. A quantity of 10 gives
            // 60000, which becomes 0.06 m³ after the division below.
            const long double unitario = metri[0] * metri[1] * metri[2] / pacco;
            volume = quantita * unitario;
            volume = volume * p.percAumentoVolume / 100 + volume;
            volume = generale::Arrotonda(2, kM, volume);
        }
        // Dimensions in centimetres give cubic metres.
        riga.mc = Doppio(generale::Arrotonda(4, kM, volume / 1000000));
    } catch (const std::exception&) {
        riga.mc = 0.0;
    }
    // Every stored line must be one that a database update can carry across.
    if (const QString campo = Campo_Non_Riportabile(riga); !campo.isEmpty()) {
        throw Riga_Non_Riportabile(campo);
    }
}

// Makes one LISTINO query for each line compared.
Confronto_Listino Ordine::Confronta_Con_Listino(const Riga_Ordine& riga) {
    return Confronta_Riga(riga, Articolo(riga.codice));
}

// Righe returns the rows of every customer, so every row of ORDINI is counted.
Riepilogo_Segni Ordine::Riepilogo_Righe_Segnate() {
    Riepilogo_Segni r;
    for (const Riga_Ordine& riga : Righe()) {
        switch (Confronta_Con_Listino(riga).segno) {
            case Segno_Riga::Fuori_Listino:
                ++r.fuoriListino;
                break;
            case Segno_Riga::Diversa:
                ++r.diverse;
                break;
            default:
                break;
        }
    }
    return r;
}

// MAX over an empty table returns one null row, and toInt of null gives 0.
int Ordine::Max_Ordine() {
    const int massimo = m_massimo.first() ? m_massimo.value(0).toInt() : 0;
    m_massimo.closeCursor();
    return massimo;
}

// Only the code and the description are turned into text; UM, IVA and NETTO stay variants and may
// be null.
std::optional<Articolo_Ordine> Ordine::Articolo(const QString& codice) {
    m_articolo.set(QStringLiteral("CODICE"), codice);
    std::optional<Articolo_Ordine> articolo;
    if (m_articolo.first()) {
        articolo = Articolo_Ordine{m_articolo.value(0).toString(), m_articolo.value(1).toString(),
                                   m_articolo.value(2), m_articolo.value(3), m_articolo.value(4)};
    }
    m_articolo.closeCursor();
    return articolo;
}

// The number is the highest plus 1. If Calcola_Riga throws, nothing is inserted or committed.
Riga_Ordine Ordine::Aggiungi_Ordine(const Articolo_Ordine& articolo, double quantita, const QVariant& nota) {
    Riga_Ordine riga =
        Componi_Riga(m_sessione.Cliente().Codice_Cliente(), Max_Ordine() + 1, articolo, quantita, nota);
    Calcola_Riga(riga);
    Scrivi(m_inserisci, riga);
    m_sessione.Connessione().commitRetaining();
    return riga;
}

std::optional<std::vector<Riga_Ordine>> Ordine::Aggiungi_Righe(const std::vector<Nuova_Riga>& righe,
                                                               const Avanzamento_Righe& avanzamento) {
    // Tells the caller every so many lines: often enough for a progress bar, rarely enough to
    // cost nothing next to the inserts.
    constexpr qsizetype kOgni = 256;
    db::Connection& db = m_sessione.Connessione();
    std::vector<Riga_Ordine> scritte;
    scritte.reserve(righe.size());
    const int cliente = m_sessione.Cliente().Codice_Cliente();
    // Everything or nothing: the step takes back a batch that fails or is stopped half-way.
    db::DurableStep passo(db);
    // Each line takes ++progr: with a highest number of 7, three lines get 8, 9 and 10.
    int progr = Max_Ordine();
    for (const Nuova_Riga& nuova : righe) {
        // The callback is asked before the next line, once 256, 512 and so on are written and more
        // remain. 600 lines give calls at 256 and 512; exactly 256 lines give none. Answering
        // false at 256 takes back those 256.
        if (avanzamento && !scritte.empty() && scritte.size() % kOgni == 0 &&
            !avanzamento(static_cast<qsizetype>(scritte.size()))) {
            passo.rollback();
            return std::nullopt;
        }
        Riga_Ordine riga = Componi_Riga(cliente, ++progr, nuova.articolo, nuova.quantita, nuova.nota);
        // Uses the pack data the line carries, so no LISTINO query is made per line. A throw here,
        // or from the insert, leaves the loop before the commit.
        Calcola_Riga(riga, nuova.pacco);
        Scrivi(m_inserisci, riga);
        scritte.push_back(std::move(riga));
    }
    passo.commit();
    return scritte;
}

// Both the insert and the update use these fifteen parameter names, so one binder serves both.
// CLIENTE and PROGR act as the WHERE keys of the update.
void Ordine::Scrivi(db::Statement& s, const Riga_Ordine& r) {
    s.set(QStringLiteral("CLIENTE"), r.cliente);
    s.set(QStringLiteral("PROGR"), r.progr);
    s.set(QStringLiteral("CODICE"), r.codice);
    s.set(QStringLiteral("DESCRIZIONE"), r.descrizione);
    s.set(QStringLiteral("MEMO"), r.memo);
    s.set(QStringLiteral("UM"), r.um);
    s.set(QStringLiteral("IVA"), r.iva);
    s.set(QStringLiteral("PREZZO"), r.prezzo);
    s.set(QStringLiteral("SC1"), r.sc1);
    s.set(QStringLiteral("SC2"), r.sc2);
    s.set(QStringLiteral("QTA"), r.qta);
    s.set(QStringLiteral("IMPORTO"), r.importo);
    s.set(QStringLiteral("NOTE_RIGA"), r.noteRiga);
    s.set(QStringLiteral("PESO"), r.peso);
    s.set(QStringLiteral("MC"), r.mc);
    s.execute();
}

// The line is worked out first, so a throw leaves the table unchanged. The count on CLIENTE and
// PROGR then picks update or insert.
void Ordine::Memorizza_Riga(Riga_Ordine& riga) {
    Calcola_Riga(riga);
    m_esiste.set(QStringLiteral("CLIENTE"), riga.cliente);
    m_esiste.set(QStringLiteral("PROGR"), riga.progr);
    const bool esiste = m_esiste.first() && m_esiste.value(0).toInt() > 0;
    m_esiste.closeCursor();
    Scrivi(esiste ? m_aggiorna : m_inserisci, riga);
    m_sessione.Connessione().commitRetaining();
}

// Lines are not renumbered, so Max_Ordine still counts past the gap.
void Ordine::Elimina_Riga(int cliente, int progr) {
    m_elimina.set(QStringLiteral("CLIENTE"), cliente);
    m_elimina.set(QStringLiteral("PROGR"), progr);
    m_elimina.execute();
    m_sessione.Connessione().commitRetaining();
}

std::optional<Riga_Ordine> Ordine::Riga(int cliente, int progr) {
    m_riga.set(QStringLiteral("CLIENTE"), cliente);
    m_riga.set(QStringLiteral("PROGR"), progr);
    std::optional<Riga_Ordine> riga;
    if (m_riga.first()) {
        riga = Leggi_Riga(m_riga);
    }
    m_riga.closeCursor();
    return riga;
}

// open() runs the query again, so each call sees the current rows, ordered by customer and number.
std::vector<Riga_Ordine> Ordine::Righe() {
    std::vector<Riga_Ordine> righe;
    m_righe.open();
    while (m_righe.next()) {
        righe.push_back(Leggi_Riga(m_righe));
    }
    return righe;
}

int Ordine::Numero_Righe() {
    const int n = m_conta.first() ? m_conta.value(0).toInt() : 0;
    m_conta.closeCursor();
    return n;
}

Totali_Ordine Ordine::Calcola_Totali() {
    Totali_Ordine t;
    if (m_totali.first()) {
        t.importo = m_totali.value(0).toDouble();
        t.peso = m_totali.value(1).toDouble();
        t.mc = m_totali.value(2).toDouble();
    }
    m_totali.closeCursor();
    const Precisione& p = m_sessione.Cliente().Precisione();
    t.testoImporto = Format_Number(t.importo, Formati_Decimali(p.decimaliImporti)) + QStringLiteral(" € ");
    t.testoPeso = Format_Number(t.peso, Formati_Decimali(2)) + QStringLiteral(" Kg ");
    t.testoMc = Format_Number(t.mc, Formati_Decimali(4)) + QStringLiteral(" m³ ");
    return t;
}

// presente is set only when the customer has a row, which lets a missing header be told apart from
// an empty one.
Testata_Ordine Ordine::Testata() {
    Testata_Ordine t;
    m_testata.set(QStringLiteral("CLIENTE"), m_sessione.Cliente().Codice_Cliente());
    if (m_testata.first()) {
        t.presente = true;
        t.destinatario = m_testata.value(0);
        t.note = m_testata.value(1);
    }
    m_testata.closeCursor();
    return t;
}

// The update comes first, and an insert follows only when no row changed. This keeps one header
// row per customer without a separate read.
void Ordine::Salva_Testata(const QVariant& destinatario, const QVariant& note) {
    const int cliente = m_sessione.Cliente().Codice_Cliente();
    m_aggiornaTestata.set(QStringLiteral("CLIENTE"), cliente);
    m_aggiornaTestata.set(QStringLiteral("DESTINATARIO"), destinatario);
    m_aggiornaTestata.set(QStringLiteral("NOTE"), note);
    m_aggiornaTestata.execute();
    if (m_aggiornaTestata.affectedRows() == 0) {
        m_inserisciTestata.set(QStringLiteral("CLIENTE"), cliente);
        m_inserisciTestata.set(QStringLiteral("DESTINATARIO"), destinatario);
        m_inserisciTestata.set(QStringLiteral("NOTE"), note);
        m_inserisciTestata.execute();
    }
    m_sessione.Connessione().commitRetaining();
}

// Closes the line cursor that Righe leaves open before both tables are emptied. The deletes and
// the new empty header commit together at the end.
void Ordine::Cancella_Ordine() {
    db::Connection& db = m_sessione.Connessione();
    m_righe.closeCursor();
    // An order half deleted is never kept.
    db::DurableStep passo(db);
    db.executeImmediate(QStringLiteral("DELETE FROM T_ORDINI"));
    db.executeImmediate(QStringLiteral("DELETE FROM ORDINI"));
    m_inserisciTestata.set(QStringLiteral("CLIENTE"), m_sessione.Cliente().Codice_Cliente());
    m_inserisciTestata.set(QStringLiteral("DESTINATARIO"), QVariant());
    m_inserisciTestata.set(QStringLiteral("NOTE"), QVariant());
    m_inserisciTestata.execute();
    passo.commit();
}

// Releases each of the fourteen prepared statements in turn.
void Ordine::Rilascia() {
    for (db::Statement* s :
         {&m_articolo, &m_pacco, &m_massimo, &m_inserisci, &m_aggiorna, &m_esiste, &m_elimina, &m_riga,
          &m_righe, &m_conta, &m_totali, &m_testata, &m_aggiornaTestata, &m_inserisciTestata}) {
        s->release();
    }
}

}  // namespace velmora
