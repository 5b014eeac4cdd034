#include "updates/Messaggi.h"

#include <QDir>

#include "updates/Versione.h"

namespace velmora {

QString Testo_Messaggio(const Testi& testi, Messaggio_Aggiornamento messaggio) {
    struct Voce {
        const char* codice;
        const char* inglese;
    };
    static const Voce voci[] = {
        {"A2100", "The update %1 was refused: its signature is missing or not valid. Nothing was replaced."},
        {"A2101", "Details:"},
        {"A2102", "Some files could not be downloaded:"},
        {"A2103",
         "The new program version %1 is ready: it takes the place of this one when the program closes."},
        {"A2104", "The program update did not work. Nothing was replaced."},
        {"A2105", "Program updates come from the system's package manager."},
        {"A2106", "There is not enough free space for the updates. Nothing was downloaded."},
        {"A2107", "Checking for a newer program"},
        {"A2108", "The log of the updates: %1"},
    };
    const Voce& voce = voci[static_cast<int>(messaggio)];
    return testi.Testo(QString::fromLatin1(voce.codice), QString::fromUtf8(voce.inglese));
}

QString Testo_Con_Dettagli(const Testi& testi, const QString& frase, const QString& dettaglio,
                           const InstallFolder& cartella) {
    QString testo = frase;
    if (!dettaglio.isEmpty()) {
        testo += QStringLiteral("\n\n") + Testo_Messaggio(testi, Messaggio_Aggiornamento::Dettagli) +
                 QLatin1Char(' ') + dettaglio;
    }
    testo += QStringLiteral("\n\n") +
             Testo_Messaggio(testi, Messaggio_Aggiornamento::Registro)
                 .arg(QDir::toNativeSeparators(cartella.path(QString::fromLatin1(kLogAggiornamento))));
    return testo;
}

}  // namespace velmora
