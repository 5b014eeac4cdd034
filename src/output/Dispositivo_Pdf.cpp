/*
 * Passes the PDF through to the target device as QPdfWriter produces it, while keeping the first
 * kTesta bytes and a tail of at least the last kCoda bytes. Scrivi_Pdf draws the printout through
 * this device, then hands the kept head, the tail and the byte count to Aggiornamento_Autore_Pdf.
 * Whatever that returns is written after the finished file, so the output is never read back.
 */
#include "output/Dispositivo_Pdf.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <QBuffer>
#include <QPdfWriter>

#include "output/Disegno_Ordine.h"
#include "output/Pdf_Autore.h"

namespace velmora {

Dispositivo_Pdf::Dispositivo_Pdf(QIODevice& file) : m_file(file) {
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// The head stops growing at 64 KiB. The tail is cut back to kCoda only once it passes twice that,
// so the copy runs rarely; Coda() trims it on reading. A short write sets m_fallito but still
// reports len, so the writer keeps going and the device keeps its own error.
qint64 Dispositivo_Pdf::writeData(const char* data, qint64 len) {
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

int Scrivi_Pdf(QIODevice& device, const Dati_Stampa& dati, Righe_Stampa& righe) {
    Dispositivo_Pdf scrittura(device);
    int pagine = 0;
    {
        // The writer lives in its own scope: its destruction finishes the PDF, trailer included,
        // before Scritti and Coda are read below.
        QPdfWriter writer(&scrittura);
        writer.setPageLayout(Pagina_Stampa());
        writer.setTitle(QStringLiteral("Report"));
        writer.setCreator(QStringLiteral("Velmora"));
        pagine = Disegna_Ordine(writer, dati, righe);
    }
    if (pagine == 0 || scrittura.Scritti() == 0) {
        throw std::runtime_error("The printout could not be drawn");
    }
    // When no author update comes back, the PDF stays exactly as drawn.
    if (const std::optional<QByteArray> autore = Aggiornamento_Autore_Pdf(
            scrittura.Testa(), scrittura.Coda(), scrittura.Scritti(), QStringLiteral("Administrator"))) {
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

}  // namespace velmora
