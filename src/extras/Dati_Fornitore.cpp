#include "extras/Dati_Fornitore.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include "platform/Cp1252.h"

namespace velmora {

namespace {

// The file is written by hand on Windows machines: UTF-8 when it decodes as such, otherwise the
// Windows code page.
QString decodifica(QByteArray bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString testo = utf8(bytes);
    return utf8.hasError() ? fromCp1252(bytes) : testo;
}

QString valore(QString testo) {
    testo = testo.trimmed();
    if (testo.size() >= 2 && testo.startsWith(QLatin1Char('"')) && testo.endsWith(QLatin1Char('"'))) {
        return testo.mid(1, testo.size() - 2);
    }
    // A comment needs blank space before its ";", so "Tel. 035;0100" stays whole.
    static const QRegularExpression commento(QStringLiteral("[ \\t];"));
    const QRegularExpressionMatch match = commento.match(testo);
    if (match.hasMatch()) {
        testo.truncate(match.capturedStart());
    }
    return testo.trimmed();
}

// The keys of one section, lower-cased; the first occurrence of a key counts, as with the
// Windows settings functions.
QHash<QString, QString> sezione(const QString& testo, const QString& nome) {
    QHash<QString, QString> valori;
    bool dentro = false;
    const QStringList righe = testo.split(QLatin1Char('\n'));
    for (QString riga : righe) {
        riga = riga.trimmed();
        if (riga.isEmpty() || riga.startsWith(QLatin1Char(';')) || riga.startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (riga.startsWith(QLatin1Char('['))) {
            const qsizetype fine = riga.indexOf(QLatin1Char(']'));
            dentro = riga.mid(1, fine < 0 ? -1 : fine - 1).trimmed().compare(nome, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        if (!dentro || uguale <= 0) {
            continue;
        }
        const QString chiave = riga.left(uguale).trimmed().toLower();
        if (!valori.contains(chiave)) {
            valori.insert(chiave, valore(riga.mid(uguale + 1)));
        }
    }
    return valori;
}

}  // namespace

Errore_Fornitore::Errore_Fornitore(const QString& testo)
    : std::runtime_error(testo.toStdString()), m_testo(testo) {}

bool Indirizzo_Valido(const QString& indirizzo) {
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
        return dati;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw Errore_Fornitore(
            QStringLiteral("The supplier settings %1 cannot be read: %2.").arg(percorso, file.errorString()));
    }
    const QHash<QString, QString> valori =
        sezione(decodifica(file.readAll()), QString::fromLatin1(Chiavi_Fornitore::kSezione));
    const auto leggi = [&valori](const char* chiave, QString& dove) {
        const QString testo = valori.value(QString::fromLatin1(chiave).toLower());
        if (!testo.isEmpty()) {
            dove = testo;
        }
    };
    leggi(Chiavi_Fornitore::kEmail, dati.Mail_Fornitore);
    if (!Indirizzo_Valido(dati.Mail_Fornitore)) {
        throw Errore_Fornitore(
            QStringLiteral("The setting %1=%2 in %3 cannot be used: it must be one e-mail address.")
                .arg(QString::fromLatin1(Chiavi_Fornitore::kEmail), dati.Mail_Fornitore, percorso));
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
