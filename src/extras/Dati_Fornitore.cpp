/*
 * Reads the supplier's details from the settings file in the installation folder, starting from
 * the defaults of Dati_Fornitore and overriding each one that has a non-empty value.
 * Indirizzo_Valido checks the mail address before the other keys are read, so a bad address stops
 * the whole read with Errore_Fornitore.
 */
#include "extras/Dati_Fornitore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include "platform/files/SettingsFile.h"

namespace velmora {

Errore_Fornitore::Errore_Fornitore(const QString& testo)
    : std::runtime_error(testo.toStdString()), m_testo(testo) {}

bool Indirizzo_Valido(const QString& indirizzo) {
    // Exactly one "@", with at least one character on each side, and no blank or excluded
    // character anywhere: "a@b" passes, while "a b@c" and "a@b@c" fail.
    static const QRegularExpression forma(QStringLiteral("^[^\\s@?#&%<>\"]+@[^\\s@?#&%<>\"]+$"));
    return forma.match(indirizzo).hasMatch();
}

Dati_Fornitore Leggi_Dati_Fornitore(const InstallFolder& cartella) {
    Dati_Fornitore dati;
    const QString logoPredefinito = cartella.path(QString::fromLatin1(Dati_Fornitore::kLogoPredefinito));
    dati.logo = logoPredefinito;
    const QString percorso = cartella.path(QString::fromLatin1(InstallFolder::kSupplierConfig));
    QFile file(percorso);
    if (!file.exists()) {
        // A missing file is not an error: the defaults, the logo path included, are returned as
        // they are.
        return dati;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw Errore_Fornitore(
            QCoreApplication::translate("Dati_Fornitore", "The supplier settings %1 cannot be read: %2.")
                .arg(percorso, file.errorString()));
    }
    const QHash<QString, QString> valori =
        readSettingsSection(decodeSettingsText(file.readAll()), QString::fromLatin1(Chiavi_Fornitore::kSezione));
    const auto leggi = [&valori](const char* chiave, QString& dove) {
        // The key is looked up in lower case; an empty value leaves the default in place.
        const QString testo = valori.value(QString::fromLatin1(chiave).toLower());
        if (!testo.isEmpty()) {
            dove = testo;
        }
    };
    leggi(Chiavi_Fornitore::kEmail, dati.mailFornitore);
    // Checked even when Email= is absent, in which case the default address is the one tested.
    if (!Indirizzo_Valido(dati.mailFornitore)) {
        throw Errore_Fornitore(
            QCoreApplication::translate(
                "Dati_Fornitore", "The setting %1=%2 in %3 cannot be used: it must be one e-mail address.")
                .arg(QString::fromLatin1(Chiavi_Fornitore::kEmail), dati.mailFornitore, percorso));
    }
    leggi(Chiavi_Fornitore::kRagioneSociale, dati.ragioneSociale);
    leggi(Chiavi_Fornitore::kIndirizzo, dati.indirizzo);
    leggi(Chiavi_Fornitore::kCitta, dati.citta);
    leggi(Chiavi_Fornitore::kTelefono, dati.telefono);
    leggi(Chiavi_Fornitore::kFax, dati.fax);
    QString logo;
    leggi(Chiavi_Fornitore::kLogo, logo);
    // Written on Windows machines: "\\" separates folders too.
    logo.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!logo.isEmpty()) {
        // A bare name is found without regard to case, as every name of the folder is.
        dati.logo = QDir::isAbsolutePath(logo) ? logo
                    : logo.contains(QLatin1Char('/'))
                        ? QDir::cleanPath(QDir(cartella.root()).absoluteFilePath(logo))
                        : cartella.path(logo);
    }
    return dati;
}

}  // namespace velmora
