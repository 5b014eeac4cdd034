/*
 * Converts a grid's column list between tab-separated text entries and Colonna values, maps the
 * read-only flag to and from "T"/"F", and blanks titles that are bare "campo" markers.
 */
#include "widgets/Colonne.h"

#include <QRegularExpression>

namespace velmora {

bool Sola_Lettura_Da_Testo(const QString& testo) {
    return testo == QLatin1String("T");
}

QString Testo_Da_Sola_Lettura(bool solaLettura) {
    return solaLettura ? QStringLiteral("T") : QStringLiteral("F");
}

QString Titolo_Mostrato(const QString& titolo) {
    // Only "campo" followed by exactly three digits, with optional surrounding spaces, is blanked:
    // " campo012 " becomes empty, while "campo12" stays as it is.
    static const QRegularExpression kMarcatore(QStringLiteral("^\\s*campo\\d{3}\\s*$"));
    return kMarcatore.match(titolo).hasMatch() ? QString() : titolo;
}

Colonne Colonne_Da_Lista(const QStringList& voci) {
    Colonne colonne;
    for (const QString& voce : voci) {
        const QStringList parti = voce.split(QLatin1Char('\t'));
        Colonna c;
        // Missing fields read as empty through value(), so a short entry still yields a column.
        c.campo = parti.value(0);
        bool ok = false;
        const int larghezza = parti.value(1).toInt(&ok);
        // A width that is not a number, such as "abc" or an empty field, falls back to 10.
        c.larghezza = ok ? larghezza : 10;
        c.titolo = parti.value(2);
        c.solaLettura = Sola_Lettura_Da_Testo(parti.value(3));
        c.gruppo = parti.value(4);
        colonne << c;
    }
    return colonne;
}

QStringList Lista_Da_Colonne(const Colonne& colonne) {
    QStringList voci;
    for (const Colonna& c : colonne) {
        QString voce = c.campo + QLatin1Char('\t') + QString::number(c.larghezza) + QLatin1Char('\t') +
                       c.titolo + QLatin1Char('\t') + Testo_Da_Sola_Lettura(c.solaLettura);
        // The group is written only when it is set; fields after the fifth are not kept.
        if (!c.gruppo.isEmpty()) {
            voce += QLatin1Char('\t') + c.gruppo;
        }
        voci << voce;
    }
    return voci;
}

}  // namespace velmora
