#include "output/Stampa_Ordine.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <stdexcept>

#include <QBuffer>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextLayout>

#include "output/Pdf_Autore.h"
#include "session/Formati.h"

namespace velmora {

namespace {

// The layout, in millimetres from the top-left corner of the printable area.
constexpr double kLarghezza = 197.3;
constexpr double kTestata = 65.881;
constexpr double kBanda = 10.848;
constexpr double kTestoTop = 1.058;
constexpr double kNotaTop = 5.821;
constexpr double kNotaAltezza = 5.027;
constexpr double kNotaSotto = 1.27;
// Where the rest of a note continues when its band had to go on over the next page.
constexpr double kSeguitoTop = 1.058;
constexpr double kPiede = 26.723;
constexpr double kRaggio = 2.5;
constexpr double kLinea = 0.2;
constexpr double kMargine = 6.35;
constexpr double kEpsilon = 1e-6;
// Texts too long for their place are drawn smaller, down to this size, before they are cut.
constexpr double kPuntiMinimi = 6.0;

const QColor kArgento(192, 192, 192);

struct Colonna {
    double left;
    double width;
};
constexpr Colonna kCodice{1.059, 35.453};
constexpr Colonna kDescrizione{37.305, 133.615};
constexpr Colonna kQuantita{172.244, 21.431};

QFont carattere(double punti, bool grassetto) {
    QFont font;
    // Courier New where it is installed; Liberation Mono has the same metrics.
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// A text as it can be printed: control characters (a tab, a stray escape or NUL typed into a
// note) would come out as boxes or move the text; each becomes one blank. Line breaks stay
// when `righe` is set, else they become blanks too.
QString stampabile(const QString& testo, bool righe) {
    QString out = testo;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && !(righe && (u == '\r' || u == '\n'))) || (u >= 0x7F && u < 0xA0)) {
            c = QLatin1Char(' ');
        }
    }
    return out;
}

// The widths of texts in one font. Courier New and Liberation Mono give every character of the
// Windows-1252 code page the same advance: the width of such a text is its length times that
// advance, with no shaping. Other texts, and other fonts, are measured.
class Metrica {
public:
    Metrica(const QFont& font, QPaintDevice* device) : m_font(font), m_metriche(font, device) {
        m_passo = m_metriche.horizontalAdvance(QLatin1Char('M'));
        m_fisso = QFontInfo(font).fixedPitch();
        for (const char16_t c : {u'i', u'W', u' ', u'\u20AC'}) {
            m_fisso = m_fisso && qAbs(m_metriche.horizontalAdvance(QChar(c)) - m_passo) < 1e-3;
        }
    }

    const QFont& font() const { return m_font; }
    double ascesa() const { return m_metriche.ascent(); }
    double altezza() const { return m_metriche.height(); }
    // In device units.
    double larghezza(const QString& testo) const {
        if (m_fisso && std::all_of(testo.begin(), testo.end(), uguale)) {
            return testo.size() * m_passo;
        }
        return m_metriche.horizontalAdvance(testo);
    }

private:
    // A character of Windows-1252 other than a control: the width every one has in the font.
    static bool uguale(QChar c) {
        static constexpr char16_t kAlti[] = {0x20AC, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x017D, 0x2018,
                                             0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC,
                                             0x2122, 0x0161, 0x203A, 0x0153, 0x017E, 0x0178};
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) ||
               std::find(std::begin(kAlti), std::end(kAlti), u) != std::end(kAlti);
    }

    QFont m_font;
    QFontMetricsF m_metriche;
    double m_passo = 0;
    bool m_fisso = false;
};

// Text laid out in a width, line by line: every line break starts a new line, and a line too
// wide for the width is wrapped at word boundaries (a word longer than the width is broken
// where it must). A line that fits is drawn as it is, without a layout. Heights are in
// millimetres.
class Testo_Disposto {
public:
    Testo_Disposto() = default;
    Testo_Disposto(const QString& testo, const Metrica& metrica, QPaintDevice* device, double larghezza,
                   double k)
        : m_font(metrica.font()), m_k(k), m_ascesa(metrica.ascesa()) {
        if (testo.isEmpty()) {
            return;
        }
        QString righe = stampabile(testo, true);
        righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        righe.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        const double altezza = metrica.altezza() / k;
        for (const QStringView riga : QStringView(righe).split(QLatin1Char('\n'))) {
            const QString paragrafo = riga.toString();
            if (metrica.larghezza(paragrafo) <= larghezza * k + kEpsilon) {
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
                m_linee.push_back(
                    {static_cast<int>(m_layout.size()), line.lineNumber(), QString(), line.height() / k});
            }
            layout->endLayout();
            m_layout.push_back(std::move(layout));
        }
    }

    int righe() const { return static_cast<int>(m_linee.size()); }
    double altezza(int da, int a) const {
        double h = 0;
        for (int i = da; i < a; ++i) {
            h += m_linee[static_cast<size_t>(i)].altezza;
        }
        return h;
    }
    double altezza() const { return altezza(0, righe()); }
    // How many lines from `da` fit in a height.
    int entrano(int da, double spazio) const {
        int n = da;
        double h = 0;
        while (n < righe() && h + m_linee[static_cast<size_t>(n)].altezza <= spazio + kEpsilon) {
            h += m_linee[static_cast<size_t>(n)].altezza;
            ++n;
        }
        return n;
    }
    // Draws lines [da, a) with the first one's top at (x, y) millimetres.
    void disegna(QPainter& painter, double x, double y, int da, int a) const {
        painter.setPen(Qt::black);
        painter.setFont(m_font);
        double top = y * m_k;
        for (int i = da; i < a; ++i) {
            const Linea& linea = m_linee[static_cast<size_t>(i)];
            if (linea.layout < 0) {
                if (!linea.testo.isEmpty()) {
                    painter.drawText(QPointF(x * m_k, top + m_ascesa), linea.testo);
                }
            } else {
                const QTextLine line = m_layout[static_cast<size_t>(linea.layout)]->lineAt(linea.indice);
                line.draw(&painter, QPointF(x * m_k, top - line.y()));
            }
            top += linea.altezza * m_k;
        }
    }
    void disegna(QPainter& painter, double x, double y) const { disegna(painter, x, y, 0, righe()); }

private:
    struct Linea {
        int layout;  // -1: drawn as it is
        int indice;  // the line of the layout
        QString testo;
        double altezza;
    };

    QFont m_font;
    double m_k = 1;
    double m_ascesa = 0;
    std::vector<Linea> m_linee;
    std::vector<std::unique_ptr<QTextLayout>> m_layout;
};

// One order line laid out: where its texts go and how tall its band is.
struct Banda {
    Riga_Stampa riga;
    Testo_Disposto codice;
    Testo_Disposto descrizione;
    Testo_Disposto nota;
    double notaTop = kNotaTop;
    double altezza = kBanda;
};

// The lines of a list held in memory.
class Righe_Vettore final : public Righe_Stampa {
public:
    explicit Righe_Vettore(const std::vector<Riga_Stampa>& righe) : m_righe(righe) {}
    bool prossima(Riga_Stampa& riga) override {
        if (m_prossima >= m_righe.size()) {
            return false;
        }
        riga = m_righe[m_prossima++];
        return true;
    }

private:
    const std::vector<Riga_Stampa>& m_righe;
    size_t m_prossima = 0;
};

class Pittore {
public:
    Pittore(QPagedPaintDevice& device, const Dati_Stampa& dati)
        : m_device(device),
          m_dati(dati),
          m_normale(carattere(10, false)),
          m_grassetto(carattere(10, true)),
          m_titolo(carattere(20, true)),
          m_mNormale(m_normale, &device),
          m_mGrassetto(m_grassetto, &device),
          m_mTitolo(m_titolo, &device) {
        m_kx = device.logicalDpiX() / 25.4;
        m_ky = device.logicalDpiY() / 25.4;
        m_fondo = device.pageLayout().paintRect(QPageLayout::Millimeter).height();
        m_riga = m_mNormale.altezza() / m_ky;
        // The boxes of the page header and of the notes are the same on every page.
        m_destinatario = inRiquadro(m_dati.destinatario, 86.784, 23.283);
        m_note = inRiquadro(m_dati.note, 173.302, 19.579);
    }

    int disegna(Righe_Stampa& righe) {
        if (!m_painter.begin(&m_device)) {
            while (righe.prossima(m_prossima)) {
                // Every line is taken even so: whoever hands them out may count on it.
            }
            return 0;
        }
        nuovaPagina();
        bool ancora = righe.prossima(m_prossima);
        if (!ancora) {
            piede();
        }
        while (ancora) {
            const int cliente = m_prossima.cliente;
            // A customer's lines stay together on one page where they fit, notes box included:
            // they are laid out ahead only while they could still fit on one page.
            std::deque<Banda> attesa;
            double totale = kPiede;
            while (ancora && m_prossima.cliente == cliente && totale <= spazioPagina() + kEpsilon) {
                attesa.push_back(disponi(m_prossima));
                totale += attesa.back().altezza;
                ancora = righe.prossima(m_prossima);
            }
            const bool intero = !ancora || m_prossima.cliente != cliente;
            if (intero && !inCimaPagina() && m_y + totale > m_fondo + kEpsilon &&
                totale <= spazioPagina() + kEpsilon) {
                nuovaPagina();
            }
            for (const Banda& banda : attesa) {
                disegnaBanda(banda);
            }
            attesa.clear();
            // The rest of a group longer than a page, one line at a time.
            while (ancora && m_prossima.cliente == cliente) {
                disegnaBanda(disponi(m_prossima));
                ancora = righe.prossima(m_prossima);
            }
            piede();
        }
        m_painter.end();
        return m_pagine;
    }

private:
    QRectF mm(double left, double top, double width, double height) const {
        return QRectF(left * m_kx, top * m_ky, width * m_kx, height * m_ky);
    }

    double spazioPagina() const { return m_fondo - kTestata; }
    bool inCimaPagina() const { return m_y <= kTestata + kEpsilon; }

    void nuovaPagina() {
        if (m_pagine > 0) {
            m_device.newPage();
        }
        ++m_pagine;
        m_y = kTestata;
        testata();
    }

    void rettangolo(const QRectF& r, const QColor& riempimento, bool bordo) {
        m_painter.setPen(bordo ? QPen(Qt::black, kLinea * m_kx) : QPen(Qt::NoPen));
        m_painter.setBrush(riempimento);
        m_painter.drawRect(r);
    }

    void riquadro(const QRectF& r) {
        m_painter.setPen(QPen(Qt::black, kLinea * m_kx));
        m_painter.setBrush(Qt::white);
        m_painter.drawRoundedRect(r, kRaggio * m_kx, kRaggio * m_ky);
    }

    // One line of text in a place `larghezza` wide, never wrapped (line breaks become blanks).
    // With `restringi` a text wider than its place is drawn smaller until it fits; a text that
    // still does not fit is cut at the edge of its place, its beginning shown.
    void testo(double left, double top, double larghezza, const QString& text, const Metrica& metrica,
               Qt::Alignment allineamento = Qt::AlignLeft, bool restringi = true) {
        if (text.isEmpty()) {
            return;
        }
        const QString t = stampabile(text, false);
        std::optional<Metrica> ridotta;
        const Metrica* metriche = &metrica;
        double avanzo = metriche->larghezza(t) / m_kx;
        while (restringi && avanzo > larghezza + kEpsilon && metriche->font().pointSizeF() > kPuntiMinimi) {
            QFont usato = metriche->font();
            usato.setPointSizeF(usato.pointSizeF() - 0.5);
            ridotta.emplace(usato, &m_device);
            metriche = &*ridotta;
            avanzo = metriche->larghezza(t) / m_kx;
        }
        const bool taglia = avanzo > larghezza + kEpsilon;
        double x = left;
        if (!taglia && (allineamento & Qt::AlignRight)) {
            x = left + larghezza - avanzo;
        } else if (!taglia && (allineamento & Qt::AlignHCenter)) {
            x = left + (larghezza - avanzo) / 2;
        }
        m_painter.setFont(metriche->font());
        m_painter.setPen(Qt::black);
        if (taglia) {
            m_painter.save();
            m_painter.setClipRect(mm(left, top, larghezza, metriche->altezza() / m_ky));
        }
        m_painter.drawText(QPointF(x * m_kx, top * m_ky + metriche->ascesa()), t);
        if (taglia) {
            m_painter.restore();
        }
    }

    // Text of several lines in a fixed box: wrapped at word boundaries, drawn smaller when it
    // is taller than the box, and cut at the box's height only when even the smallest size
    // does not fit.
    Testo_Disposto inRiquadro(const QString& text, double width, double height) const {
        QFont font = m_normale;
        for (;;) {
            Testo_Disposto disposto(text, Metrica(font, &m_device), &m_device, width, m_kx);
            if (disposto.altezza() <= height + kEpsilon || font.pointSizeF() <= kPuntiMinimi) {
                return disposto;
            }
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
    }

    void testata() {
        const Dati_Stampa& d = m_dati;
        rettangolo(mm(0, 0, kLarghezza, 11.377), Qt::white, true);
        rettangolo(mm(0.794, 1.058, 195.792, 9.525), kArgento, false);
        testo(1.323, 1.588, 194.734, d.titolo, m_mTitolo, Qt::AlignHCenter);
        testo(148.432, 12.7, 48.154, d.data, m_mTitolo, Qt::AlignRight);

        // The customer block. Texts stay inside the box: the recipient box begins right after it.
        riquadro(mm(0.529, 23.813, 104.511, 33.338));
        testo(3.175, 25.929, 84.402 - 3.175 - 1, d.titoloCliente, m_mGrassetto);
        testo(84.402, 25.929, 14.817, d.codiceCliente, m_mNormale, Qt::AlignRight);
        const double fineCliente = 0.529 + 104.511 - 1 - 3.175;
        const double righe[5] = {30.956, 35.454, 39.952, 44.45, 48.948};
        for (int i = 0; i < 5; ++i) {
            testo(3.175, righe[i], fineCliente, d.righeCliente[static_cast<size_t>(i)], m_mNormale);
        }

        riquadro(mm(106.627, 23.813, 90.488, 33.338));
        testo(109.538, 25.929, 106.627 + 90.488 - 1 - 109.538, d.titoloDestinatario, m_mGrassetto);
        m_destinatario.disegna(m_painter, 109.273, 30.956, 0, m_destinatario.entrano(0, 23.283));

        rettangolo(mm(0, 59.002, kLarghezza, 6.879), kArgento, false);
        testo(kCodice.left, 60.325, kCodice.width, d.titoloCodice, m_mNormale);
        testo(kDescrizione.left, 60.325, kDescrizione.width, d.titoloDescrizione, m_mNormale);
        testo(kQuantita.left, 60.325, kQuantita.width, d.titoloQuantita, m_mNormale, Qt::AlignRight);
    }

    // A code or a description too long for one line of its column goes on over further lines
    // (nothing of an article's identity is cut), and the note and the band move down with it.
    Banda disponi(const Riga_Stampa& riga) const {
        Banda b;
        b.riga = riga;
        b.codice = Testo_Disposto(riga.codice, m_mNormale, &m_device, kCodice.width, m_kx);
        b.descrizione = Testo_Disposto(riga.descrizione, m_mNormale, &m_device, kDescrizione.width, m_kx);
        b.nota = Testo_Disposto(riga.nota, m_mNormale, &m_device, kDescrizione.width, m_kx);
        const double oltre = std::max(0.0, b.descrizione.altezza() - m_riga);
        b.notaTop = kNotaTop + oltre;
        const double nota = b.nota.altezza();
        b.altezza = nota <= kNotaAltezza + kEpsilon ? kBanda + oltre
                                                    : std::max(kBanda + oltre, b.notaTop + nota + kNotaSotto);
        b.altezza = std::max(b.altezza, kTestoTop + b.codice.altezza() + kNotaSotto);
        return b;
    }

    void disegnaBanda(const Banda& b) {
        const double h = b.altezza;
        if (m_y + h > m_fondo + kEpsilon && !inCimaPagina()) {
            nuovaPagina();
        }
        const Testo_Disposto& nota = b.nota;
        if (m_y + h <= m_fondo + kEpsilon) {
            rettangolo(mm(0, m_y, kLarghezza, h), Qt::white, true);
            campiRiga(b);
            rettangolo(mm(kDescrizione.left, m_y + b.notaTop, kDescrizione.width,
                          std::max(kNotaAltezza, nota.altezza())),
                       kArgento, false);
            nota.disegna(m_painter, kDescrizione.left, m_y + b.notaTop);
            m_y += h;
            return;
        }
        // A note taller than a whole page goes on over the following pages: nothing is cut.
        int da = 0;
        bool prima = true;
        while (da < nota.righe()) {
            const double top = prima ? b.notaTop : kSeguitoTop;
            int a = nota.entrano(da, m_fondo - m_y - top - kNotaSotto);
            if (a == da) {
                a = da + 1;  // a single line taller than the page is drawn as it is
            }
            const double altezzaTesto = nota.altezza(da, a);
            const double fine = a < nota.righe() ? m_fondo - m_y : top + altezzaTesto + kNotaSotto;
            rettangolo(mm(0, m_y, kLarghezza, fine), Qt::white, true);
            if (prima) {
                campiRiga(b);
            }
            rettangolo(mm(kDescrizione.left, m_y + top, kDescrizione.width, altezzaTesto), kArgento, false);
            nota.disegna(m_painter, kDescrizione.left, m_y + top, da, a);
            m_y += fine;
            da = a;
            prima = false;
            if (da < nota.righe()) {
                nuovaPagina();
            }
        }
    }

    void campiRiga(const Banda& b) {
        b.codice.disegna(m_painter, kCodice.left, m_y + kTestoTop);
        b.descrizione.disegna(m_painter, kDescrizione.left, m_y + kTestoTop);
        // A quantity of eight digits does not fit at full size: smaller, never cut.
        testo(kQuantita.left, m_y + kTestoTop, kQuantita.width, b.riga.quantita, m_mNormale, Qt::AlignRight);
    }

    // The group footer: the order's notes.
    void piede() {
        if (m_y + kPiede > m_fondo + kEpsilon && !inCimaPagina()) {
            nuovaPagina();
        }
        riquadro(mm(20.638, m_y + 1.058, 176.213, 22.225));
        testo(0.794, m_y + 2.117, 20.638 - 0.794 - 0.5, m_dati.titoloNote, m_mGrassetto);
        m_note.disegna(m_painter, 22.225, m_y + 2.381, 0, m_note.entrano(0, 19.579));
        m_y += kPiede;
    }

    QPagedPaintDevice& m_device;
    const Dati_Stampa& m_dati;
    QPainter m_painter;
    QFont m_normale;
    QFont m_grassetto;
    QFont m_titolo;
    Metrica m_mNormale;
    Metrica m_mGrassetto;
    Metrica m_mTitolo;
    Testo_Disposto m_destinatario;
    Testo_Disposto m_note;
    Riga_Stampa m_prossima;
    double m_kx = 1;
    double m_ky = 1;
    double m_fondo = 0;
    double m_riga = 0;
    double m_y = 0;
    int m_pagine = 0;
};

QString campo(const QVariant& valore) {
    return valore.isNull() ? QString() : valore.toString();
}

// Hands the printed PDF on to the file while keeping its first and last bytes, where the
// information object and the trailer stand: the author is added without reading the file back.
class Scrittura_Pdf final : public QIODevice {
public:
    static constexpr qsizetype kTesta = 64 * 1024;
    static constexpr qsizetype kCoda = 64 * 1024;

    explicit Scrittura_Pdf(QIODevice& file) : m_file(file) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    const QByteArray& testa() const { return m_testa; }
    QByteArray coda() const { return m_coda.right(kCoda); }
    qint64 scritti() const { return m_scritti; }
    bool fallito() const { return m_fallito; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override {
        if (m_testa.size() < kTesta) {
            m_testa.append(data, std::min<qint64>(len, kTesta - m_testa.size()));
        }
        m_coda.append(data, len);
        if (m_coda.size() > 2 * kCoda) {
            m_coda.remove(0, m_coda.size() - kCoda);
        }
        const qint64 n = m_file.write(data, len);
        if (n != len) {
            m_fallito = true;
        }
        m_scritti += len;
        return len;
    }

private:
    QIODevice& m_file;
    QByteArray m_testa;
    QByteArray m_coda;
    qint64 m_scritti = 0;
    bool m_fallito = false;
};

}  // namespace

Cursore_Righe::Cursore_Righe(Sessione& sessione, const QString& mascheraQuantita)
    : m_query(sessione.connessione(),
              QStringLiteral("SELECT CLIENTE, PROGR, CODICE, DESCRIZIONE, QTA, PREZZO, NOTE_RIGA FROM ORDINI "
                             "ORDER BY CLIENTE, PROGR")),
      m_maschera(mascheraQuantita) {}

bool Cursore_Righe::prossima(Riga_Stampa& riga) {
    if (!m_aperto) {
        m_query.open();
        m_aperto = true;
    }
    if (!m_query.next()) {
        m_query.closeCursor();
        return false;
    }
    m_corrente.cliente = m_query.value(0).toInt();
    m_corrente.progr = m_query.value(1).toInt();
    m_corrente.codice = m_query.value(2).toString();
    m_corrente.descrizione = m_query.value(3);
    m_corrente.qta = m_query.value(4);
    m_corrente.prezzo = m_query.value(5);
    m_corrente.noteRiga = m_query.value(6);
    riga.cliente = m_corrente.cliente;
    riga.codice = m_corrente.codice;
    riga.descrizione = campo(m_corrente.descrizione);
    riga.quantita = m_corrente.qta.isNull() ? QString() : formatNumber(m_corrente.qta.toDouble(), m_maschera);
    riga.nota = campo(m_corrente.noteRiga);
    return true;
}

QString Riga_Localita(const QVariant& cap, const QVariant& citta, const QVariant& provincia) {
    QString inizio;
    const QString testoCap = campo(cap).trimmed();
    bool numero = false;
    const qlonglong valore = testoCap.toLongLong(&numero);
    if (testoCap.isEmpty() || (numero && valore == 0)) {
        inizio.clear();
    } else if (numero) {
        inizio = (valore < 0 ? QStringLiteral("-") : QString()) +
                 QStringLiteral("%1").arg(valore < 0 ? -valore : valore, 5, 10, QLatin1Char('0')) +
                 QStringLiteral("  ");
    } else {
        inizio = testoCap + QStringLiteral("  ");
    }
    return inizio + campo(citta) + QLatin1Char(' ') + campo(provincia);
}

std::optional<Dati_Stampa> Leggi_Testata_Stampa(Sessione& sessione, Gestione_Cliente& gestione) {
    gestione.Carica_Cliente(sessione.cliente().Codice_Cliente());
    if (sessione.terminata()) {
        return std::nullopt;
    }
    const Cliente_Corrente& cliente = sessione.cliente();
    const Testi& testi = sessione.testi();
    const auto t = [&testi](const char* codice) { return testi.testo(QString::fromLatin1(codice)); };

    Dati_Stampa d;
    d.titolo = t("A66") + QStringLiteral(" - ") + t("A67");
    d.data = sessione.clock().today().toString(QStringLiteral("dd/MM/yyyy"));
    d.titoloCliente = t("A28");
    d.titoloDestinatario = t("A43");
    d.titoloCodice = t("A11");
    d.titoloDescrizione = t("A12");
    d.titoloQuantita = t("A25");
    d.titoloNote = t("A45");

    d.codiceCliente = QString::number(cliente.campo("CLI_CODICE").toLongLong());
    d.righeCliente[0] = campo(cliente.campo("CLI_RAGSOC"));
    d.righeCliente[1] = campo(cliente.campo("CLI_RAGSOC2"));
    d.righeCliente[2] = campo(cliente.campo("CLI_INDIRIZZO"));
    d.righeCliente[3] = campo(cliente.campo("CLI_INDIRIZZO2"));
    d.righeCliente[4] =
        Riga_Localita(cliente.campo("CLI_CAP"), cliente.campo("CLI_CITTA"), cliente.campo("CLI_PROVINCIA"));

    Ordine ordine(sessione);
    const Testata_Ordine testata = ordine.Testata();
    d.destinatario = campo(testata.destinatario);
    d.note = campo(testata.note);
    d.totali = ordine.Calcola_Totali();
    return d;
}

std::optional<Dati_Stampa> Leggi_Dati_Stampa(Sessione& sessione, Gestione_Cliente& gestione) {
    std::optional<Dati_Stampa> d = Leggi_Testata_Stampa(sessione, gestione);
    if (!d) {
        return d;
    }
    Cursore_Righe righe(sessione, sessione.cliente().maschere().qtaStampa);
    for (Riga_Stampa riga; righe.prossima(riga);) {
        d->righe.push_back(riga);
    }
    return d;
}

QPageLayout Pagina_Stampa() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargine, kMargine, kMargine, kMargine), QPageLayout::Millimeter);
}

int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati, Righe_Stampa& righe) {
    return Pittore(device, dati).disegna(righe);
}

int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati) {
    Righe_Vettore righe(dati.righe);
    return Disegna_Ordine(device, dati, righe);
}

int Scrivi_Pdf(QIODevice& device, const Dati_Stampa& dati, Righe_Stampa& righe) {
    Scrittura_Pdf scrittura(device);
    int pagine = 0;
    {
        QPdfWriter writer(&scrittura);
        writer.setPageLayout(Pagina_Stampa());
        writer.setTitle(QStringLiteral("Report"));
        writer.setCreator(QStringLiteral("Velmora"));
        pagine = Disegna_Ordine(writer, dati, righe);
    }
    if (pagine == 0 || scrittura.scritti() == 0) {
        throw std::runtime_error("The printout could not be drawn");
    }
    if (const std::optional<QByteArray> autore = Aggiornamento_Autore_Pdf(
            scrittura.testa(), scrittura.coda(), scrittura.scritti(), QStringLiteral("Administrator"))) {
        device.write(*autore);
    }
    return pagine;
}

QByteArray Pdf_Ordine(const Dati_Stampa& dati, int* pagine) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    Righe_Vettore righe(dati.righe);
    const int n = Scrivi_Pdf(buffer, dati, righe);
    if (pagine) {
        *pagine = n;
    }
    return buffer.data();
}

QString Errore_File(const QString& percorso, const QString& motivo) {
    return QStringLiteral("Cannot create file \"%1\". %2").arg(percorso, motivo);
}

void Scrivi_File(const QString& percorso, const QByteArray& contenuto) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(contenuto) != contenuto.size() || !file.commit()) {
        throw std::runtime_error(Errore_File(percorso, file.errorString()).toStdString());
    }
}

int Scrivi_Pdf_Ordine(const QString& percorso, const Dati_Stampa& dati) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(Errore_File(percorso, file.errorString()).toStdString());
    }
    Righe_Vettore righe(dati.righe);
    const int pagine = Scrivi_Pdf(file, dati, righe);
    if (!file.commit()) {
        throw std::runtime_error(Errore_File(percorso, file.errorString()).toStdString());
    }
    return pagine;
}

}  // namespace velmora
