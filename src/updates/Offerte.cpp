/*
 * Holds the arithmetic and texts of the updates dialog and the choice of pictures to download.
 * Sizes are shown in KB rounded by Kb, and a speed measured in seconds per KB becomes the time
 * estimate in Testo_Riepilogo. Opzioni_Aggiornamento keeps the four choices consistent as the user
 * clicks. Confronta_Immagini compares the server listing with the local pictures folder, using
 * Nome_Semplice to drop unusable names and Stessa_Ora to compare times at the listing's precision.
 */
#include "updates/Offerte.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include "session/Formati.h"
#include "session/Traduzioni.h"

namespace velmora {

// Bytes become KB rounded to nearest, with ties going to the even value: 1536 bytes (1 KB and 512)
// gives 2, 2560 (2 KB and 512) gives 2, and 2561 gives 3; zero or negative sizes give 0.
qint64 Kb(qint64 byte) {
    if (byte <= 0) {
        return 0;
    }
    const qint64 intero = byte / 1024;
    const qint64 resto = byte % 1024;
    if (resto > 512 || (resto == 512 && intero % 2 == 1)) {
        return intero + 1;
    }
    return intero;
}

QString Testo_Kb(qint64 kb) {
    return Format_Number(static_cast<double>(kb), QStringLiteral(",0")) + QStringLiteral(" Kb ");
}

// Hours are not wrapped into days, so 3725.4 seconds rounds to 3725 and shows 01:02:05, and 100
// hours shows 100:00:00; missing, infinite, NaN or negative input gives question marks.
QString Testo_Durata(std::optional<double> secondi) {
    if (!secondi || !std::isfinite(*secondi) || *secondi < 0) {
        return QStringLiteral("??:??:??");
    }
    const qint64 totale = std::llround(*secondi);
    return QStringLiteral("%1:%2:%3")
        .arg(totale / 3600, 2, 10, QLatin1Char('0'))
        .arg((totale / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(totale % 60, 2, 10, QLatin1Char('0'));
}

// Speed from two samples of elapsed seconds and bytes, taken in either order: 10 s at 0 bytes and
// 20 s at 1,048,576 bytes give 10/1024 seconds per KB. A difference that rounds to 0 KB (under 513
// bytes) gives nothing instead of dividing by zero.
std::optional<double> Secondi_Per_Kb(double secondi1, double secondi2, qint64 byte1, qint64 byte2) {
    if (byte1 < 0 || byte2 < 0) {
        return std::nullopt;
    }
    // The difference in whole KB, rounded as every size of the dialog.
    const qint64 differenza = byte2 >= byte1 ? Kb(byte2 - byte1) : Kb(byte1 - byte2);
    if (differenza == 0) {
        return std::nullopt;
    }
    return std::abs(secondi1 - secondi2) / static_cast<double>(differenza);
}

// The estimate is padded by a fifth: 1000 KB at 0.01 seconds per KB gives 12 seconds.
std::optional<double> Stima_Secondi(qint64 kb, std::optional<double> secondiPerKb) {
    if (!secondiPerKb) {
        return std::nullopt;
    }
    return static_cast<double>(kb) * *secondiPerKb * 1.2;
}

QString Testo_Riepilogo(const QString& prefisso, const QString& prefissoTempo, qint64 kb,
                        std::optional<double> secondiPerKb) {
    return prefisso + QStringLiteral("  ") + Format_Number(static_cast<double>(kb), QStringLiteral(",0")) +
           QStringLiteral(" Kb   ") + prefissoTempo + QStringLiteral("  ") +
           Testo_Durata(Stima_Secondi(kb, secondiPerKb));
}

// Unselected options count nothing, even when they have a size.
qint64 Opzioni_Aggiornamento::Kb_Selezionati() const {
    qint64 kb = 0;
    for (const Opzione* opzione : {&database, &immagini, &news, &programma}) {
        if (opzione->selezionata) {
            kb += opzione->kb;
        }
    }
    return kb;
}

// Selecting the program forces the database on and locks it; deselecting the program unlocks the
// database but leaves it selected.
void Opzioni_Aggiornamento::Clic_Programma() {
    if (programma.selezionata) {
        database.selezionata = true;
    }
    database.abilitata = !programma.selezionata;
}

// After the preparation every option is enabled again, then the same program-to-database rule is
// applied; with all four selected, the pictures are dropped and locked.
void Opzioni_Aggiornamento::Fine_Preparazione() {
    for (Opzione* opzione : {&database, &immagini, &news, &programma}) {
        opzione->abilitata = true;
    }
    if (programma.selezionata) {
        database.abilitata = false;
    }
    if (database.selezionata && immagini.selezionata && news.selezionata && programma.selezionata) {
        immagini.selezionata = false;
        immagini.abilitata = false;
    }
}

// True only for strictly more than 21 days, so exactly 21 is false; a future date gives a negative
// count and is false too.
bool Oltre_21_Giorni(const QDate& ultimoAggiornamento, const QDate& oggi) {
    return ultimoAggiornamento.daysTo(oggi) > 21;
}

// Each text is looked up by its code in testi, with the English text of Senza_Database as the
// fallback; only the database line is built here, adding the last update date as dd/MM/yyyy.
Testi_Aggiornamento Testi_Aggiornamento::Con_Database(const Testi& testi, const QDate& ultimoAggiornamento) {
    const Testi_Aggiornamento inglese = Senza_Database();
    const auto t = [&testi](const char* codice, const QString& fisso) {
        return testi.Testo(QString::fromLatin1(codice), fisso);
    };
    Testi_Aggiornamento testo;
    testo.database = t("A39", QStringLiteral("Update Articles DataBase")) + QStringLiteral(" (") +
                     t("A49", QStringLiteral("Last Update")) + QLatin1Char(' ') +
                     ultimoAggiornamento.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(')');
    testo.immagini = t("A40", inglese.immagini);
    testo.news = t("A41", inglese.news);
    testo.programma = t("A87", inglese.programma);
    testo.titolo = t("A42", inglese.titolo);
    testo.prefissoRiepilogo = t("A47", inglese.prefissoRiepilogo);
    testo.prefissoTempo = t("A48", inglese.prefissoTempo);
    testo.informazioni = t("M6", inglese.informazioni);
    testo.chiusura = t("M7", inglese.chiusura);
    return testo;
}

// Italian, French and German map to 0, 1 and 3, and every other language to 2; the result is the
// lingua index that Testo_Mai and Testo_Installazione_Mancante take.
int Lingua_Sistema(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::Italian:
            return 0;
        case QLocale::French:
            return 1;
        case QLocale::German:
            return 3;
        default:
            return 2;
    }
}

QString Testo_Mai(int lingua) {
    return Traduzioni::Traduci(lingua, "Offerte", QT_TRANSLATE_NOOP("Offerte", "never"));
}

// Chooses the sentence naming only the settings or the one naming the database too, then adds the
// folder paragraph with the path in native separators.
QString Testo_Installazione_Mancante(int lingua, const QString& cartella, bool senzaDatabase) {
    const char* const manca =
        senzaDatabase ? QT_TRANSLATE_NOOP("Offerte",
                                          "Velmora is not set up yet: the supplier's settings (FORNITORE.INI) "
                                          "and database (DATI.IDB) are missing.")
                      : QT_TRANSLATE_NOOP("Offerte",
                                          "Velmora is not set up yet: the supplier's settings (FORNITORE.INI) "
                                          "are missing.");
    const char* const dove = QT_TRANSLATE_NOOP("Offerte",
                                               "Put the files your supplier gave you into the folder\n%1\n(or "
                                               "point the VELMORA_HOME variable at the folder that holds them) "
                                               "and start Velmora again.");
    return Traduzioni::Traduci(lingua, "Offerte", manca) + QStringLiteral("\n\n") +
           Traduzioni::Traduci(lingua, "Offerte", dove).arg(QDir::toNativeSeparators(cartella));
}

// Fixed English texts, except for the word never, which is translated for lingua.
Testi_Aggiornamento Testi_Aggiornamento::Senza_Database(int lingua) {
    Testi_Aggiornamento testo;
    // Nobody has signed in yet and no database was ever taken: there is no date to show.
    testo.database = QStringLiteral("Update Articles DataBase (Last Update ") + Testo_Mai(lingua) + QLatin1Char(')');
    testo.immagini = QStringLiteral("Update Images");
    testo.news = QStringLiteral("Update News");
    testo.programma = QStringLiteral("Update Program");
    testo.titolo = QStringLiteral("Updates");
    testo.prefissoRiepilogo = QStringLiteral("Selected Updates");
    testo.prefissoTempo = QStringLiteral("Estimated Time");
    testo.informazioni =
        QStringLiteral("Select Upgrade. The program must have a ADSL connection to work properly.");
    testo.chiusura = QStringLiteral("Download completed, click to close program");
    return testo;
}

QString Testo_Opzione_Immagini(const QString& base, int numero) {
    return base + QStringLiteral("    (") + Format_Number(numero, QStringLiteral(",0")) +
           QStringLiteral(" Images)");
}

QString Testo_Aggiornamento_Disponibile() {
    return QStringLiteral("Aggiornamento Disponibile");
}

QString Testo_Nessun_Aggiornamento() {
    return QStringLiteral("Nessun Aggiornamento Disponibile");
}

QString Testo_Database_Non_Valido() {
    return QStringLiteral("DataBase not valid! Please repeat Download!");
}

// Compares in UTC at the listing's precision. Seconds accepts a difference under 2 seconds.
// Minutes needs the same date, hour and minute, so 10:05:59 and 10:06:00 differ. Days needs the
// same date. An invalid time on either side never matches.
bool Stessa_Ora(const QDateTime& locale, const QDateTime& server, FtpEntry::TimePrecision precisione) {
    if (!locale.isValid() || !server.isValid()) {
        return false;
    }
    const QDateTime l = locale.toUTC();
    const QDateTime s = server.toUTC();
    switch (precisione) {
        case FtpEntry::TimePrecision::Seconds:
            return std::abs(l.secsTo(s)) < 2;
        case FtpEntry::TimePrecision::Minutes:
            return l.date() == s.date() && l.time().hour() == s.time().hour() &&
                   l.time().minute() == s.time().minute();
        case FtpEntry::TimePrecision::Days:
            return l.date() == s.date();
    }
    return false;
}

// Accepts only a name that stands for a single plain file in the local folder, with no path in it.
bool Nome_Semplice(const QString& nome) {
    static const QString vietati = QStringLiteral("/\\:");
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String("..")) {
        return false;
    }
    // Windows drops trailing dots and blanks, so "FORNITORE.INI." would be FORNITORE.INI there.
    if (nome.endsWith(QLatin1Char('.')) || nome.endsWith(QLatin1Char(' '))) {
        return false;
    }
    // The device names of Windows, with or without an extension, name no file there.
    static const QRegularExpression dispositivo(
        QStringLiteral(
            "^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[0-9\u00B9\u00B2\u00B3]|LPT[0-9\u00B9\u00B2\u00B3])"
            "(\\..*)?$"),
        QRegularExpression::CaseInsensitiveOption);
    // A device name is checked against the whole trimmed name and against the trimmed part before
    // the first dot, so "nul .txt" is refused as well.
    if (dispositivo.match(nome.trimmed()).hasMatch() ||
        dispositivo.match(nome.section(QLatin1Char('.'), 0, 0).trimmed()).hasMatch()) {
        return false;
    }
    // Last, no slash, backslash, colon or control character below 32 may appear anywhere.
    return std::none_of(nome.cbegin(), nome.cend(),
                        [](QChar c) { return vietati.contains(c) || c.unicode() < 32; });
}

Elenco_Immagini Confronta_Immagini(const QList<FtpEntry>& elencati, const QString& cartellaLocale,
                                   const std::function<void(int fatti, int totale)>& avanzamento,
                                   int massimo) {
    // The local folder is read once; names are matched without regard to case, as the program
    // looks pictures up.
    QHash<QString, QFileInfo> locali;
    const QFileInfoList presenti =
        QDir(cartellaLocale).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    locali.reserve(presenti.size());
    for (const QFileInfo& info : presenti) {
        locali.insert(info.fileName().toLower(), info);
    }

    // Only files with simple names are kept, sorted without regard to case; the stable sort keeps
    // the server's order for names that differ only in case.
    QList<FtpEntry> ordinati;
    ordinati.reserve(elencati.size());
    for (const FtpEntry& voce : elencati) {
        if (voce.isFile() && Nome_Semplice(voce.name)) {
            ordinati << voce;
        }
    }
    std::stable_sort(ordinati.begin(), ordinati.end(), [](const FtpEntry& a, const FtpEntry& b) {
        return QString::compare(a.name, b.name, Qt::CaseInsensitive) < 0;
    });

    Elenco_Immagini elenco;
    elenco.elencate = static_cast<int>(ordinati.size());
    int fatti = 0;
    for (const FtpEntry& voce : std::as_const(ordinati)) {
        const auto trovato = locali.constFind(voce.name.toLower());
        // A picture is wanted when no local file has its name, when the server gives a
        // non-negative size that differs, or when the server gives a valid time that Stessa_Ora
        // does not match.
        bool voluto = trovato == locali.constEnd();
        if (!voluto) {
            const QFileInfo& locale = *trovato;
            voluto = (voce.size >= 0 && locale.size() != voce.size) ||
                     (voce.modified.isValid() &&
                      !Stessa_Ora(locale.lastModified(), voce.modified, voce.precision));
        }
        if (voluto) {
            // Beyond massimo wanted pictures, the rest are only counted in escluse, and their
            // bytes are not added.
            if (elenco.file.size() < massimo) {
                // An existing local file is replaced at its own path, keeping its case; a new
                // picture takes the server's name inside the folder.
                const QString percorso = trovato != locali.constEnd()
                                             ? trovato->absoluteFilePath()
                                             : cartellaLocale + QLatin1Char('/') + voce.name;
                // An unknown, negative size counts as 0 bytes.
                elenco.file << Immagine_Da_Scaricare{voce.name, percorso, std::max<qint64>(voce.size, 0)};
                elenco.byte += std::max<qint64>(voce.size, 0);
            } else {
                ++elenco.escluse;
            }
        }
        // Progress is reported once per kept entry, against the count left after filtering.
        ++fatti;
        if (avanzamento) {
            avanzamento(fatti, elenco.elencate);
        }
    }
    return elenco;
}

}  // namespace velmora
