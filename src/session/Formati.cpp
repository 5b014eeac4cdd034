#include "session/Formati.h"

#include <cmath>

#include <QLocale>

namespace velmora {

QString Formati_Decimali(int decimals) {
    Q_ASSERT(decimals >= 0 && decimals <= 15);
    if (decimals <= 0) {
        return QStringLiteral(",0");
    }
    return QStringLiteral(",0.") + QString(decimals, QLatin1Char('0'));
}

namespace {

// The value as the decimal number its 15 significant digits spell, rounded half away from zero
// to `decimals` places: 10.555 (stored as 10.55499999...) shows as 10,56, and a product such as
// 0.35 x 3 (1.0499999...) as 1,05, as the amounts were worked out in decimals.
QString Decimale_Arrotondato(double value, int decimals) {
    if (!std::isfinite(value)) {
        return QString::number(value);
    }
    const QByteArray e = QByteArray::number(std::fabs(value), 'e', 14);  // d.dddddddddddddde±x
    const qsizetype mark = e.indexOf('e');
    QByteArray digits = e.left(mark);
    digits.remove(1, 1);  // the point
    const int exponent = e.mid(mark + 1).toInt();
    // Digits before the point: exponent + 1 (possibly <= 0). Keep that many plus `decimals`.
    const int keep = exponent + 1 + decimals;
    if (keep < 0) {
        return QStringLiteral("0") +
               (decimals > 0 ? QStringLiteral(".") + QString(decimals, QLatin1Char('0')) : QString());
    }
    QByteArray kept = digits.left(keep);
    while (kept.size() < keep) {
        kept.append('0');
    }
    if (keep < digits.size() && digits[keep] >= '5') {
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[i] == '9') {
            kept[i] = '0';
            --i;
        }
        if (i >= 0) {
            kept[i] = static_cast<char>(kept[i] + 1);
        } else {
            kept.prepend('1');
        }
    }
    if (kept.size() <= decimals) {
        kept = QByteArray(decimals - kept.size() + 1, '0') + kept;
    }
    QByteArray out = kept.left(kept.size() - decimals);
    if (decimals > 0) {
        out += '.' + kept.right(decimals);
    }
    return (value < 0 ? QStringLiteral("-") : QString()) + QString::fromLatin1(out);
}

}  // namespace

QString Format_Number(double value, const QString& mask) {
    const bool grouped = mask.startsWith(QLatin1Char(','));
    const qsizetype point = mask.indexOf(QLatin1Char('.'));
    const int decimals = point < 0 ? 0 : static_cast<int>(mask.size() - point - 1);
    QLocale italian(QLocale::Italian, QLocale::Italy);
    italian.setNumberOptions(grouped ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    // The decimal text, then shown with the Italian separators.
    const QString decimale = Decimale_Arrotondato(value, decimals);
    const qsizetype punto = decimale.indexOf(QLatin1Char('.'));
    const QString intera = punto < 0 ? decimale : decimale.left(punto);
    bool ok = false;
    const qlonglong parteIntera = intera.toLongLong(&ok);
    QString text;
    if (ok) {
        text = italian.toString(parteIntera);
        if (intera.startsWith(QLatin1Char('-')) && parteIntera == 0) {
            text.prepend(QLatin1Char('-'));
        }
        if (punto >= 0) {
            text += italian.decimalPoint() + decimale.mid(punto + 1);
        }
    } else {
        text = italian.toString(value, 'f', decimals);  // beyond 18 integer digits
    }
    // No "-0" for a value that rounds to zero.
    if (text.startsWith(QLatin1Char('-'))) {
        bool allZero = true;
        for (qsizetype i = 1; i < text.size(); ++i) {
            if (text[i].isDigit() && text[i] != QLatin1Char('0')) {
                allZero = false;
                break;
            }
        }
        if (allZero) {
            text.remove(0, 1);
        }
    }
    return text;
}

Maschere Maschere::Imposta_Formati(int u, int i) {
    Maschere m;
    m.prezzoListino = Formati_Decimali(u);
    m.scontoCatalogo = Formati_Decimali(2);
    m.prezzoOrdine = Formati_Decimali(u);
    m.importoOrdine = Formati_Decimali(i);
    m.pesoOrdine = Formati_Decimali(2);
    m.mcOrdine = Formati_Decimali(4);
    m.qtaStampa = Formati_Decimali(2);
    m.fasce = Formati_Decimali(2);
    return m;
}

}  // namespace velmora
