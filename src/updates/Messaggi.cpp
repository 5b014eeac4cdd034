/*
 * Turns update message codes into translated sentences and builds user messages that add a
 * technical detail and the location of the updates log.
 */
#include "updates/Messaggi.h"

#include <QCoreApplication>
#include <QDir>

#include "updates/Versione.h"

namespace velmora {

QString Testo_Messaggio(const Testi& testi, Messaggio_Aggiornamento messaggio) {
    // QT_TRANSLATE_NOOP only marks the English sentences for extraction, and translation happens
    // at the return; the array is indexed by the enum's value, so its nine entries must stay in
    // Messaggio_Aggiornamento's order.
    static const char* const frasi[] = {
        QT_TRANSLATE_NOOP(
            "Messaggi",
            "The update %1 was refused: its signature is missing or not valid. Nothing was replaced."),
        QT_TRANSLATE_NOOP("Messaggi", "Details:"),
        QT_TRANSLATE_NOOP("Messaggi", "Some files could not be downloaded:"),
        QT_TRANSLATE_NOOP(
            "Messaggi",
            "The new program version %1 is ready: it takes the place of this one when the program "
            "closes."),
        QT_TRANSLATE_NOOP("Messaggi", "The program update did not work. Nothing was replaced."),
        QT_TRANSLATE_NOOP("Messaggi", "Program updates come from the system's package manager."),
        QT_TRANSLATE_NOOP("Messaggi",
                          "There is not enough free space for the updates. Nothing was downloaded."),
        QT_TRANSLATE_NOOP("Messaggi", "Checking for a newer program"),
        QT_TRANSLATE_NOOP("Messaggi", "The log of the updates: %1"),
    };
    return QCoreApplication::translate("Messaggi", frasi[static_cast<int>(messaggio)]);
}

QString Testo_Con_Dettagli(const Testi& testi, const QString& frase, const QString& dettaglio,
                           const InstallFolder& cartella) {
    QString testo = frase;
    // An empty detail leaves the Details part out altogether; the log's path is always added with
    // native separators, giving the sentence, a blank line, "Details: x", a blank line, then the
    // log line.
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
