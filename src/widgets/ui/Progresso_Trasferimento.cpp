/*
 * Keeps byte counters for a series of transfers and mirrors them onto a per-file bar, an overall
 * bar and a status label. Collega routes an FtpRunner's signals to Inizio, Avanzamento, Fine and
 * Stato. Azzera starts a series, and Imposta_Dimensione_Corrente supplies a fallback size before
 * each transfer. m_finiti accumulates the bytes of completed transfers, so the overall bar shows
 * m_finiti plus the current file's bytes against m_totale. Every bar update goes through
 * Imposta_Barra, which scales 64-bit counts into the int range a QProgressBar takes.
 */
#include "widgets/ui/Progresso_Trasferimento.h"

#include <algorithm>
#include <limits>

#include "session/Formati.h"
#include "session/Guasti_Connessione.h"

namespace velmora {

Progresso_Trasferimento::Progresso_Trasferimento(QProgressBar* barraFile, QProgressBar* barraTotale,
                                                 QLabel* stato, QObject* parent)
    : QObject(parent), m_barraFile(barraFile), m_barraTotale(barraTotale), m_stato(stato) {}

void Progresso_Trasferimento::Collega(FtpRunner& runner) {
    connect(&runner, &FtpRunner::status, this, &Progresso_Trasferimento::Stato);
    connect(&runner, &FtpRunner::transferStarted, this,
            [this](FtpDirection direzione, const QString&, qint64 totale) { Inizio(direzione, totale); });
    connect(&runner, &FtpRunner::progress, this,
            [this](qint64 fatti, qint64, double alSecondo) { Avanzamento(fatti, alSecondo); });
    connect(&runner, &FtpRunner::transferFinished, this,
            [this](FtpDirection, const QString&, qint64, bool completo) { Fine(completo); });
    // A failure replaces the last step ("Connecting to ...") at once, before any message about it.
    connect(&runner, &FtpRunner::finished, this, [this, &runner](FtpRunner::End fine, const QString&) {
        if (fine == FtpRunner::End::Failed) {
            m_stato->setText(Stato_Guasto_Connessione(runner.errorKind()));
        }
    });
}

void Progresso_Trasferimento::Azzera(qint64 dimensioneTotale) {
    m_totale = dimensioneTotale;
    m_finiti = 0;
    m_fattiFile = 0;
    m_massimoFile = 0;
    m_velocita = 0;
    Imposta_Barra(m_barraFile, 0, 0);
    Imposta_Barra(m_barraTotale, 0, m_totale);
}

QString Progresso_Trasferimento::Testo_Velocita(FtpDirection direzione, double kbAlSecondo) {
    return (direzione == FtpDirection::Upload ? QStringLiteral("Upload speed ")
                                              : QStringLiteral("Download speed ")) +
           Format_Number(kbAlSecondo, QStringLiteral("0.00")) + QStringLiteral(" KB/s");
}

void Progresso_Trasferimento::Inizio(FtpDirection direzione, qint64 annunciati) {
    m_inizio.start();
    m_direzione = direzione;
    // With no announced size (0 or less), the local size from Imposta_Dimensione_Corrente is the
    // maximum. Fine clears that size, so it must be set again before each transfer.
    m_massimoFile = annunciati > 0 ? annunciati : m_corrente;
    m_fattiFile = 0;
    m_velocita = 0;
    Imposta_Barra(m_barraFile, 0, m_massimoFile);
    // Redrawn at the bytes finished so far, so any partial bytes of a broken transfer drop out.
    Imposta_Barra(m_barraTotale, m_finiti, m_totale);
}

void Progresso_Trasferimento::Avanzamento(qint64 fatti, double byteAlSecondo) {
    m_fattiFile = fatti;
    const double secondi = m_inizio.isValid() ? m_inizio.elapsed() / 1000.0 : 0.0;
    // A transfer so fast that no time was measured keeps the speed it had.
    if (byteAlSecondo > 0) {
        // The runner's own rate wins: 51200 bytes per second shows as 50.00 KB/s.
        m_velocita = byteAlSecondo / 1024.0;
    } else if (secondi > 0) {
        // Otherwise the average since Inizio is used: 102400 bytes after 2 seconds gives 50 KB/s.
        m_velocita = static_cast<double>(fatti) / 1024.0 / secondi;
    }
    m_stato->setText(Testo_Velocita(m_direzione, m_velocita));
    Imposta_Barra(m_barraFile, fatti, m_massimoFile);
    // Overall position: bytes of the completed transfers plus this file's bytes.
    Imposta_Barra(m_barraTotale, m_finiti + fatti, m_totale);
}

void Progresso_Trasferimento::Fine(bool completo) {
    if (completo) {
        m_stato->setText(QStringLiteral("Transfer complete."));
        // Only a complete transfer adds its last reported byte count to the bytes finished.
        m_finiti += m_fattiFile;
    }
    // A broken transfer counts for nothing: what reached the server is not used.
    m_corrente = 0;
    m_fattiFile = 0;
    m_velocita = 0;
    // The maximum is kept, so the per-file bar shows empty at the same scale until the next
    // Inizio.
    Imposta_Barra(m_barraFile, 0, m_massimoFile);
}

void Progresso_Trasferimento::Stato(const QString& testo) {
    m_stato->setText(testo);
}

void Progresso_Trasferimento::Imposta_Barra(QProgressBar* barra, qint64 valore, qint64 massimo) {
    // A bar whose maximum is 0 would show a busy animation instead of a position.
    massimo = std::max<qint64>(massimo, 1);
    qint64 divisore = 1;
    // Divides by 1024 until the maximum fits an int. For example, 5368709120 exceeds 2147483647,
    // and after one division it becomes 5242880.
    while (massimo / divisore > std::numeric_limits<int>::max()) {
        divisore *= 1024;
    }
    barra->setRange(0, static_cast<int>(massimo / divisore));
    // The value is clamped to 0..massimo before scaling, so a count above the maximum shows a full
    // bar.
    barra->setValue(static_cast<int>(std::clamp<qint64>(valore, 0, massimo) / divisore));
}

}  // namespace velmora
