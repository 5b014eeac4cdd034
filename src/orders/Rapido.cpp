/*
 * Turns quick-order input into preview lines and stores the chosen ones in the order. Input bytes
 * are decoded by Decodifica_Testo_Rapido, split by Dividi_Linee, cleaned and parsed per line by
 * Leggi_Linea_Rapida, and then resolved against the price list by Rapido::Risolvi. Rapido keeps a
 * lookup cache, the set of codes already in the order and a case-folded table of all codes that is
 * filled lazily or in chunks. Lettura_Rapida drives that path a slice at a time and stops on a
 * line when the table is needed but not yet complete. Segna_Stati must run over the whole list
 * before states that depend on other lines are final; Aggiungi then stores the addable lines.
 */
#include "orders/Rapido.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/files/Cp1252.h"
#include "platform/files/InstallFolder.h"

namespace velmora {

namespace {

// LISTINO.CODICE and LISTINO.BARCODE are VARCHAR(30): a longer text is no article's.
constexpr qsizetype kLunghezzaCodice = 30;

// True for C0 controls other than tab, for DEL and the C1 range 0x7F–0x9F, and for the byte-order
// mark U+FEFF.
bool Da_Togliere(char16_t c) {
    return (c < 0x20 && c != u'\t') || (c >= 0x7F && c <= 0x9F) || c == 0xFEFF;
}

bool Spazio(QChar c) {
    return c.isSpace();
}

// Fields of a line split at `separatore`, at most `massimo` of them: the last one then holds the
// rest of the line as it is. A field in double quotes may hold the separator, and "" in it is one
// quote; whatever stands between the closing quote and the next separator is left out.
QStringList Campi(QStringView linea, QChar separatore, int massimo) {
    // Each loop turn reads one field starting at i; i moves past the separator that ends it.
    QStringList risultato;
    qsizetype i = 0;
    const qsizetype n = linea.size();
    while (true) {
        // With massimo 3, two fields are parsed and the third is the untouched rest:
        // "A;2;3,00000#x" gives "A", "2", "3,00000#x". A line ending in a separator gives an empty
        // last field.
        if (static_cast<int>(risultato.size()) == massimo - 1) {
            risultato << linea.mid(std::min(i, n)).toString();
            return risultato;
        }
        qsizetype inizio = i;
        // Leading blanks are skipped, but never past the separator itself, so a tab separator is
        // not swallowed as whitespace.
        while (inizio < n && linea[inizio] != separatore && Spazio(linea[inizio])) {
            ++inizio;
        }
        QString campo;
        qsizetype fine = inizio;
        // Quoted field: characters are copied up to the closing quote, with each "" pair turned
        // into one quote. An unclosed quote runs to the end of the line.
        if (inizio < n && linea[inizio] == u'"') {
            fine = inizio + 1;
            while (fine < n) {
                if (linea[fine] == u'"') {
                    if (fine + 1 < n && linea[fine + 1] == u'"') {
                        campo += u'"';
                        fine += 2;
                        continue;
                    }
                    ++fine;
                    break;
                }
                campo += linea[fine];
                ++fine;
            }
            // Text after the closing quote, up to the separator, is skipped and not kept.
            while (fine < n && linea[fine] != separatore) {
                ++fine;
            }
        } else {
            while (fine < n && linea[fine] != separatore) {
                ++fine;
            }
            campo = linea.mid(inizio, fine - inizio).toString();
        }
        risultato << campo.trimmed();
        // Reaching the end of the line ends the list, so a line with no separator gives one field.
        if (fine >= n) {
            return risultato;
        }
        i = fine + 1;
    }
}

// Whether the line has a blank outside double quotes.
bool Spazio_Fuori_Virgolette(QStringView linea) {
    bool dentro = false;
    for (const QChar c : linea) {
        if (c == u'"') {
            dentro = !dentro;
        } else if (!dentro && Spazio(c)) {
            return true;
        }
    }
    return false;
}

// Only the ASCII digits 0–9 count. An empty text is not digits, so an empty quantity never takes
// the whole-number path.
bool Solo_Cifre(const QString& testo) {
    if (testo.isEmpty()) {
        return false;
    }
    for (const QChar c : testo) {
        if (c < u'0' || c > u'9') {
            return false;
        }
    }
    return true;
}

// The check digit of an EAN-13 code over its twelve data digits.
QChar Cifra_Controllo(const QString& dodici) {
    // Digits at even positions weigh 1 and those at odd positions weigh 3. For "000000000001" the
    // sum is 3, and (10 − 3) % 10 gives 7. The outer % 10 turns a sum that is a multiple of 10
    // into 0 rather than 10.
    int somma = 0;
    for (int i = 0; i < 12; ++i) {
        const int cifra = dodici[i].unicode() - u'0';
        somma += i % 2 == 0 ? cifra : 3 * cifra;
    }
    return QChar(u'0' + (10 - somma % 10) % 10);
}

// Precedence: no article first (ambiguous when 2 or more matched), then a bad quantity or a failed
// amount, then already in the order, then repeated. A line that is both in the order and repeated
// shows Gia_In_Ordine.
void Imposta_Stato(Riga_Rapida& riga) {
    if (!riga.articolo) {
        riga.stato = riga.trovati > 1 ? Stato_Rapido::Ambiguo : Stato_Rapido::Codice_Sconosciuto;
    } else if (!riga.quantita || !riga.erroreCalcolo.isEmpty()) {
        riga.stato = Stato_Rapido::Quantita_Errata;
    } else if (riga.giaInOrdine) {
        riga.stato = Stato_Rapido::Gia_In_Ordine;
    } else if (riga.ripetuto) {
        riga.stato = Stato_Rapido::Ripetuto;
    } else {
        riga.stato = Stato_Rapido::Trovato;
    }
}

}  // namespace

// The first pass only looks for a character to drop; when there is none, the line is returned
// whole with no rebuilding.
QString Pulisci_Linea(QStringView linea) {
    qsizetype i = 0;
    while (i < linea.size() && !Da_Togliere(linea[i].unicode())) {
        ++i;
    }
    if (i == linea.size()) {
        return linea.toString();
    }
    QString pulita;
    pulita.reserve(linea.size());
    for (const QChar c : linea) {
        if (!Da_Togliere(c.unicode())) {
            pulita += c;
        }
    }
    return pulita;
}

// Also true for an empty line, since std::all_of over no characters is true.
bool Linea_Vuota(QStringView linea) {
    return std::all_of(linea.begin(), linea.end(),
                       [](QChar c) { return Spazio(c) || c == u';' || c == u',' || c == u'"'; });
}

Linea_Rapida Leggi_Linea_Rapida(const QString& linea, int numero) {
    Linea_Rapida l;
    l.numero = numero;
    l.testo = linea;
    // The separator is chosen by precedence, not by count: a tab anywhere wins over ";", and ";"
    // wins over ",".
    if (linea.contains(u'\t')) {
        const QStringList f = Campi(linea, u'\t', 3);
        l.codice = f.value(0);
        l.quantita = f.value(1).trimmed();
    } else if (linea.contains(u';')) {
        const QStringList f = Campi(linea, u';', 3);
        l.codice = f.value(0);
        l.quantita = f.value(1).trimmed();
        if (f.size() == 3) {
            // An order-intake line: the price is left aside (today's net price counts), the note
            // that follows it is kept.
            static const QRegularExpression kPrezzoNota(QStringLiteral("^\\s*-?\\d+,\\d{5}#(.*)$"));
            const QRegularExpressionMatch m = kPrezzoNota.match(f[2]);
            // The note is kept only when the price has exactly five decimals after a comma and a
            // non-blank text follows "#"; it is stored untrimmed.
            if (m.hasMatch() && !m.captured(1).trimmed().isEmpty()) {
                l.nota = m.captured(1);
            }
        }
    } else if (linea.contains(u',') && !Spazio_Fuori_Virgolette(QStringView(linea).trimmed())) {
        const QStringList f = Campi(linea, u',', 3);
        l.codice = f.value(0);
        l.quantita = f.value(1).trimmed();
    } else {
        const QString intera = linea.trimmed();
        if (intera.startsWith(u'"')) {
            // A code in quotes may hold blanks; what follows it is the quantity.
            const QStringList f = Campi(intera, QChar(0), 2);
            // The search skips "" pairs: for "\"A\"\"B\" 3" the closing quote is the one after B,
            // and the quantity is "3".
            qsizetype chiusa = intera.indexOf(u'"', 1);
            while (chiusa >= 0 && chiusa + 1 < intera.size() && intera[chiusa + 1] == u'"') {
                chiusa = intera.indexOf(u'"', chiusa + 2);
            }
            l.codice = f.value(0);
            l.quantita = chiusa < 0 ? QString() : intera.mid(chiusa + 1).trimmed();
        } else {
            // ultimo moves back to just after the last blank. For "AB 12" it stops at 3, giving
            // code "AB", quantity "12" and codiceIntero "AB 12".
            qsizetype ultimo = intera.size();
            while (ultimo > 0 && !Spazio(intera[ultimo - 1])) {
                --ultimo;
            }
            if (ultimo == 0) {
                l.codice = intera;
            } else {
                l.codice = intera.left(ultimo).trimmed();
                l.quantita = intera.mid(ultimo);
                l.codiceIntero = intera;
            }
        }
    }
    return l;
}

// The views point into testo, which must outlive them. Lettura_Rapida keeps its own copy in
// m_testo for this reason.
QList<QStringView> Dividi_Linee(const QString& testo) {
    QList<QStringView> linee;
    const QStringView t(testo);
    qsizetype inizio = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == u'\n' || c == u'\r') {
            linee << t.mid(inizio, i - inizio);
            // CR LF counts as one line end. A lone CR or LF also ends a line, so "a\n\nb" gives
            // "a", "" and "b".
            if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n') {
                ++i;
            }
            inizio = i + 1;
        }
    }
    // A text ending in a line end adds no empty last line.
    if (inizio < t.size()) {
        linee << t.mid(inizio);
    }
    return linee;
}

Testo_Rapido Decodifica_Testo_Rapido(const QByteArray& byte, const QString& nome) {
    Testo_Rapido t;
    const auto decodifica = [&t](QStringDecoder::Encoding codifica, QByteArrayView dati) {
        QStringDecoder decoder(codifica, QStringDecoder::Flag::Stateless);
        t.testo = decoder(dati);
    };
    // A byte-order mark decides the encoding outright and is not part of the decoded text.
    if (byte.startsWith("\xEF\xBB\xBF")) {
        decodifica(QStringDecoder::Utf8, QByteArrayView(byte).sliced(3));
        return t;
    }
    if (byte.startsWith("\xFF\xFE")) {
        decodifica(QStringDecoder::Utf16LE, QByteArrayView(byte).sliced(2));
        return t;
    }
    if (byte.startsWith("\xFE\xFF")) {
        decodifica(QStringDecoder::Utf16BE, QByteArrayView(byte).sliced(2));
        return t;
    }
    // A file of another kind (a spreadsheet's own format, a PDF, a picture) holds NUL bytes or
    // many control characters; a text holds neither.
    qsizetype controllo = 0;
    // A NUL byte without a UTF-16 mark refuses the data at once. The other control characters are
    // counted, and tab, LF, CR and form feed are not counted.
    bool oltreAscii = false;
    for (const char b : byte) {
        const auto u = static_cast<unsigned char>(b);
        if (u == 0) {
            t.errore = QStringLiteral("A2029");
            break;
        }
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f') {
            ++controllo;
        }
        oltreAscii = oltreAscii || u >= 0x80;
    }
    // Refused when there are more than 8 control bytes and they exceed 5% of the data: 51 in 1000
    // bytes gives 1020 > 1000 and is refused, while 50 gives 1000 and passes.
    if (t.errore.isEmpty() && controllo > 8 && controllo * 20 > byte.size()) {
        t.errore = QStringLiteral("A2029");
    }
    if (!t.errore.isEmpty()) {
        t.dettaglio = nome;
        return t;
    }
    // Pure-ASCII data skips the UTF-8 attempt. Data that is not valid UTF-8 falls through to
    // fromCp1252.
    if (oltreAscii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString testo = utf8(byte);
        if (!utf8.hasError()) {
            t.testo = std::move(testo);
            return t;
        }
    }
    t.testo = fromCp1252(byte);
    return t;
}

Testo_Rapido Leggi_File_Rapido(const QString& percorso) {
    Testo_Rapido t;
    QFile file(percorso);
    const QString nome = QDir::toNativeSeparators(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        t.errore = QStringLiteral("A2031");
        t.dettaglio = nome + QStringLiteral(": ") + file.errorString();
        return t;
    }
    // The size is checked before readAll, so a file over 64 MB is never loaded into memory.
    if (file.size() > kMassimoFile) {
        t.errore = QStringLiteral("A2030");
        t.dettaglio = nome;
        return t;
    }
    const QByteArray byte = file.readAll();
    // A read that fails partway is reported with the system's reason rather than decoded as a
    // short text.
    if (file.error() != QFileDevice::NoError) {
        t.errore = QStringLiteral("A2031");
        t.dettaglio = nome + QStringLiteral(": ") + file.errorString();
        return t;
    }
    return Decodifica_Testo_Rapido(byte, nome);
}

QString Messaggio_Testo_Rapido(const Testi& testi, const Testo_Rapido& t) {
    if (t.errore == QLatin1String("A2029")) {
        return QCoreApplication::translate("Rapido", "%1 is not a text file.").arg(t.dettaglio);
    }
    if (t.errore == QLatin1String("A2030")) {
        return QCoreApplication::translate("Rapido", "%1 is larger than %2 MB: it is not read.")
            .arg(t.dettaglio)
            .arg(kMassimoFile / (1024 * 1024));
    }
    // Every other code, A2031 included, gives the "cannot read" message with the detail that was
    // stored.
    return QCoreApplication::translate("Rapido", "Cannot read %1").arg(t.dettaglio);
}

QString Messaggio_Troppe_Linee(const Testi& testi, qsizetype linee) {
    // Both counts are written with Italian digit grouping, for example 500.000, whatever the
    // current language is.
    const QLocale italiano(QLocale::Italian);
    return QCoreApplication::translate(
               "Rapido", "The text has %1 lines: at most %2 are read at once. Split it into parts.")
        .arg(italiano.toString(linee), italiano.toString(kMassimoLinee));
}

QString File_Testo_Di_Pdf(const QString& pdf) {
    const QFileInfo info(pdf);
    QString base = info.fileName();
    // The ".pdf" ending is dropped in any case, so "ordine.PDF" looks for "ordine.txt". A name
    // without it keeps its full name before ".txt" is added.
    if (base.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        base.chop(4);
    }
    return findNoCase(info.absolutePath(), base + QStringLiteral(".txt"));
}

std::optional<int> Cliente_Da_Nome_File(const QString& nome) {
    // Only the file-name part is matched: at least five digits, "_", eight digits, "_", six
    // digits, then .txt or .pdf in any case.
    static const QRegularExpression kNome(QStringLiteral("^(\\d{5,})_\\d{8}_\\d{6}\\.(txt|pdf)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kNome.match(QFileInfo(nome).fileName());
    bool ok = false;
    // toInt fails when the leading digits do not fit an int, and such a name gives nothing, as a
    // non-matching name does.
    const int codice = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
    return ok ? std::optional<int>(codice) : std::nullopt;
}

bool Aggiungibile(Stato_Rapido stato) {
    return stato == Stato_Rapido::Trovato || stato == Stato_Rapido::Gia_In_Ordine ||
           stato == Stato_Rapido::Ripetuto;
}

QString Parola_Stato(Stato_Rapido stato) {
    switch (stato) {
        case Stato_Rapido::Trovato:
            return QStringLiteral("found");
        case Stato_Rapido::Gia_In_Ordine:
            return QStringLiteral("in-order");
        case Stato_Rapido::Ripetuto:
            return QStringLiteral("repeated");
        case Stato_Rapido::Codice_Sconosciuto:
            return QStringLiteral("unknown-code");
        case Stato_Rapido::Ambiguo:
            return QStringLiteral("ambiguous");
        case Stato_Rapido::Quantita_Errata:
            return QStringLiteral("bad-quantity");
    }
    // Reached only for a value outside the enumerators; it gives an empty word.
    return QString();
}

QString Testo_Stato(const Testi& testi, Stato_Rapido stato) {
    switch (stato) {
        case Stato_Rapido::Trovato:
            return QCoreApplication::translate("Rapido", "Found");
        case Stato_Rapido::Gia_In_Ordine:
            return QCoreApplication::translate("Rapido", "Already in the order");
        case Stato_Rapido::Ripetuto:
            return QCoreApplication::translate("Rapido", "Repeated in the list");
        case Stato_Rapido::Codice_Sconosciuto:
            return QCoreApplication::translate("Rapido", "Unknown code");
        case Stato_Rapido::Ambiguo:
            return QCoreApplication::translate("Rapido", "More than one article");
        case Stato_Rapido::Quantita_Errata:
            return QCoreApplication::translate("Rapido", "Bad quantity");
    }
    return QString();
}

namespace {
// The column order is the index order Leggi_Articolo reads: 0–4 are the order article fields, 5 is
// the pack quantity, 6 the weight and 7–9 the three lengths.
const QString kColonneArticolo =
    QStringLiteral("CODICE, DESCRIZIONE, UM, IVA, NETTO, QTA_CONF, PESO, METRI_1, METRI_2, METRI_3");
}  // namespace

Rapido::Rapido(Sessione& sessione, Ordine& ordine)
    : m_sessione(sessione),
      m_ordine(ordine),
      m_codice(sessione.Connessione(), QStringLiteral("SELECT ") + kColonneArticolo +
                                           QStringLiteral(" FROM LISTINO WHERE CODICE = :CODICE")),
      m_barcode(sessione.Connessione(), QStringLiteral("SELECT ") + kColonneArticolo +
                                            QStringLiteral(" FROM LISTINO WHERE BARCODE = :BARCODE")),
      m_righeOrdine(sessione.Connessione(), QStringLiteral("SELECT DISTINCT CODICE FROM ORDINI")),
      m_tutti(sessione.Connessione(), QStringLiteral("SELECT CODICE FROM LISTINO")) {}

std::shared_ptr<const Articolo_Rapido> Rapido::Leggi_Articolo(const db::Statement& q) const {
    auto a = std::make_shared<Articolo_Rapido>();
    a->articolo =
        Articolo_Ordine{q.value(0).toString(), q.value(1).toString(), q.value(2), q.value(3), q.value(4)};
    // A NULL pack column reads as 0.0. Columns 2–4 are passed on as QVariant, so their nulls are
    // kept.
    const auto numero = [&q](int i) { return q.isNull(i) ? 0.0 : q.value(i).toDouble(); };
    a->pacco.conf = numero(5);
    a->pacco.peso = numero(6);
    for (int i = 0; i < 3; ++i) {
        a->pacco.metri[i] = numero(7 + i);
    }
    return a;
}

Rapido::Esito_Ricerca Rapido::Per_Codice(const QString& codice) {
    Esito_Ricerca e;
    m_codice.set(QStringLiteral("CODICE"), codice);
    // Only the first row is read, so trovati is 0 or 1 here. The cursor is closed before the
    // statement is reused for the next code.
    if (m_codice.first()) {
        e.articolo = Leggi_Articolo(m_codice);
        e.trovati = 1;
    }
    m_codice.closeCursor();
    return e;
}

Rapido::Esito_Ricerca Rapido::Per_Barcode(const QString& barcode) {
    // A quick-order line names one article: the barcode must match exactly, and only one.
    Esito_Ricerca e;
    m_barcode.set(QStringLiteral("BARCODE"), barcode);
    m_barcode.open();
    // Counting stops at 2, which is enough to tell one match from many without reading every row
    // that shares the barcode.
    while (e.trovati < 2 && m_barcode.next()) {
        if (e.trovati == 0) {
            e.articolo = Leggi_Articolo(m_barcode);
        }
        ++e.trovati;
    }
    m_barcode.closeCursor();
    // Two or more matches leave no article, and Imposta_Stato then shows the line as ambiguous.
    if (e.trovati > 1) {
        e.articolo.reset();
    }
    return e;
}

// Calls may span event-loop turns: m_tabellaAperta keeps the cursor open between them. With 250
// codes and quante 100, the calls return false, false, then true once the third call reaches the
// end after 50 rows.
bool Rapido::Prepara_Tabella(int quante) {
    if (m_tabellaPronta) {
        return true;
    }
    // Read once: a statement comparing UPPER(CODICE) would walk the whole table for every line.
    if (!m_tabellaAperta) {
        m_codiciPiegati.clear();
        m_tutti.open();
        m_tabellaAperta = true;
    }
    for (int i = 0; i < quante; ++i) {
        if (!m_tutti.next()) {
            m_tutti.closeCursor();
            m_tabellaAperta = false;
            m_tabellaPronta = true;
            return true;
        }
        const QString c = m_tutti.value(0).toString();
        // Codes whose folded forms are equal collect in one list, which Senza_Maiuscole reads as
        // ambiguous when it holds more than one.
        m_codiciPiegati[c.toCaseFolded()] << c;
    }
    return false;
}

Rapido::Esito_Ricerca Rapido::Senza_Maiuscole(const QString& codice) {
    if (!m_tabellaPronta) {
        // In waiting mode the lookup flags m_manca and returns nothing, so Cerca does not cache it
        // and Risolvi returns false. Otherwise the rest of the table is read here in chunks of
        // 100,000.
        if (m_attendiTabella) {
            m_manca = true;
            return {};
        }
        while (!Prepara_Tabella(100000)) {
        }
    }
    // Exactly one match is looked up again by its real code to read the article. With none or
    // several, only the count is returned.
    const QStringList simili = m_codiciPiegati.value(codice.toCaseFolded());
    if (simili.size() == 1) {
        return Per_Codice(simili.first());
    }
    Esito_Ricerca e;
    e.trovati = static_cast<int>(simili.size());
    return e;
}

Rapido::Esito_Ricerca Rapido::Cerca(const QString& codice, Ricerca modo) {
    if (codice.isEmpty() || codice.size() > kLunghezzaCodice) {
        return {};
    }
    // The cache key is the mode's digit before the code, so "1AB" (Completa) and "0AB" (Esatta)
    // are cached apart.
    const QString chiave = QChar(u'0' + static_cast<int>(modo)) + codice;
    if (const auto it = m_cache.constFind(chiave); it != m_cache.cend()) {
        return *it;
    }
    Esito_Ricerca e;
    if (modo != Ricerca::Senza_Maiuscole) {
        e = Per_Codice(codice);
    }
    // Completa goes on to the barcode only when the exact code found nothing and the text is all
    // digits.
    if (modo == Ricerca::Completa && !e.articolo && Solo_Cifre(codice)) {
        // As the catalogue's barcode search reads it; a scanner's 13th digit is the EAN-13 check
        // digit, which the price list does not store.
        e = Per_Barcode(codice);
        // A 13-digit barcode not found whole is tried again without its last digit, but only when
        // that digit is the right check digit.
        if (e.trovati == 0 && codice.size() == 13 && Cifra_Controllo(codice.left(12)) == codice[12]) {
            e = Per_Barcode(codice.left(12));
        }
    }
    // The case-insensitive search runs only when nothing at all matched, so an ambiguous barcode
    // stays ambiguous and is not searched further.
    if (modo != Ricerca::Esatta && e.trovati == 0) {
        e = Senza_Maiuscole(codice);
        if (m_manca) {
            return e;  // not known yet: nothing is kept
        }
    }
    // Results that are found, not found or ambiguous are all cached; a result that stopped for
    // want of the table returned earlier and is not kept.
    m_cache.insert(chiave, e);
    return e;
}

bool Rapido::Risolvi(Riga_Rapida& riga) {
    Linea_Rapida& l = riga.linea;
    m_manca = false;
    // "AB 12": the code "AB 12" when there is one, else the code "AB" and the quantity 12. The
    // whole line without regard to case comes last: most codes with blanks are typed as they are.
    const QString& intero = l.codiceIntero;
    bool usaIntero = false;
    Esito_Ricerca e;
    // The whole blank-separated line is tried only as written, and the case-insensitive whole-line
    // search is left to the end.
    if (!intero.isEmpty()) {
        e = Cerca(intero, Ricerca::Esatta);
        usaIntero = e.articolo != nullptr;
    }
    if (!e.articolo) {
        e = Cerca(l.codice, Ricerca::Completa);
    }
    // The !m_manca test keeps a lookup that already stopped for the table from starting a second
    // table-dependent search.
    if (!m_manca && e.trovati == 0 && !intero.isEmpty()) {
        const Esito_Ricerca senza = Cerca(intero, Ricerca::Senza_Maiuscole);
        if (senza.articolo) {
            e = senza;
            usaIntero = true;
        }
    }
    // The line is changed only below this point, so a false return leaves it as it was for a later
    // retry.
    if (m_manca) {
        return false;
    }
    // When the whole line is the code, the quantity text is dropped and the line then takes
    // quantity 1.
    if (usaIntero) {
        l.codice = intero;
        l.quantita.clear();
    }
    l.codiceIntero.clear();
    riga.articolo = e.articolo;
    riga.trovati = e.trovati;
    riga.quantita.reset();
    // Empty means 1. Up to 8 plain digits are read as an int, since 99,999,999 fits, and 0 leaves
    // no quantity. Anything else goes to Leggi_Quantita and must come out above 0.
    if (l.quantita.isEmpty()) {
        riga.quantita = 1.0;
    } else if (l.quantita.size() <= 8 && Solo_Cifre(l.quantita)) {
        // The usual whole number, read without the general rule's pattern; 0 is no quantity.
        if (const int q = l.quantita.toInt(); q > 0) {
            riga.quantita = q;
        }
    } else if (const std::optional<double> q = Leggi_Quantita(l.quantita); q && *q > 0) {
        riga.quantita = q;
    }
    riga.erroreCalcolo.clear();
    riga.importo.clear();
    // The trial line is only computed and never stored. An exception here turns into
    // Quantita_Errata through erroreCalcolo.
    if (riga.articolo && riga.quantita) {
        try {
            // As the line will be stored: an amount too large to round stops it here, before Add,
            // and so does a line the order-saving tables could not hold.
            Riga_Ordine prova = Componi_Riga(0, 0, riga.articolo->articolo, *riga.quantita, riga.linea.nota);
            m_ordine.Calcola_Riga(prova, riga.articolo->pacco);
            riga.importo = prova.importo;
        } catch (const std::exception& e) {
            riga.erroreCalcolo = Testo_Errore(e);
        }
    }
    // The in-order mark is set here, but ripetuto is left for Segna_Stati, which can see all the
    // lines.
    riga.giaInOrdine = riga.articolo && m_inOrdine.contains(riga.articolo->articolo.codice);
    Imposta_Stato(riga);
    return true;
}

void Rapido::Risolvi_Ora(Riga_Rapida& riga) {
    // With waiting turned off, Senza_Maiuscole reads the table in full, so Risolvi cannot return
    // false here. The old setting is restored even when Risolvi throws.
    const bool attendi = std::exchange(m_attendiTabella, false);
    try {
        Risolvi(riga);
    } catch (...) {
        m_attendiTabella = attendi;
        throw;
    }
    m_attendiTabella = attendi;
}

Riga_Rapida Rapido::Riga(const QString& linea, int numero) {
    Riga_Rapida riga;
    riga.linea = Leggi_Linea_Rapida(linea, numero);
    Risolvi_Ora(riga);
    return riga;
}

// The set is rebuilt from every distinct code in ORDINI, so codes added elsewhere since the last
// read show up as well.
void Rapido::Leggi_Ordine() {
    m_inOrdine.clear();
    m_righeOrdine.open();
    while (m_righeOrdine.next()) {
        m_inOrdine.insert(m_righeOrdine.value(0).toString());
    }
    m_righeOrdine.closeCursor();
}

void Rapido::Segna_Stati(std::vector<Riga_Rapida>& righe) const {
    // Counts go by the resolved article's code, so "ab" and "AB" that resolve to one article count
    // as a repeat.
    QHash<QString, int> volte;
    volte.reserve(static_cast<qsizetype>(righe.size()));
    for (const Riga_Rapida& r : righe) {
        if (r.articolo) {
            ++volte[r.articolo->articolo.codice];
        }
    }
    for (Riga_Rapida& r : righe) {
        r.giaInOrdine = r.articolo && m_inOrdine.contains(r.articolo->articolo.codice);
        r.ripetuto = r.articolo && volte.value(r.articolo->articolo.codice) > 1;
        Imposta_Stato(r);
    }
}

// The titles are read once per Rapido and kept for its life.
const Titoli_Modulo& Rapido::Titoli() {
    if (!m_titoli) {
        m_titoli = Leggi_Titoli_Modulo(m_sessione.Connessione());
    }
    return *m_titoli;
}

// A line with an article is never a header. For "Codice;Quantità" the quantity field holds
// letters, and the line counts as a header once its code is not found.
bool Rapido::Intestazione(const Riga_Rapida& riga) {
    if (riga.articolo || riga.linea.quantita.isEmpty()) {
        return false;
    }
    return std::any_of(riga.linea.quantita.begin(), riga.linea.quantita.end(),
                       [](QChar c) { return c.isLetter(); });
}

std::optional<std::vector<Riga_Ordine>> Rapido::Aggiungi(const std::vector<const Riga_Rapida*>& righe,
                                                         const Ordine::Avanzamento_Righe& avanzamento) {
    std::vector<Nuova_Riga> nuove;
    nuove.reserve(righe.size());
    // The dereferences below rely on the addable states being set only with an article and a
    // quantity present, as Imposta_Stato does.
    for (const Riga_Rapida* r : righe) {
        if (!r->Aggiungibile()) {
            continue;
        }
        nuove.push_back(Nuova_Riga{r->articolo->articolo, r->articolo->pacco, *r->quantita, r->linea.nota});
    }
    // An empty vector, not nullopt, means there was nothing to add, so the caller can tell it
    // apart from a stopped run.
    if (nuove.empty()) {
        return std::vector<Riga_Ordine>();
    }
    std::optional<std::vector<Riga_Ordine>> scritte = m_ordine.Aggiungi_Righe(nuove, avanzamento);
    // Stored codes join m_inOrdine, so the next Segna_Stati marks them without reading the order
    // again.
    if (scritte) {
        for (const Riga_Ordine& r : *scritte) {
            m_inOrdine.insert(r.codice);
        }
    }
    return scritte;
}

Lettura_Rapida::Lettura_Rapida(Rapido& rapido, QString testo, int primoNumero)
    : m_rapido(rapido), m_testo(std::move(testo)), m_primoNumero(primoNumero) {
    // The views refer to m_testo, which was moved in before they were made.
    m_linee = Dividi_Linee(m_testo);
}

void Lettura_Rapida::Avanza(qsizetype quante, std::vector<Riga_Rapida>& righe) {
    // An over-long text is skipped whole: Finita becomes true and no lines are produced.
    if (Troppe_Linee()) {
        m_prossima = m_linee.size();
        return;
    }
    m_attendeTabella = false;
    const qsizetype fine = std::min(m_linee.size(), m_prossima + quante);
    for (; m_prossima < fine; ++m_prossima) {
        const QString linea = Pulisci_Linea(m_linee[m_prossima]);
        if (Linea_Vuota(linea)) {
            continue;
        }
        // The number counts every input line, blank ones included, so it matches the line's place
        // in the source.
        const int numero = m_primoNumero + static_cast<int>(m_prossima);
        // Only the first non-blank line of a text with more than one line is checked as a form
        // title row; a match switches every later row to the form's columns.
        if (!m_primaVista && m_linee.size() > 1) {
            m_modulo = Riconosci_Modulo(linea, m_rapido.Titoli());
            if (m_modulo) {
                m_primaVista = true;
                m_intestazione = linea;
                continue;
            }
        }
        Riga_Rapida riga;
        if (m_modulo) {
            const Campi_Modulo campi = Leggi_Riga_Modulo(*m_modulo, linea);
            if (campi.quantita.isEmpty()) {
                continue;
            }
            riga.linea.numero = numero;
            riga.linea.testo = linea;
            riga.linea.codice = campi.codice;
            riga.linea.quantita = campi.quantita;
        } else {
            riga.linea = Leggi_Linea_Rapida(linea, numero);
        }
        // m_prossima is not advanced, so the next Avanza call starts again on this same line.
        if (!m_rapido.Risolvi(riga)) {
            // This line again once the table is complete.
            m_attendeTabella = true;
            return;
        }
        // The header test uses the resolved line, since Intestazione needs to know that the code
        // matched no article.
        if (!m_primaVista) {
            m_primaVista = true;
            // One line alone (typed, scanned) is never a header: it is shown for mending.
            if (m_linee.size() > 1 && Rapido::Intestazione(riga)) {
                m_intestazione = linea;
                continue;
            }
        }
        righe.push_back(std::move(riga));
    }
}

// The tab between code and quantity is the first form Leggi_Linea_Rapida tries, so the copied text
// reads back the same way.
QString Testo_Righe_Rapide(const std::vector<const Riga_Rapida*>& righe) {
    QString testo;
    for (const Riga_Rapida* r : righe) {
        testo += r->linea.codice;
        if (!r->linea.quantita.isEmpty()) {
            testo += QLatin1Char('\t') + r->linea.quantita;
        }
        testo += QLatin1Char('\n');
    }
    return testo;
}

}  // namespace velmora
