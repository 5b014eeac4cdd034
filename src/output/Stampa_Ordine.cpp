#include "output/Stampa_Ordine.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <QBuffer>
#include <QFont>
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

// Text laid out in a width, line by line, at word boundaries (a word longer than the width is
// broken where it must). Heights are in millimetres.
class Testo_Disposto {
public:
    Testo_Disposto(const QString& testo, const QFont& font, QPaintDevice* device, double larghezza, double k)
        : m_k(k) {
        QString righe = testo;
        righe.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
        righe.replace(QLatin1Char('\r'), QChar::LineSeparator);
        righe.replace(QLatin1Char('\n'), QChar::LineSeparator);
        if (righe.isEmpty()) {
            return;
        }
        m_layout = std::make_unique<QTextLayout>(righe, font, device);
        QTextOption opzioni(Qt::AlignLeft);
        opzioni.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        m_layout->setTextOption(opzioni);
        m_layout->beginLayout();
        double y = 0;
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(larghezza * k);
            line.setPosition(QPointF(0, y));
            y += line.height();
            m_altezze.push_back(line.height() / k);
        }
        m_layout->endLayout();
    }

    int righe() const { return static_cast<int>(m_altezze.size()); }
    double altezza(int da, int a) const {
        double h = 0;
        for (int i = da; i < a; ++i) {
            h += m_altezze[static_cast<size_t>(i)];
        }
        return h;
    }
    double altezza() const { return altezza(0, righe()); }
    // How many lines from `da` fit in a height.
    int entrano(int da, double spazio) const {
        int n = da;
        double h = 0;
        while (n < righe() && h + m_altezze[static_cast<size_t>(n)] <= spazio + kEpsilon) {
            h += m_altezze[static_cast<size_t>(n)];
            ++n;
        }
        return n;
    }
    // Draws lines [da, a) with the first one's top at (x, y) millimetres.
    void disegna(QPainter& painter, double x, double y, int da, int a) const {
        if (da >= a) {
            return;
        }
        const double inizio = m_layout->lineAt(da).y();
        for (int i = da; i < a; ++i) {
            const QTextLine line = m_layout->lineAt(i);
            line.draw(&painter, QPointF(x * m_k, y * m_k - inizio));
        }
    }

private:
    double m_k;
    std::unique_ptr<QTextLayout> m_layout;
    std::vector<double> m_altezze;
};

class Pittore {
public:
    Pittore(QPagedPaintDevice& device, const Dati_Stampa& dati) : m_device(device), m_dati(dati) {
        m_kx = device.logicalDpiX() / 25.4;
        m_ky = device.logicalDpiY() / 25.4;
        m_normale = carattere(10, false);
        m_grassetto = carattere(10, true);
        m_titolo = carattere(20, true);
        m_fondo = device.pageLayout().paintRect(QPageLayout::Millimeter).height();
    }

    int disegna() {
        if (!m_painter.begin(&m_device)) {
            return 0;
        }
        nuovaPagina();
        const std::vector<Riga_Stampa>& righe = m_dati.righe;
        for (size_t i = 0; i < righe.size();) {
            size_t fine = i;
            while (fine < righe.size() && righe[fine].cliente == righe[i].cliente) {
                ++fine;
            }
            gruppo(i, fine);
            i = fine;
        }
        if (righe.empty()) {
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

    // One line of text in a place `width` wide (0: as wide as the text), never wrapped. A text
    // wider than `massimo` (when given) is drawn smaller so that it fits; a text that still does
    // not fit is cut at the edge of its place.
    void testo(double left, double top, double width, const QString& text, const QFont& font,
               Qt::Alignment allineamento = Qt::AlignLeft, double massimo = 0) {
        if (text.isEmpty()) {
            return;
        }
        QFont usato = font;
        const double limite = massimo > 0 ? massimo : width;
        if (massimo > 0) {
            while (QFontMetricsF(usato, &m_device).horizontalAdvance(text) > limite * m_kx &&
                   usato.pointSizeF() > kPuntiMinimi) {
                usato.setPointSizeF(usato.pointSizeF() - 0.5);
            }
        }
        const QFontMetricsF metrics(usato, &m_device);
        const double altezza = metrics.height() / m_ky;
        const double larghezza = width > 0    ? width
                                 : limite > 0 ? limite
                                              : metrics.horizontalAdvance(text) / m_kx;
        m_painter.setFont(usato);
        m_painter.setPen(Qt::black);
        m_painter.drawText(mm(left, top, larghezza, altezza),
                           int(allineamento | Qt::AlignTop | Qt::TextSingleLine), text);
    }

    // Text of several lines in a fixed box: wrapped at word boundaries, drawn smaller when it
    // is taller than the box, and cut at the box's height only when even the smallest size
    // does not fit.
    void testoInRiquadro(double left, double top, double width, double height, const QString& text) {
        if (text.isEmpty()) {
            return;
        }
        QFont font = m_normale;
        std::unique_ptr<Testo_Disposto> disposto;
        for (;;) {
            disposto = std::make_unique<Testo_Disposto>(text, font, &m_device, width, m_kx);
            if (disposto->altezza() <= height + kEpsilon || font.pointSizeF() <= kPuntiMinimi) {
                break;
            }
            font.setPointSizeF(font.pointSizeF() - 0.5);
        }
        m_painter.setPen(Qt::black);
        disposto->disegna(m_painter, left, top, 0, disposto->entrano(0, height));
    }

    void testata() {
        const Dati_Stampa& d = m_dati;
        rettangolo(mm(0, 0, kLarghezza, 11.377), Qt::white, true);
        rettangolo(mm(0.794, 1.058, 195.792, 9.525), kArgento, false);
        testo(1.323, 1.588, 194.734, d.titolo, m_titolo, Qt::AlignHCenter);
        testo(148.432, 12.7, 48.154, d.data, m_titolo, Qt::AlignRight);

        // The customer block. Texts stay inside the box: the recipient box begins right after it.
        riquadro(mm(0.529, 23.813, 104.511, 33.338));
        testo(3.175, 25.929, 0, d.titoloCliente, m_grassetto, Qt::AlignLeft, 84.402 - 3.175 - 1);
        testo(84.402, 25.929, 14.817, d.codiceCliente, m_normale, Qt::AlignRight);
        const double fineCliente = 0.529 + 104.511 - 1 - 3.175;
        const double righe[5] = {30.956, 35.454, 39.952, 44.45, 48.948};
        for (int i = 0; i < 5; ++i) {
            testo(3.175, righe[i], 0, d.righeCliente[static_cast<size_t>(i)], m_normale, Qt::AlignLeft,
                  fineCliente);
        }

        riquadro(mm(106.627, 23.813, 90.488, 33.338));
        testo(109.538, 25.929, 0, d.titoloDestinatario, m_grassetto, Qt::AlignLeft,
              106.627 + 90.488 - 1 - 109.538);
        testoInRiquadro(109.273, 30.956, 86.784, 23.283, d.destinatario);

        rettangolo(mm(0, 59.002, kLarghezza, 6.879), kArgento, false);
        testo(kCodice.left, 60.325, kCodice.width, d.titoloCodice, m_normale);
        testo(kDescrizione.left, 60.325, kDescrizione.width, d.titoloDescrizione, m_normale);
        testo(kQuantita.left, 60.325, kQuantita.width, d.titoloQuantita, m_normale, Qt::AlignRight);
    }

    // A customer's lines stay together on one page where they fit, notes box included.
    void gruppo(size_t da, size_t a) {
        std::vector<std::unique_ptr<Testo_Disposto>> note;
        double totale = kPiede;
        for (size_t i = da; i < a; ++i) {
            note.push_back(std::make_unique<Testo_Disposto>(m_dati.righe[i].nota, m_normale, &m_device,
                                                            kDescrizione.width, m_kx));
            totale += altezzaBanda(*note.back());
        }
        if (!inCimaPagina() && m_y + totale > m_fondo + kEpsilon && totale <= spazioPagina() + kEpsilon) {
            nuovaPagina();
        }
        for (size_t i = da; i < a; ++i) {
            banda(m_dati.righe[i], *note[i - da]);
        }
        piede();
    }

    static double altezzaBanda(const Testo_Disposto& nota) {
        const double h = nota.altezza();
        return h <= kNotaAltezza + kEpsilon ? kBanda : std::max(kBanda, kNotaTop + h + kNotaSotto);
    }

    void banda(const Riga_Stampa& riga, const Testo_Disposto& nota) {
        const double h = altezzaBanda(nota);
        if (m_y + h > m_fondo + kEpsilon && !inCimaPagina()) {
            nuovaPagina();
        }
        if (m_y + h <= m_fondo + kEpsilon) {
            rettangolo(mm(0, m_y, kLarghezza, h), Qt::white, true);
            campiRiga(riga);
            rettangolo(mm(kDescrizione.left, m_y + kNotaTop, kDescrizione.width,
                          std::max(kNotaAltezza, nota.altezza())),
                       kArgento, false);
            m_painter.setPen(Qt::black);
            nota.disegna(m_painter, kDescrizione.left, m_y + kNotaTop, 0, nota.righe());
            m_y += h;
            return;
        }
        // A note taller than a whole page goes on over the following pages: nothing is cut.
        int da = 0;
        bool prima = true;
        while (da < nota.righe()) {
            const double top = prima ? kNotaTop : kSeguitoTop;
            int a = nota.entrano(da, m_fondo - m_y - top - kNotaSotto);
            if (a == da) {
                a = da + 1;  // a single line taller than the page is drawn as it is
            }
            const double altezzaTesto = nota.altezza(da, a);
            const double fine = a < nota.righe() ? m_fondo - m_y : top + altezzaTesto + kNotaSotto;
            rettangolo(mm(0, m_y, kLarghezza, fine), Qt::white, true);
            if (prima) {
                campiRiga(riga);
            }
            rettangolo(mm(kDescrizione.left, m_y + top, kDescrizione.width, altezzaTesto), kArgento, false);
            m_painter.setPen(Qt::black);
            nota.disegna(m_painter, kDescrizione.left, m_y + top, da, a);
            m_y += fine;
            da = a;
            prima = false;
            if (da < nota.righe()) {
                nuovaPagina();
            }
        }
    }

    void campiRiga(const Riga_Stampa& riga) {
        testo(kCodice.left, m_y + 1.058, kCodice.width, riga.codice, m_normale);
        testo(kDescrizione.left, m_y + 1.058, kDescrizione.width, riga.descrizione, m_normale);
        testo(kQuantita.left, m_y + 1.058, kQuantita.width, riga.quantita, m_normale, Qt::AlignRight);
    }

    // The group footer: the order's notes.
    void piede() {
        if (m_y + kPiede > m_fondo + kEpsilon && !inCimaPagina()) {
            nuovaPagina();
        }
        riquadro(mm(20.638, m_y + 1.058, 176.213, 22.225));
        testo(0.794, m_y + 2.117, 0, m_dati.titoloNote, m_grassetto, Qt::AlignLeft, 20.638 - 0.794 - 0.5);
        testoInRiquadro(22.225, m_y + 2.381, 173.302, 19.579, m_dati.note);
        m_y += kPiede;
    }

    QPagedPaintDevice& m_device;
    const Dati_Stampa& m_dati;
    QPainter m_painter;
    QFont m_normale;
    QFont m_grassetto;
    QFont m_titolo;
    double m_kx = 1;
    double m_ky = 1;
    double m_fondo = 0;
    double m_y = 0;
    int m_pagine = 0;
};

QString campo(const QVariant& valore) {
    return valore.isNull() ? QString() : valore.toString();
}

}  // namespace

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

std::optional<Dati_Stampa> Leggi_Dati_Stampa(Sessione& sessione, Gestione_Cliente& gestione) {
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
    const QString maschera = cliente.maschere().qtaStampa;
    for (const Riga_Ordine& r : ordine.Righe()) {
        Riga_Stampa riga;
        riga.cliente = r.cliente;
        riga.codice = r.codice;
        riga.descrizione = campo(r.descrizione);
        riga.quantita = r.qta.isNull() ? QString() : formatNumber(r.qta.toDouble(), maschera);
        riga.nota = campo(r.noteRiga);
        d.righe.push_back(std::move(riga));
    }
    d.totali = ordine.Calcola_Totali();
    return d;
}

QPageLayout Pagina_Stampa() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMargine, kMargine, kMargine, kMargine), QPageLayout::Millimeter);
}

int Disegna_Ordine(QPagedPaintDevice& device, const Dati_Stampa& dati) {
    return Pittore(device, dati).disegna();
}

QByteArray Pdf_Ordine(const Dati_Stampa& dati, int* pagine) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int n = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(Pagina_Stampa());
        writer.setTitle(QStringLiteral("Report"));
        writer.setCreator(QStringLiteral("Velmora"));
        n = Disegna_Ordine(writer, dati);
    }
    buffer.close();
    QByteArray pdf = buffer.data();
    if (n == 0 || pdf.isEmpty()) {
        throw std::runtime_error("The printout could not be drawn");
    }
    Aggiungi_Autore_Pdf(pdf, QStringLiteral("Administrator"));
    if (pagine) {
        *pagine = n;
    }
    return pdf;
}

void Scrivi_File(const QString& percorso, const QByteArray& contenuto) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly) || file.write(contenuto) != contenuto.size() || !file.commit()) {
        throw std::runtime_error(
            QStringLiteral("Cannot create file \"%1\". %2").arg(percorso, file.errorString()).toStdString());
    }
}

int Scrivi_Pdf_Ordine(const QString& percorso, const Dati_Stampa& dati) {
    int pagine = 0;
    Scrivi_File(percorso, Pdf_Ordine(dati, &pagine));
    return pagine;
}

}  // namespace velmora
