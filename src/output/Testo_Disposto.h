#pragma once

#include <memory>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QString>
#include <QTextLayout>

namespace velmora::stampa {

// Lengths of the printout closer than this, in millimetres, are the same.
constexpr double kEpsilon = 1e-6;

// The printout's typeface at a size in points.
QFont Carattere(double punti, bool grassetto);

// A text as it can be printed: control characters (a tab, a stray escape or NUL typed into a
// note) would come out as boxes or move the text; each becomes one blank. Line breaks stay
// when `righe` is set, else they become blanks too.
QString Stampabile(const QString& testo, bool righe);

// The widths of texts in one font. Courier New and Liberation Mono give every character of the
// Windows-1252 code page the same advance: the width of such a text is its length times that
// advance, with no shaping. Other texts, and other fonts, are measured.
class Metrica {
public:
    Metrica(const QFont& font, QPaintDevice* device);

    const QFont& Font() const { return m_font; }
    double Ascesa() const { return m_metriche.ascent(); }
    double Altezza() const { return m_metriche.height(); }
    // In device units.
    double Larghezza(const QString& testo) const;

private:
    // A character of Windows-1252 other than a control: the width every one has in the font.
    static bool Uguale(QChar c);

    QFont m_font;
    QFontMetricsF m_metriche;
    double m_passo = 0;
    bool m_fisso = false;
};

// Text laid out in a width, line by line: every line break starts a new line, and a line too
// wide for the width is wrapped at word boundaries (a word longer than the width is broken
// where it must). A line that fits is drawn as it is, without a layout. Heights are in
// millimetres; `k` is the device's units per millimetre.
class Testo_Disposto {
public:
    Testo_Disposto() = default;
    Testo_Disposto(const QString& testo, const Metrica& metrica, QPaintDevice* device, double larghezza,
                   double k);

    int Righe() const { return static_cast<int>(m_linee.size()); }
    // The height of lines [da, a).
    double Altezza(int da, int a) const;
    double Altezza() const { return Altezza(0, Righe()); }
    // How many lines from `da` fit in a height.
    int Entrano(int da, double spazio) const;
    // Draws lines [da, a) with the first one's top at (x, y) millimetres.
    void Disegna(QPainter& painter, double x, double y, int da, int a) const;
    void Disegna(QPainter& painter, double x, double y) const { Disegna(painter, x, y, 0, Righe()); }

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

}  // namespace velmora::stampa
