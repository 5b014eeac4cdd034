/*
 * Lays out and paints the printout's text in millimetres. Carattere picks the monospaced font,
 * Stampabile blanks control characters, and Metrica measures widths, multiplying length by a
 * single pitch when the font really is fixed-pitch. Testo_Disposto splits a text into lines: a
 * line that fits is kept as a plain string, and one that does not is wrapped by a QTextLayout,
 * which the object keeps. Callers size a page with Altezza and Entrano, then pass the same range
 * to Disegna. Each height is stored in millimetres and turned back into device units with `k`.
 */
#include "output/Testo_Disposto.h"

#include <algorithm>
#include <iterator>

#include <QFontInfo>
#include <QTextOption>

namespace velmora::stampa {

QFont Carattere(double punti, bool grassetto) {
    QFont font;
    // Courier New where it is installed; Liberation Mono has the same metrics.
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString Stampabile(const QString& testo, bool righe) {
    QString out = testo;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        // C0 controls below 0x20 and the 0x7F–0x9F range become blanks; CR and LF survive only
        // when `righe` is set, so "a\tb" gives "a b".
        if ((u < 0x20 && !(righe && (u == '\r' || u == '\n'))) || (u >= 0x7F && u < 0xA0)) {
            c = QLatin1Char(' ');
        }
    }
    return out;
}

Metrica::Metrica(const QFont& font, QPaintDevice* device) : m_font(font), m_metriche(font, device) {
    // The advance of 'M' is the pitch every other character is compared with.
    m_passo = m_metriche.horizontalAdvance(QLatin1Char('M'));
    m_fisso = QFontInfo(font).fixedPitch();
    // QFontInfo's fixed-pitch flag alone is not enough: if any of these four advances differs from
    // the pitch by 1e-3 device units or more (for example, a substituted font), the fast path is
    // off and every text is measured.
    for (const char16_t c : {u'i', u'W', u' ', u'\u20AC'}) {
        m_fisso = m_fisso && qAbs(m_metriche.horizontalAdvance(QChar(c)) - m_passo) < 1e-3;
    }
}

double Metrica::Larghezza(const QString& testo) const {
    // With a pitch of 10, "Totale" gives 6 × 10 = 60. One character outside Uguale sends the whole
    // text to horizontalAdvance, and an empty text gives 0.
    if (m_fisso && std::all_of(testo.begin(), testo.end(), Uguale)) {
        return testo.size() * m_passo;
    }
    return m_metriche.horizontalAdvance(testo);
}

bool Metrica::Uguale(QChar c) {
    static constexpr char16_t kAlti[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                         0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                         0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                         0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
    const char16_t u = c.unicode();
    // Printable ASCII, the 0xA0–0xFF range, and the code points listed in kAlti.
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) ||
           std::find(std::begin(kAlti), std::end(kAlti), u) != std::end(kAlti);
}

Testo_Disposto::Testo_Disposto(const QString& testo, const Metrica& metrica, QPaintDevice* device,
                               double larghezza, double k)
    : m_font(metrica.Font()), m_k(k), m_ascesa(metrica.Ascesa()) {
    // An empty text has no lines: Righe() is 0 and Altezza() is 0.
    if (testo.isEmpty()) {
        return;
    }
    // CRLF is replaced before a lone CR; the other order would turn each CRLF into two breaks and
    // add a blank line.
    QString righe = Stampabile(testo, true);
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    righe.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const double altezza = metrica.Altezza() / k;
    for (const QStringView riga : QStringView(righe).split(QLatin1Char('\n'))) {
        const QString paragrafo = riga.toString();
        // Both sides are in device units: the width in millimetres times `k`.
        if (metrica.Larghezza(paragrafo) <= larghezza * k + kEpsilon) {
            // A line that fits, even an empty one between two breaks, takes one full font height.
            m_linee.push_back({-1, 0, paragrafo, altezza});
            continue;
        }
        auto layout = std::make_unique<QTextLayout>(paragrafo, m_font, device);
        QTextOption opzioni(Qt::AlignLeft);
        opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout->setTextOption(opzioni);
        layout->beginLayout();
        double y = 0;
        for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
            line.setLineWidth(larghezza * k);
            line.setPosition(QPointF(0, y));
            y += line.height();
            // m_layout.size() is the index the layout gets when it is pushed below, so each
            // wrapped line points to its own paragraph's layout.
            m_linee.push_back(
                {static_cast<int>(m_layout.size()), line.lineNumber(), QString(), line.height() / k});
        }
        layout->endLayout();
        m_layout.push_back(std::move(layout));
    }
}

double Testo_Disposto::Altezza(int da, int a) const {
    double h = 0;
    for (int i = da; i < a; ++i) {
        h += m_linee[static_cast<size_t>(i)].altezza;
    }
    return h;
}

int Testo_Disposto::Entrano(int da, double spazio) const {
    int n = da;
    double h = 0;
    while (n < Righe() && h + m_linee[static_cast<size_t>(n)].altezza <= spazio + kEpsilon) {
        h += m_linee[static_cast<size_t>(n)].altezza;
        ++n;
    }
    return n;
}

void Testo_Disposto::Disegna(QPainter& painter, double x, double y, int da, int a) const {
    painter.setPen(Qt::black);
    painter.setFont(m_font);
    double top = y * m_k;
    for (int i = da; i < a; ++i) {
        const Linea& linea = m_linee[static_cast<size_t>(i)];
        if (linea.layout < 0) {
            if (!linea.testo.isEmpty()) {
                // drawText takes a baseline, so the line's top is moved down by the ascent.
                painter.drawText(QPointF(x * m_k, top + m_ascesa), linea.testo);
            }
        } else {
            const QTextLine line = m_layout[static_cast<size_t>(linea.layout)]->lineAt(linea.indice);
            // line.y() is the line's offset inside its layout; subtracting it puts that line's own
            // top at `top`.
            line.draw(&painter, QPointF(x * m_k, top - line.y()));
        }
        top += linea.altezza * m_k;
    }
}

}  // namespace velmora::stampa
