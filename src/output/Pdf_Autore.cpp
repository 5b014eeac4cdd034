/*
 * Builds the bytes of a PDF incremental update that adds /Author. From the tail it takes the last
 * trailer, its /Info reference and the previous cross-reference offset. From the head it takes the
 * latest copy of the information object. It then emits a new version of that object, a one-entry
 * cross-reference section for it, and a trailer that repeats the old dictionary with /Prev.
 * Aggiungi_Autore_Pdf passes one in-memory PDF as both head and tail.
 */
#include "output/Pdf_Autore.h"

#include <QRegularExpression>

namespace velmora {

namespace {

// A PDF literal string of printable ASCII; anything else becomes "?".
QByteArray Stringa_Pdf(const QString& testo) {
    QByteArray out("(");
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        // Parentheses and backslashes are escaped so the literal string closes where intended.
        if (u == '(' || u == ')' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            // Any non-printable or non-ASCII character is replaced: "José" becomes "(Jos?)".
            out += '?';
        }
    }
    return out + ')';
}

}  // namespace

std::optional<QByteArray> Aggiornamento_Autore_Pdf(const QByteArray& testa, const QByteArray& coda,
                                                   qint64 dimensione, const QString& autore) {
    const qsizetype startxref = coda.lastIndexOf("startxref");
    // The trailer is searched backwards from the last startxref, so it is the trailer of the
    // file's latest section.
    const qsizetype trailer = startxref < 0 ? -1 : coda.lastIndexOf("trailer", startxref);
    if (trailer < 0) {
        return std::nullopt;
    }
    const qsizetype inizioTrailer = coda.indexOf("<<", trailer);
    // The dictionary's end is the last ">>" before startxref, which keeps any nested dictionaries
    // inside it.
    const qsizetype fineTrailer = coda.lastIndexOf(">>", startxref);
    if (inizioTrailer < 0 || fineTrailer < inizioTrailer) {
        return std::nullopt;
    }
    const QByteArray dizionario = coda.mid(inizioTrailer + 2, fineTrailer - inizioTrailer - 2);
    bool ok = false;
    // The 9 characters of "startxref" are skipped; what lies before "%%EOF" is the offset of the
    // previous cross-reference section, which the new trailer's /Prev must point to.
    const qlonglong precedente =
        coda.mid(startxref + 9, coda.indexOf("%%EOF", startxref) - startxref - 9).trimmed().toLongLong(&ok);
    static const QRegularExpression kInfo(QStringLiteral("/Info\\s+(\\d+)\\s+(\\d+)\\s+R"));
    const QRegularExpressionMatch info = kInfo.match(QString::fromLatin1(dizionario));
    if (!ok || !info.hasMatch()) {
        return std::nullopt;
    }
    const QByteArray numero = info.captured(1).toLatin1();
    const QByteArray generazione = info.captured(2).toLatin1();

    // The information object as written: its dictionary is kept and the author added.
    const QByteArray intestazione = '\n' + numero + ' ' + generazione + " obj";
    // The latest version of the object, should it have been updated before.
    const qsizetype oggetto = testa.lastIndexOf(intestazione);
    const qsizetype fineOggetto = oggetto < 0 ? -1 : testa.indexOf("endobj", oggetto);
    const qsizetype inizioDiz = oggetto < 0 ? -1 : testa.indexOf("<<", oggetto);
    // The last ">>" before endobj ends the object's own dictionary, so nested dictionaries stay in
    // voci.
    const qsizetype fineDiz = fineOggetto < 0 ? -1 : testa.lastIndexOf(">>", fineOggetto);
    if (fineOggetto < 0 || inizioDiz < 0 || inizioDiz > fineOggetto || fineDiz < inizioDiz) {
        return std::nullopt;
    }
    const QByteArray voci = testa.mid(inizioDiz + 2, fineDiz - inizioDiz - 2);
    // An existing author gives an empty result, which adds nothing, unlike the nullopt of a file
    // that could not be parsed.
    if (voci.contains("/Author")) {
        return QByteArray{};
    }

    QByteArray aggiunta;
    // The new object must start on a line of its own.
    if (!coda.endsWith('\n')) {
        aggiunta += '\n';
    }
    // The new object's byte offset in the grown file is the old size plus the newline that may
    // have been added.
    const qint64 posizione = dimensione + aggiunta.size();
    aggiunta +=
        numero + ' ' + generazione + " obj\n<<" + voci + "/Author " + Stringa_Pdf(autore) + "\n>>\nendobj\n";
    const qint64 xref = dimensione + aggiunta.size();
    // Each cross-reference entry is 20 bytes: an object at 1234 with generation 0 gives
    // "0000001234 00000 n " followed by a newline.
    aggiunta += "xref\n" + numero + " 1\n" +
                QStringLiteral("%1 %2 n \n")
                    .arg(posizione, 10, 10, QLatin1Char('0'))
                    .arg(generazione.toInt(), 5, 10, QLatin1Char('0'))
                    .toLatin1();
    aggiunta += "trailer\n<<" + dizionario + "/Prev " + QByteArray::number(precedente) + "\n>>\nstartxref\n" +
                QByteArray::number(xref) + "\n%%EOF\n";
    return aggiunta;
}

bool Aggiungi_Autore_Pdf(QByteArray& pdf, const QString& autore) {
    // The whole buffer serves as both the head and the tail, and its size is the offset where the
    // update starts.
    const std::optional<QByteArray> aggiunta = Aggiornamento_Autore_Pdf(pdf, pdf, pdf.size(), autore);
    if (!aggiunta) {
        return false;
    }
    pdf += *aggiunta;
    return true;
}

}  // namespace velmora
