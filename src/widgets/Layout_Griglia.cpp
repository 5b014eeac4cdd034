/*
 * Reads and writes a grid's column layout in an INI-style settings file encoded as Windows-1252.
 * Loading turns the file into lines, picks out the "key=value" entries under one bracketed section
 * header and builds columns from them, checked against the grid's own columns and known fields.
 * Saving rebuilds the whole file: the named section is replaced where it first stood and every
 * other line is copied through unchanged. Each value is split on ";;" into width, title, read-only
 * flag and an optional group.
 */
#include "widgets/Layout_Griglia.h"

#include <algorithm>

#include <QFile>
#include <QSaveFile>

#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

// Separates the parts of an entry's value: "120;;Code" splits into "120" and "Code".
const QString kDelimitatore = QStringLiteral(";;");

// The lines of a settings file, without their line ends.
QStringList Righe(const QString& file, bool* letto) {
    QFile in(file);
    *letto = in.open(QIODevice::ReadOnly);
    if (!*letto) {
        return {};
    }
    QString testo = fromCp1252(in.readAll());
    // "\r\n" is replaced first so that a Windows pair becomes one "\n" rather than two; a lone
    // '\r' is then treated as a line end too.
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return testo.split(QLatin1Char('\n'));
}

// True when the trimmed line is wrapped in brackets; `*nome` gets the inner text trimmed, so "  [
// Grid ] " gives "Grid".
bool Intestazione(const QString& riga, QString* nome) {
    const QString t = riga.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.endsWith(QLatin1Char(']'))) {
        *nome = t.mid(1, t.size() - 2).trimmed();
        return true;
    }
    return false;
}

}  // namespace

Colonne Carica_Layout(const QString& file, const QString& sezione, const Colonne& proprie,
                      const QStringList& campi, Boxes& boxes) {
    bool letto = false;
    const QStringList linee = Righe(file, &letto);
    if (!letto) {
        return proprie;
    }
    QList<QPair<QString, QString>> voci;
    bool dentro = false;
    for (const QString& linea : linee) {
        QString nome;
        if (Intestazione(linea, &nome)) {
            // Every header switches collection on or off, so entries under a section name repeated
            // later are gathered as well; the comparison ignores case.
            dentro = nome.compare(sezione, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype uguale = linea.indexOf(QLatin1Char('='));
        // Skips lines outside the section, lines without '=' or with an empty key (starting with
        // '='), and lines starting with ';', which are comments.
        if (!dentro || uguale <= 0 || linea.trimmed().startsWith(QLatin1Char(';'))) {
            continue;
        }
        // Splits at the first '=', so a value may itself contain '='.
        voci.append({linea.left(uguale).trimmed(), linea.mid(uguale + 1).trimmed()});
    }
    if (voci.isEmpty()) {
        return proprie;
    }
    Colonne caricate;
    for (const auto& voce : voci) {
        // Plain references rather than a structured binding: the lambdas below capture them, which
        // clang before 16 refuses for bindings.
        const QString& campo = voce.first;
        const QString& valore = voce.second;
        // One malformed entry abandons the whole file: columns already built are discarded and the
        // grid's own columns come back.
        if (!valore.contains(kDelimitatore)) {
            boxes.message(QStringLiteral("Key Delimiter Not Found"));
            return proprie;
        }
        const auto propria = std::find_if(proprie.begin(), proprie.end(), [&campo](const Colonna& c) {
            return c.campo.compare(campo, Qt::CaseInsensitive) == 0;
        });
        const bool giaCaricata = std::any_of(caricate.begin(), caricate.end(), [&campo](const Colonna& c) {
            return c.campo.compare(campo, Qt::CaseInsensitive) == 0;
        });
        const auto noto = std::find_if(campi.begin(), campi.end(), [&campo](const QString& c) {
            return c.compare(campo, Qt::CaseInsensitive) == 0;
        });
        // Both checks ignore case, so "code" and "CODE" count as the same field and only the first
        // of them is placed.
        if ((propria == proprie.end() && noto == campi.end()) || giaCaricata) {
            continue;  // a field this grid cannot show, or one already placed by an earlier entry
        }
        const QStringList parti = valore.split(kDelimitatore);
        Colonna c;
        // The spelling comes from the grid's own column or from `campi`, never from the file.
        c.campo = propria != proprie.end() ? propria->campo : *noto;
        bool ok = false;
        // A width that is not a number or is not above zero falls back: "0;;Title" on an own
        // column of width 80 gives 80, and a field that is only in `campi` gets the width of a
        // default Colonna.
        const int larghezza = parti.value(0).trimmed().toInt(&ok);
        c.larghezza = ok && larghezza > 0        ? larghezza
                      : propria != proprie.end() ? propria->larghezza
                                                 : Colonna{}.larghezza;
        // `value` gives an empty string for a missing part, so "120;;Title" leaves the flag text
        // and the group empty.
        c.titolo = parti.value(1);
        c.solaLettura = Sola_Lettura_Da_Testo(parti.value(2));
        c.gruppo = parti.value(3);
        caricate << c;
    }
    // Own columns that the file leaves out follow the loaded ones, in their own order.
    for (const Colonna& propria : proprie) {
        const bool presente = std::any_of(caricate.begin(), caricate.end(), [&propria](const Colonna& c) {
            return c.campo.compare(propria.campo, Qt::CaseInsensitive) == 0;
        });
        if (!presente) {
            caricate << propria;
        }
    }
    return caricate;
}

bool Salva_Layout(const QString& file, const QString& sezione, const Colonne& colonne) {
    if (colonne.isEmpty()) {
        return true;
    }
    bool letto = false;
    QStringList linee = Righe(file, &letto);
    // A file that does not exist yet reads as no lines, and a new file is written.
    if (!letto && QFile::exists(file)) {
        return false;  // rewriting a file we cannot read would lose its other sections
    }
    // Trailing empty lines are dropped so that repeated saves do not pile up blank lines.
    while (!linee.isEmpty() && linee.last().isEmpty()) {
        linee.removeLast();
    }
    QStringList sezioneNuova{QLatin1Char('[') + sezione + QLatin1Char(']')};
    for (const Colonna& c : colonne) {
        // The group is written only when it is set, so a column without one has three parts.
        QString valore = QString::number(c.larghezza) + kDelimitatore + c.titolo + kDelimitatore +
                         Testo_Da_Sola_Lettura(c.solaLettura);
        if (!c.gruppo.isEmpty()) {
            valore += kDelimitatore + c.gruppo;
        }
        sezioneNuova << c.campo + QLatin1Char('=') + valore;
    }
    // The other sections stay as they are; this one is replaced where it stood.
    QStringList risultato;
    bool dentro = false;
    bool scritta = false;
    // The new section goes in at the first header with this name; lines under that header, and
    // under any later header with the same name, are dropped until a different header comes. Lines
    // before the first header are kept.
    for (const QString& linea : linee) {
        QString nome;
        if (Intestazione(linea, &nome)) {
            dentro = nome.compare(sezione, Qt::CaseInsensitive) == 0;
            if (dentro && !scritta) {
                risultato << sezioneNuova;
                scritta = true;
            }
            if (dentro) {
                continue;
            }
        }
        if (!dentro) {
            risultato << linea;
        }
    }
    // If no such section exists, it is appended after one blank line, unless the last line is
    // already blank.
    if (!scritta) {
        if (!risultato.isEmpty() && !risultato.last().isEmpty()) {
            risultato << QString();
        }
        risultato << sezioneNuova;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    // Every line, the last one included, ends in "\r\n".
    out.write(toCp1252(risultato.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
    return out.commit();
}

}  // namespace velmora
