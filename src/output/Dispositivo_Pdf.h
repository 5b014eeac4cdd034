#pragma once

#include <QByteArray>
#include <QIODevice>

#include "output/Dati_Stampa.h"
#include "output/Righe_Stampa.h"

namespace velmora {

// Hands the printed PDF on to the file while keeping its first and last bytes, where the
// information object and the trailer stand: the author is added without reading the file back.
class Dispositivo_Pdf final : public QIODevice {
public:
    static constexpr qsizetype kTesta = 64 * 1024;
    static constexpr qsizetype kCoda = 64 * 1024;

    // Opens itself for writing; `file` must be open for writing and outlive it.
    explicit Dispositivo_Pdf(QIODevice& file);

    const QByteArray& Testa() const { return m_testa; }
    QByteArray Coda() const { return m_coda.right(kCoda); }
    qint64 Scritti() const { return m_scritti; }
    // The file took fewer bytes than it was given at least once.
    bool Fallito() const { return m_fallito; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 len) override;

private:
    QIODevice& m_file;
    QByteArray m_testa;
    QByteArray m_coda;
    qint64 m_scritti = 0;
    bool m_fallito = false;
};

// Writes the printout as a PDF onto a device open for writing, as it is drawn: fonts embedded,
// title "Report", author "Administrator", no encryption. Returns the number of pages. Throws
// std::runtime_error when it cannot be drawn; a device that fails to write keeps its own error
// (a QSaveFile then refuses to commit).
int Scrivi_Pdf(QIODevice& device, const Dati_Stampa& dati, Righe_Stampa& righe);

// The printout as the bytes of a PDF file, with the lines of `dati.righe`.
QByteArray Pdf_Ordine(const Dati_Stampa& dati, int* pagine = nullptr);

}  // namespace velmora
