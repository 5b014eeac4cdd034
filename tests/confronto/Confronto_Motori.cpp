/*
 * Checks that the catalogue search gives the same rows whether it is answered from the in-memory
 * index or from the database statements. Testi_Di_Prova builds search texts from the catalogue's
 * own codes and descriptions, and Filtri_Di_Prova builds filters from its data. Differenza runs
 * one text, order and filter through Cerca twice, once with the index and once with a null index,
 * and reports the first error or row where the two differ. Both runs use the same connection, and
 * neither changes the catalogue.
 */
#include "confronto/Confronto_Motori.h"

#include <QRandomGenerator>

namespace velmora::confronto {

namespace {

// Returns a random substring of `testo` that starts anywhere and is at most `massimo` long, and
// never runs past the end. For example, "Vite" with start 3 gives length 1 + bounded(min(8, 1)) =
// 1, so "e". An empty text returns "a", because bounded needs a positive bound.
QString Infisso(QRandomGenerator& caso, const QString& testo, int massimo) {
    if (testo.isEmpty()) {
        return QStringLiteral("a");
    }
    const int da = caso.bounded(static_cast<int>(testo.size()));
    const int lung = 1 + caso.bounded(std::min<int>(massimo, static_cast<int>(testo.size()) - da));
    return testo.mid(da, lung);
}

}  // namespace

QStringList Testi_Di_Prova(db::Connection& connessione, int quanti, quint32 seme) {
    QStringList codici;
    QStringList descrizioni;
    db::Statement lettura(connessione, QStringLiteral("SELECT CODICE, DESCRIZIONE FROM LISTINO"));
    lettura.open();
    while (lettura.next()) {
        codici << lettura.value(0).toString();
        descrizioni << lettura.value(1).toString();
    }
    // An empty LISTINO falls back to one made-up article, so the generator below always has a code
    // and a description to draw from.
    if (codici.isEmpty()) {
        codici << QStringLiteral("A1");
        descrizioni << QStringLiteral("Vite");
    }
    static const QStringList kAltri = {
        QStringLiteral("Жук"),    QStringLiteral("ΩMEGA"),  QStringLiteral("日本"),
        QStringLiteral("façade"), QStringLiteral("Müller"), QStringLiteral("ñ"),
        QStringLiteral("€"),      QStringLiteral("?"),      QStringLiteral("ß")};
    static const QString kAlfabeto = QStringLiteral("aeioAEIO0123 %_-x");
    // Seeded generator: every draw below happens in a fixed order, so the same seed on the same
    // catalogue gives the same list.
    QRandomGenerator caso(seme);
    // These seven fixed cases come first and count toward `quanti`: the empty text, blanks only,
    // bare wildcards and an 1100-character text. With `quanti` below seven, all seven are still
    // returned.
    QStringList testi = {QString(),
                         QStringLiteral("   "),
                         QStringLiteral("%"),
                         QStringLiteral("_"),
                         QStringLiteral("%%"),
                         QStringLiteral("__"),
                         QString(1100, QLatin1Char('a'))};
    while (testi.size() < quanti) {
        const int k = static_cast<int>(caso.bounded(static_cast<int>(codici.size())));
        const QString& codice = codici[k];
        const QString& descr = descrizioni[k];
        QString t;
        // The kind of text cycles with the list's size. The first generated text is the eighth, at
        // size 7, so it takes case 7.
        switch (testi.size() % 10) {
            case 0:
                // A prefix of 1 to size characters. The max keeps the bound positive for an empty
                // code.
                t = codice.left(1 + caso.bounded(std::max<int>(1, static_cast<int>(codice.size()))));
                break;
            case 1:
                t = Infisso(caso, descr, 8);
                break;
            case 2:
                t = Infisso(caso, descr, 8);
                // Infisso never returns an empty text, so there is always one character to turn
                // into the single-character wildcard.
                t[caso.bounded(static_cast<int>(t.size()))] = QLatin1Char('_');
                break;
            case 3:
                t = Infisso(caso, descr, 4) + QLatin1Char('%') + Infisso(caso, descr, 4);
                break;
            case 4:
                t = QStringLiteral(" ") + Infisso(caso, caso.bounded(2) ? descr : codice, 6) +
                    QStringLiteral("  ");
                break;
            case 5:
                t = kAltri[caso.bounded(static_cast<int>(kAltri.size()))] +
                    (caso.bounded(2) ? Infisso(caso, descr, 3) : QString());
                break;
            case 6:
                // The infix is repeated 1 to 8 times and then cut to at most 180 to 259
                // characters. A short infix repeated few times stays shorter.
                t = Infisso(caso, descr, 40).repeated(1 + caso.bounded(8));
                t = t.left(180 + caso.bounded(80));
                break;
            case 7:
                t = caso.bounded(2) ? Infisso(caso, descr, 8).toUpper() : Infisso(caso, descr, 8).toLower();
                break;
            case 8:
                t = descr.left(1 + caso.bounded(std::max<int>(1, static_cast<int>(descr.size()))));
                break;
            default:
                // One to three characters drawn from kAlfabeto, which mixes letters, digits, a
                // blank and both wildcards.
                for (int i = 0, n = 1 + caso.bounded(3); i < n; ++i) {
                    t += kAlfabeto[caso.bounded(static_cast<int>(kAlfabeto.size()))];
                }
                break;
        }
        testi << t;
    }
    return testi;
}

std::vector<Filtro_Di_Prova> Filtri_Di_Prova(db::Connection& connessione) {
    std::vector<Filtro_Di_Prova> filtri;
    // The unfiltered and favourites-only cases are always present. The group and price filters
    // below are added only when the catalogue has the data.
    filtri.push_back({QStringLiteral("none"), {}});
    Filtro_Catalogo preferiti;
    preferiti.attivo = true;
    preferiti.soloPreferiti = true;
    filtri.push_back({QStringLiteral("favourites"), preferiti});
    // The most common big group and group of the catalogue, and a middle price range.
    db::Statement gruppo(connessione,
                         QStringLiteral("SELECT FIRST 1 GRUPPONE, GR, SG FROM LISTINO WHERE GRUPPONE "
                                        "IS NOT NULL AND GR IS NOT NULL AND SG IS NOT NULL "
                                        "GROUP BY GRUPPONE, GR, SG ORDER BY COUNT(*) DESC"));
    // If no row has all three group columns filled, neither group filter is added.
    if (gruppo.first()) {
        Filtro_Catalogo g;
        g.attivo = true;
        g.filtroGruppone = gruppo.value(0).toString();
        filtri.push_back({QStringLiteral("big group ") + g.filtroGruppone, g});
        Filtro_Catalogo s;
        s.attivo = true;
        s.filtroGruppo = gruppo.value(1).toString();
        s.filtroSottogruppo = gruppo.value(2).toString();
        filtri.push_back(
            {QStringLiteral("group ") + s.filtroGruppo + QLatin1Char('/') + s.filtroSottogruppo, s});
    }
    gruppo.closeCursor();
    db::Statement prezzi(connessione, QStringLiteral("SELECT AVG(PREZZO_LIST) FROM LISTINO"));
    if (prezzi.first() && !prezzi.value(0).isNull()) {
        Filtro_Catalogo p;
        p.attivo = true;
        // The range runs from half the average list price to the average, so an average of 20
        // gives 10 to 20. An empty LISTINO makes AVG null and skips this filter.
        p.filtroPrezzoIn = prezzi.value(0).toDouble() / 2;
        p.filtroPrezzoFin = prezzi.value(0).toDouble();
        filtri.push_back(
            {QStringLiteral("prices %1 to %2").arg(p.filtroPrezzoIn).arg(p.filtroPrezzoFin), p});
    }
    prezzi.closeCursor();
    return filtri;
}

Esito Cerca(db::Connection& connessione, const std::shared_ptr<const Indice_Catalogo>& indice, Ordinamento ordine,
            const QString& testo, const Filtro_Catalogo& filtro) {
    Esito esito;
    Query_Catalogo query(connessione);
    query.Usa_Indice(indice);
    query.Imposta_Ordine(ordine);
    query.Filtro() = filtro;
    const Ordine_Catalogo_Def& def = Ordine_Catalogo_Info(ordine);
    // Only orders that take a parameter get one, built from the text as partial or exact as the
    // order defines.
    const QString parametro = def.haParametro ? Parametro_Ricerca(testo, def.ricercaParziale) : QString();
    try {
        query.Apri(parametro);
        esito.dallIndice = query.Dall_Indice();
        // Loads in batches of 1000 until a batch brings nothing and the query reports it is
        // finished. A DatabaseError thrown while opening or loading ends the loop, and the rows
        // already loaded are still listed below.
        while (query.Carica(1000) > 0 || !query.Finita()) {
        }
    } catch (const db::DatabaseError& e) {
        esito.errore = e.text();
    }
    for (const Riga_Catalogo& r : query.Righe()) {
        // Each row becomes code|description|barcode, so the comparison is plain string equality.
        esito.righe << r.codice + QLatin1Char('|') + r.descrizione + QLatin1Char('|') + r.barcode;
    }
    return esito;
}

std::optional<QString> Differenza(db::Connection& connessione,
                                  const std::shared_ptr<const Indice_Catalogo>& indice, Ordinamento ordine,
                                  const QString& testo, const Filtro_Di_Prova& filtro, bool* usatoIndice) {
    const Esito daIndice = Cerca(connessione, indice, ordine, testo, filtro.filtro);
    // The same search with a null index is the database side of the comparison.
    const Esito daDatabase = Cerca(connessione, nullptr, ordine, testo, filtro.filtro);
    if (usatoIndice) {
        *usatoIndice = daIndice.dallIndice;
    }
    // Texts over 60 characters are cut to 60 plus "..." in the message.
    const QString dove = QStringLiteral("text \"%1\", order %2, filter %3: ")
                             .arg(testo.size() > 60 ? testo.left(60) + QStringLiteral("...") : testo)
                             .arg(Numero_Ordinamento(ordine))
                             .arg(filtro.nome);
    // Errors are compared before rows, since a failed search can still carry the rows it loaded
    // before failing.
    if (daIndice.errore != daDatabase.errore) {
        return dove + QStringLiteral("index error \"%1\", database error \"%2\"")
                          .arg(daIndice.errore, daDatabase.errore);
    }
    // Walks up to the longer list and reads "(none)" past the end of the shorter one. A missing or
    // extra row is therefore reported at its own position, with both list sizes.
    const qsizetype n = std::max(daIndice.righe.size(), daDatabase.righe.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString a = daIndice.righe.value(i, QStringLiteral("(none)"));
        const QString b = daDatabase.righe.value(i, QStringLiteral("(none)"));
        if (a != b) {
            return dove + QStringLiteral("row %1 of %2/%3: index \"%4\", database \"%5\"")
                              .arg(i)
                              .arg(daIndice.righe.size())
                              .arg(daDatabase.righe.size())
                              .arg(a, b);
        }
    }
    return std::nullopt;
}

}  // namespace velmora::confronto
