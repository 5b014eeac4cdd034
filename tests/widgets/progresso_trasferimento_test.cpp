// The transfer progress display: its bars and status text as the runner's signals move them.
#include <QLabel>
#include <QProgressBar>

#include <gtest/gtest.h>

#include "widgets/ui/Progresso_Trasferimento.h"

namespace velmora {
namespace {

std::string Text(const QString& value) {
    return value.toStdString();
}

TEST(ProgressoTrasferimento, TheSpeedTextNamesTheDirectionWithTwoDecimals) {
    using P = Progresso_Trasferimento;
    EXPECT_EQ(P::Testo_Velocita(FtpDirection::Upload, 0), QStringLiteral("Upload speed 0,00 KB/s"));
    EXPECT_EQ(P::Testo_Velocita(FtpDirection::Download, 1234.5),
              QStringLiteral("Download speed 1234,50 KB/s"));
    EXPECT_EQ(P::Testo_Velocita(FtpDirection::Upload, 87.123), QStringLiteral("Upload speed 87,12 KB/s"));
}

TEST(ProgressoTrasferimento, BarsFollowTheBytesOfEachTransferAndOfTheWholeSeries) {
    QProgressBar file;
    QProgressBar totale;
    QLabel stato;
    Progresso_Trasferimento progresso(&file, &totale, &stato);
    progresso.Azzera(1000);
    EXPECT_EQ(totale.maximum(), 1000);
    EXPECT_EQ(totale.value(), 0);
    // A transfer that announces no size takes the current size recorded before it.
    progresso.Imposta_Dimensione_Corrente(300);
    progresso.Inizio(FtpDirection::Upload, -1);
    EXPECT_EQ(file.maximum(), 300);
    progresso.Avanzamento(120);
    EXPECT_EQ(file.value(), 120);
    EXPECT_EQ(totale.value(), 120);
    EXPECT_TRUE(stato.text().startsWith(QStringLiteral("Upload speed "))) << Text(stato.text());
    progresso.Avanzamento(300);
    progresso.Fine(true);
    EXPECT_EQ(stato.text(), QStringLiteral("Transfer complete."));
    EXPECT_EQ(file.value(), 0);
    EXPECT_EQ(progresso.Velocita(), 0.0);
    EXPECT_EQ(progresso.Byte_Finiti(), 300);

    progresso.Inizio(FtpDirection::Download, 700);
    EXPECT_EQ(file.maximum(), 700);
    progresso.Avanzamento(500);
    EXPECT_EQ(totale.value(), 800);
    EXPECT_TRUE(stato.text().startsWith(QStringLiteral("Download speed "))) << Text(stato.text());
    // A broken transfer adds nothing to the bytes finished.
    progresso.Fine(false);
    EXPECT_EQ(progresso.Byte_Finiti(), 300);
    // The speed measured where the bytes move counts even when no time passed here between the
    // start and the progress (the signals come queued, in bursts).
    progresso.Inizio(FtpDirection::Download, 700);
    progresso.Avanzamento(500, 2560.0);
    EXPECT_EQ(stato.text(), QStringLiteral("Download speed 2,50 KB/s"));
    progresso.Fine(false);
    progresso.Stato(QStringLiteral("Disconnected."));
    EXPECT_EQ(stato.text(), QStringLiteral("Disconnected."));

    // An empty file never turns a bar into a busy indicator; sizes beyond a bar's range are scaled.
    progresso.Azzera(0);
    progresso.Imposta_Dimensione_Corrente(0);
    progresso.Inizio(FtpDirection::Upload, -1);
    EXPECT_GT(file.maximum(), 0);
    EXPECT_GT(totale.maximum(), 0);
    const qint64 grande = qint64(6) * 1024 * 1024 * 1024;
    progresso.Azzera(grande);
    progresso.Inizio(FtpDirection::Download, grande);
    progresso.Avanzamento(grande / 2);
    EXPECT_GT(totale.maximum(), 0);
    EXPECT_NEAR(double(totale.value()) / totale.maximum(), 0.5, 0.01);
    EXPECT_NEAR(double(file.value()) / file.maximum(), 0.5, 0.01);
}

}  // namespace
}  // namespace velmora
