#include "output/Pdf_Autore.h"

#include <QRegularExpression>

namespace velmora {

namespace {

// A PDF literal string of printable ASCII; anything else becomes "?".
QByteArray stringaPdf(const QString& testo) {
    QByteArray out("(");
    for (const QChar c : testo) {
        const char16_t u = c.unicode();
        if (u == '(' || u == ')' || u == '\\') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u >= 0x20 && u < 0x7F) {
            out += static_cast<char>(u);
        } else {
            out += '?';
        }
    }
    return out + ')';
}

}  // namespace

bool Aggiungi_Autore_Pdf(QByteArray& pdf, const QString& autore) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailer = startxref < 0 ? -1 : pdf.lastIndexOf("trailer", startxref);
    if (trailer < 0) {
        return false;
    }
    const qsizetype inizioTrailer = pdf.indexOf("<<", trailer);
    const qsizetype fineTrailer = pdf.lastIndexOf(">>", startxref);
    if (inizioTrailer < 0 || fineTrailer < inizioTrailer) {
        return false;
    }
    const QByteArray dizionario = pdf.mid(inizioTrailer + 2, fineTrailer - inizioTrailer - 2);
    bool ok = false;
    const qlonglong precedente =
        pdf.mid(startxref + 9, pdf.indexOf("%%EOF", startxref) - startxref - 9).trimmed().toLongLong(&ok);
    static const QRegularExpression kInfo(QStringLiteral("/Info\\s+(\\d+)\\s+(\\d+)\\s+R"));
    const QRegularExpressionMatch info = kInfo.match(QString::fromLatin1(dizionario));
    if (!ok || !info.hasMatch()) {
        return false;
    }
    const QByteArray numero = info.captured(1).toLatin1();
    const QByteArray generazione = info.captured(2).toLatin1();

    // The information object as written: its dictionary is kept and the author added.
    const QByteArray intestazione = '\n' + numero + ' ' + generazione + " obj";
    const qsizetype oggetto = pdf.indexOf(intestazione);
    const qsizetype fineOggetto = oggetto < 0 ? -1 : pdf.indexOf("endobj", oggetto);
    const qsizetype inizioDiz = oggetto < 0 ? -1 : pdf.indexOf("<<", oggetto);
    const qsizetype fineDiz = fineOggetto < 0 ? -1 : pdf.lastIndexOf(">>", fineOggetto);
    if (fineOggetto < 0 || inizioDiz < 0 || inizioDiz > fineOggetto || fineDiz < inizioDiz) {
        return false;
    }
    const QByteArray voci = pdf.mid(inizioDiz + 2, fineDiz - inizioDiz - 2);
    if (voci.contains("/Author")) {
        return true;
    }

    if (!pdf.endsWith('\n')) {
        pdf += '\n';
    }
    const qsizetype posizione = pdf.size();
    pdf +=
        numero + ' ' + generazione + " obj\n<<" + voci + "/Author " + stringaPdf(autore) + "\n>>\nendobj\n";
    const qsizetype xref = pdf.size();
    pdf += "xref\n" + numero + " 1\n" +
           QStringLiteral("%1 %2 n \n")
               .arg(posizione, 10, 10, QLatin1Char('0'))
               .arg(generazione.toInt(), 5, 10, QLatin1Char('0'))
               .toLatin1();
    pdf += "trailer\n<<" + dizionario + "/Prev " + QByteArray::number(precedente) + "\n>>\nstartxref\n" +
           QByteArray::number(xref) + "\n%%EOF\n";
    return true;
}

}  // namespace velmora
