#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QObject>
#include <QProgressBar>
#include <QString>

#include "platform/ftp/FtpRunner.h"

namespace velmora {

// The transfer progress display shared by the upload dialogs and the update dialog: a per-file
// bar, an overall bar and a status text, driven by the signals of an FtpRunner.
//
//  - a transfer begins: the per-file bar's maximum is the size the transfer announces, else the
//    current size set before it; the overall bar's maximum is the total size; speed 0;
//  - bytes move: the speed in KB per second since the transfer began, shown as
//    "Upload speed 12,34 KB/s" (or "Download speed"), the per-file bar at the bytes moved, the
//    overall bar at those plus the bytes of the transfers finished before;
//  - a transfer ends: "Transfer complete.", the per-file bar back to 0, its bytes counted as
//    finished;
//  - the client's status texts (connecting, connected, logged in, disconnected) are shown as
//    they come.
// Byte counts above what a bar can hold are scaled down; a bar never shows a busy animation.
class Progresso_Trasferimento final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Progresso_Trasferimento)

public:
    Progresso_Trasferimento(QProgressBar* barraFile, QProgressBar* barraTotale, QLabel* stato,
                            QObject* parent = nullptr);

    // Follows the runner's transfers from now on.
    void Collega(FtpRunner& runner);
    // A new series of transfers: the bytes finished start again at 0, the bars at 0.
    void Azzera(qint64 dimensioneTotale);
    // The local size of the file about to move, used when a transfer announces no size.
    void Imposta_Dimensione_Corrente(qint64 byte) { m_corrente = byte; }

    double Velocita() const { return m_velocita; }
    qint64 Byte_Finiti() const { return m_finiti; }

    // The speed text: "Upload speed " or "Download speed " and the speed as "0.00 KB/s" with the
    // decimal comma.
    static QString Testo_Velocita(FtpDirection direzione, double kbAlSecondo);

    void Inizio(FtpDirection direzione, qint64 annunciati);
    // `byteAlSecondo`: the speed the transfer measured where the bytes move, taken when known
    // (the signals reach this thread in bursts, so that its own clock may see no time pass).
    void Avanzamento(qint64 fatti, double byteAlSecondo = 0);
    void Fine(bool completo);
    void Stato(const QString& testo);

private:
    static void Imposta_Barra(QProgressBar* barra, qint64 valore, qint64 massimo);

    QProgressBar* m_barraFile;
    QProgressBar* m_barraTotale;
    QLabel* m_stato;
    FtpDirection m_direzione = FtpDirection::Upload;
    QElapsedTimer m_inizio;
    qint64 m_corrente = 0;
    qint64 m_totale = 0;
    qint64 m_massimoFile = 0;
    qint64 m_fattiFile = 0;
    qint64 m_finiti = 0;
    double m_velocita = 0;
};

}  // namespace velmora
