#include "output/File_Ordine.h"

#include <QFile>

#include "output/Stampa_Ordine.h"
#include "platform/Cp1252.h"
#include "session/Formati.h"

namespace velmora {

QString Nome_File_Ordine(int codiceCliente, const QDateTime& momento) {
    const qlonglong codice = codiceCliente;
    const QString cifre = QStringLiteral("%1").arg(codice < 0 ? -codice : codice, 5, 10, QLatin1Char('0'));
    return (codice < 0 ? QStringLiteral("-") : QString()) + cifre + QLatin1Char('_') +
           momento.date().toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
           momento.time().toString(QStringLiteral("HHmmss"));
}

QString Numero_File_Ordine(const QVariant& valore) {
    return formatNumber(valore.isNull() ? 0.0 : valore.toDouble(), QStringLiteral("0.00000"));
}

bool Nota_Vuota(const QString& nota) {
    for (const QChar c : nota) {
        if (c.unicode() > 0x20) {
            return false;
        }
    }
    return true;
}

QString Riga_File_Ordine(const Riga_Ordine& riga) {
    QString linea = riga.codice + QLatin1Char(';') + Numero_File_Ordine(riga.qta) + QLatin1Char(';') +
                    Numero_File_Ordine(riga.prezzo);
    const QString nota = riga.noteRiga.isNull() ? QString() : riga.noteRiga.toString();
    if (!Nota_Vuota(nota)) {
        QString testo = nota;
        testo.replace(QLatin1Char('\r'), QLatin1Char(' '));
        testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
        linea += QLatin1Char('#') + testo;
    }
    return linea;
}

QByteArray Testo_File_Ordine(const std::vector<Riga_Ordine>& righe) {
    QByteArray testo;
    for (const Riga_Ordine& riga : righe) {
        testo += toCp1252(Riga_File_Ordine(riga));
        testo += "\r\n";
    }
    return testo;
}

std::optional<File_Ordine> Crea_File_Ordine(Sessione& sessione, Gestione_Cliente& gestione) {
    const QDateTime adesso = sessione.clock().now();
    const std::optional<Dati_Stampa> dati = Leggi_Dati_Stampa(sessione, gestione);
    if (!dati) {
        return std::nullopt;
    }
    File_Ordine file;
    file.nome = Nome_File_Ordine(sessione.cliente().Codice_Cliente(), adesso);
    const QString cartella = sessione.cartella().path(QString::fromLatin1(InstallFolder::kOrders));
    file.pdf = cartella + QLatin1Char('/') + file.nome + QStringLiteral(".pdf");
    file.testo = cartella + QLatin1Char('/') + file.nome + QStringLiteral(".txt");

    // Everything is read and drawn before the first file is touched.
    const QByteArray pdf = Pdf_Ordine(*dati, &file.pagine);
    Ordine ordine(sessione);
    const QByteArray testo = Testo_File_Ordine(ordine.Righe());

    Scrivi_File(file.pdf, pdf);
    try {
        Scrivi_File(file.testo, testo);
    } catch (const std::exception&) {
        QFile::remove(file.pdf);
        throw;
    }
    return file;
}

}  // namespace velmora
