#include "output/Disegno_Ordine.h"

#include <algorithm>
#include <deque>
#include <optional>

#include <QColor>
#include <QFont>
#include <QPainter>

#include "output/Testo_Disposto.h"

namespace velmora {

namespace {

using stampa::Carattere;
using stampa::kEpsilon;
using stampa::Metrica;
using stampa::Stampabile;
using stampa::Testo_Disposto;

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
// The notes label's place left of the notes box, less a gap of 1.5 mm.
constexpr double kEtichettaNote = 20.638 - 0.794 - 1.5;
constexpr double kRaggio = 2.5;
constexpr double kLinea = 0.2;
constexpr double kMargine = 6.35;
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

// One order line laid out: where its texts go and how tall its band is.
struct Banda {
    Riga_Stampa riga;
    Testo_Disposto codice;
    Testo_Disposto descrizione;
    Testo_Disposto nota;
    double notaTop = kNotaTop;
    double altezza = kBanda;
};

// One print run on one device: lays the order out page by page and paints it.
class Pittore {
public:
    Pittore(QPagedPaintDevice& device, const Dati_Stampa& dati)
        : m_device(device),
          m_dati(dati),
          m_normale(Carattere(10, false)),
          m_grassetto(Carattere(10, true)),
          m_titolo(Carattere(20, true)),
          m_mNormale(m_normale, &device),
          m_mGrassetto(m_grassetto, &device),
          m_mTitolo(m_titolo, &device) {
        m_kx = device.logicalDpiX() / 25.4;
        m_ky = device.logicalDpiY() / 25.4;
        m_fondo = device.pageLayout().paintRect(QPageLayout::Millimeter).height();
        m_riga = m_mNormale.Altezza() / m_ky;
        // The boxes of the page header and of the notes are the same on every page.
        m_destinatario = In_Riquadro(m_dati.destinatario, 86.784, 23.283);
        // A notes label longer than its place ("Anmerkungen") keeps the size of the other labels
        // and pushes the notes box right, with a gap between them.
        m_etichettaNote = std::max(kEtichettaNote, m_mGrassetto.Larghezza(Stampabile(m_dati.titoloNote, false)) / m_kx);
        m_note = In_Riquadro(m_dati.note, 173.302 - (m_etichettaNote - kEtichettaNote), 19.579);
    }

    int Disegna(Righe_Stampa& righe) {
        if (!m_painter.begin(&m_device)) {
            while (righe.Prossima(m_prossima)) {
                // Every line is taken even so: whoever hands them out may count on it.
            }
            return 0;
        }
        Nuova_Pagina();
        bool ancora = righe.Prossima(m_prossima);
        if (!ancora) {
            Piede();
        }
        while (ancora) {
            const int cliente = m_prossima.cliente;
            // A customer's lines stay together on one page where they fit, notes box included:
            // they are laid out ahead only while they could still fit on one page.
            std::deque<Banda> attesa;
            double totale = kPiede;
            while (ancora && m_prossima.cliente == cliente && totale <= Spazio_Pagina() + kEpsilon) {
                attesa.push_back(Disponi(m_prossima));
                totale += attesa.back().altezza;
                ancora = righe.Prossima(m_prossima);
            }
            const bool intero = !ancora || m_prossima.cliente != cliente;
            if (intero && !In_Cima_Pagina() && m_y + totale > m_fondo + kEpsilon &&
                totale <= Spazio_Pagina() + kEpsilon) {
                Nuova_Pagina();
            }
            for (const Banda& banda : attesa) {
                Disegna_Banda(banda);
            }
            attesa.clear();
            // The rest of a group longer than a page, one line at a time.
            while (ancora && m_prossima.cliente == cliente) {
                Disegna_Banda(Disponi(m_prossima));
                ancora = righe.Prossima(m_prossima);
            }
            Piede();
        }
        m_painter.end();
        return m_pagine;
    }

private:
    QRectF Area_Mm(double left, double top, double width, double height) const {
        return QRectF(left * m_kx, top * m_ky, width * m_kx, height * m_ky);
    }

    double Spazio_Pagina() const { return m_fondo - kTestata; }
    bool In_Cima_Pagina() const { return m_y <= kTestata + kEpsilon; }

    void Nuova_Pagina() {
        if (m_pagine > 0) {
            m_device.newPage();
        }
        ++m_pagine;
        m_y = kTestata;
        Testata();
    }

    void Rettangolo(const QRectF& r, const QColor& riempimento, bool bordo) {
        m_painter.setPen(bordo ? QPen(Qt::black, kLinea * m_kx) : QPen(Qt::NoPen));
        m_painter.setBrush(riempimento);
        m_painter.drawRect(r);
    }

    void Riquadro(const QRectF& r) {
        m_painter.setPen(QPen(Qt::black, kLinea * m_kx));
        m_painter.setBrush(Qt::white);
        m_painter.drawRoundedRect(r, kRaggio * m_kx, kRaggio * m_ky);
    }

    // One line of text in a place `larghezza` wide, never wrapped (line breaks become blanks).
    // With `restringi` a text wider than its place is drawn smaller until it fits; a text that
    // still does not fit is cut at the edge of its place, its beginning shown.
    void Testo(double left, double top, double larghezza, const QString& text, const Metrica& metrica,
               Qt::Alignment allineamento = Qt::AlignLeft, bool restringi = true) {
        if (text.isEmpty()) {
            return;
        }
        const QString t = Stampabile(text, false);
        std::optional<Metrica> ridotta;
        const Metrica* metriche = &metrica;
        double avanzo = metriche->Larghezza(t) / m_kx;
        while (restringi && avanzo > larghezza + kEpsilon && metriche->Font().pointSizeF() > kPuntiMinimi) {
            QFont usato = metriche->Font();
            usato.setPointSizeF(usato.pointSizeF() - 0.5);
            ridotta.emplace(usato, &m_device);
            metriche = &*ridotta;
            avanzo = metriche->Larghezza(t) / m_kx;
        }
        const bool taglia = avanzo > larghezza + kEpsilon;
        double x = left;
        if (!taglia && (allineamento & Qt::AlignRight)) {
            x = left + larghezza - avanzo;
        } else if (!taglia && (allineamento & Qt::AlignHCenter)) {
            x = left + (larghezza - avanzo) / 2;
        }
        m_painter.setFont(metriche->Font());
        m_painter.setPen(Qt::black);
        if (taglia) {
            m_painter.save();
            m_painter.setClipRect(Area_Mm(left, top, larghezza, metriche->Altezza() / m_ky));
        }
        m_painter.drawText(QPointF(x * m_kx, top * m_ky + metriche->Ascesa()), t);
        if (taglia) {
            m_painter.restore();
        }
    }

    // Text of several lines in a fixed box: wrapped at word boundaries, drawn smaller when it
    // is taller than the box, and cut at the box's height only when even the smallest size
    // does not fit.
    Testo_Disposto In_Riquadro(const QString& text, double width, double height) const {
        QFont font = m_normale;
        for (;;) {
            Testo_Disposto disposto(text, Metrica(font, &m_device), &m_device, width, m_kx);
            if (disposto.Altezza() <= height + kEpsilon || font.pointSizeF() <= kPuntiMinimi) {
                return disposto;
            }
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
    }

    void Testata() {
        const Dati_Stampa& d = m_dati;
        Rettangolo(Area_Mm(0, 0, kLarghezza, 11.377), Qt::white, true);
        Rettangolo(Area_Mm(0.794, 1.058, 195.792, 9.525), kArgento, false);
        Testo(1.323, 1.588, 194.734, d.titolo, m_mTitolo, Qt::AlignHCenter);
        Testo(148.432, 12.7, 48.154, d.data, m_mTitolo, Qt::AlignRight);

        // The customer block. Texts stay inside the box: the recipient box begins right after it.
        Riquadro(Area_Mm(0.529, 23.813, 104.511, 33.338));
        Testo(3.175, 25.929, 84.402 - 3.175 - 1, d.titoloCliente, m_mGrassetto);
        Testo(84.402, 25.929, 14.817, d.codiceCliente, m_mNormale, Qt::AlignRight);
        const double fineCliente = 0.529 + 104.511 - 1 - 3.175;
        // The customer's lines one after the other: an empty one (no second name or address
        // line) leaves no gap.
        const double righe[5] = {30.956, 35.454, 39.952, 44.45, 48.948};
        size_t posto = 0;
        for (const QString& riga : d.righeCliente) {
            if (!riga.trimmed().isEmpty()) {
                Testo(3.175, righe[posto++], fineCliente, riga, m_mNormale);
            }
        }

        Riquadro(Area_Mm(106.627, 23.813, 90.488, 33.338));
        Testo(109.538, 25.929, 106.627 + 90.488 - 1 - 109.538, d.titoloDestinatario, m_mGrassetto);
        m_destinatario.Disegna(m_painter, 109.273, 30.956, 0, m_destinatario.Entrano(0, 23.283));

        Rettangolo(Area_Mm(0, 59.002, kLarghezza, 6.879), kArgento, false);
        Testo(kCodice.left, 60.325, kCodice.width, d.titoloCodice, m_mNormale);
        Testo(kDescrizione.left, 60.325, kDescrizione.width, d.titoloDescrizione, m_mNormale);
        Testo(kQuantita.left, 60.325, kQuantita.width, d.titoloQuantita, m_mNormale, Qt::AlignRight);
    }

    // A code or a description too long for one line of its column goes on over further lines
    // (nothing of an article's identity is cut), and the note and the band move down with it.
    Banda Disponi(const Riga_Stampa& riga) const {
        Banda b;
        b.riga = riga;
        b.codice = Testo_Disposto(riga.codice, m_mNormale, &m_device, kCodice.width, m_kx);
        b.descrizione = Testo_Disposto(riga.descrizione, m_mNormale, &m_device, kDescrizione.width, m_kx);
        b.nota = Testo_Disposto(riga.nota, m_mNormale, &m_device, kDescrizione.width, m_kx);
        const double oltre = std::max(0.0, b.descrizione.Altezza() - m_riga);
        b.notaTop = kNotaTop + oltre;
        const double nota = b.nota.Altezza();
        b.altezza = nota <= kNotaAltezza + kEpsilon ? kBanda + oltre
                                                    : std::max(kBanda + oltre, b.notaTop + nota + kNotaSotto);
        b.altezza = std::max(b.altezza, kTestoTop + b.codice.Altezza() + kNotaSotto);
        return b;
    }

    void Disegna_Banda(const Banda& b) {
        const double h = b.altezza;
        if (m_y + h > m_fondo + kEpsilon && !In_Cima_Pagina()) {
            Nuova_Pagina();
        }
        const Testo_Disposto& nota = b.nota;
        if (m_y + h <= m_fondo + kEpsilon) {
            Rettangolo(Area_Mm(0, m_y, kLarghezza, h), Qt::white, true);
            Campi_Riga(b);
            // The silver ground marks a note: a line without one has none.
            if (!b.riga.nota.trimmed().isEmpty()) {
                Rettangolo(Area_Mm(kDescrizione.left, m_y + b.notaTop, kDescrizione.width,
                                   std::max(kNotaAltezza, nota.Altezza())),
                           kArgento, false);
                nota.Disegna(m_painter, kDescrizione.left, m_y + b.notaTop);
            }
            m_y += h;
            return;
        }
        // A note taller than a whole page goes on over the following pages: nothing is cut.
        int da = 0;
        bool prima = true;
        while (da < nota.Righe()) {
            const double top = prima ? b.notaTop : kSeguitoTop;
            int a = nota.Entrano(da, m_fondo - m_y - top - kNotaSotto);
            if (a == da) {
                a = da + 1;  // a single line taller than the page is drawn as it is
            }
            const double altezzaTesto = nota.Altezza(da, a);
            const double fine = a < nota.Righe() ? m_fondo - m_y : top + altezzaTesto + kNotaSotto;
            Rettangolo(Area_Mm(0, m_y, kLarghezza, fine), Qt::white, true);
            if (prima) {
                Campi_Riga(b);
            }
            Rettangolo(Area_Mm(kDescrizione.left, m_y + top, kDescrizione.width, altezzaTesto), kArgento,
                       false);
            nota.Disegna(m_painter, kDescrizione.left, m_y + top, da, a);
            m_y += fine;
            da = a;
            prima = false;
            if (da < nota.Righe()) {
                Nuova_Pagina();
            }
        }
    }

    void Campi_Riga(const Banda& b) {
        b.codice.Disegna(m_painter, kCodice.left, m_y + kTestoTop);
        b.descrizione.Disegna(m_painter, kDescrizione.left, m_y + kTestoTop);
        // A quantity of eight digits does not fit at full size: smaller, never cut.
        Testo(kQuantita.left, m_y + kTestoTop, kQuantita.width, b.riga.quantita, m_mNormale, Qt::AlignRight);
    }

    // The group footer: the order's notes.
    void Piede() {
        if (m_y + kPiede > m_fondo + kEpsilon && !In_Cima_Pagina()) {
            Nuova_Pagina();
        }
        const double spinta = m_etichettaNote - kEtichettaNote;
        Riquadro(Area_Mm(20.638 + spinta, m_y + 1.058, 176.213 - spinta, 22.225));
        Testo(0.794, m_y + 2.117, m_etichettaNote, m_dati.titoloNote, m_mGrassetto);
        m_note.Disegna(m_painter, 22.225 + spinta, m_y + 2.381, 0, m_note.Entrano(0, 19.579));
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
    double m_etichettaNote = kEtichettaNote;
    Riga_Stampa m_prossima;
    double m_kx = 1;
    double m_ky = 1;
    double m_fondo = 0;
    double m_riga = 0;
    double m_y = 0;
    int m_pagine = 0;
};

}  // namespace

QPageLayout Pagina_Stampa() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargine, kMargine, kMargine, kMargine), QPageLayout::Millimeter);
}

int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati, Righe_Stampa& righe) {
    return Pittore(device, dati).Disegna(righe);
}

int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati) {
    Righe_Vettore righe(dati.righe);
    return Disegna_Ordine(device, dati, righe);
}

}  // namespace velmora
