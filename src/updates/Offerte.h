#pragma once

#include <functional>
#include <optional>

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QList>
#include <QLocale>
#include <QString>

#include "platform/ftp/FtpListing.h"
#include "session/Testi.h"

namespace velmora {

// What the supplier's server offers for download, and where.
struct File_Server {
    static constexpr const char* kCartella = "/Velmora";
    static constexpr const char* kDatabase = "dbvelmora.zip";
    static constexpr const char* kNews = "nwvelmora.zip";
    static constexpr const char* kTest1 = "Test1.zip";
    static constexpr const char* kTest2 = "Test2.zip";
    static constexpr const char* kImmagini = "/Velmora/Images/Items";
    static constexpr const char* kProgramma = "/Velmora/UpdateExe";
    static constexpr const char* kControllo = "UpdateVelmora.INF";
};

// The password of the database and news archives.
inline constexpr const char* kPasswordArchivi = "8142";
// The most pictures one update fetches; the rest wait for the next one.
inline constexpr int kMassimoImmagini = 99999;

// --- sizes, times and the selection summary -----------------------------------------------------

// Bytes in KB, rounded to the nearest whole number, halves to the even one. A size the server
// did not report (-1) counts as 0.
qint64 Kb(qint64 byte);
// "10.000 Kb ": the KB grouped by thousands, then " Kb ".
QString Testo_Kb(qint64 kb);
// A duration as the dialog shows it, "HH:mm:ss" (hours beyond 24 keep counting); "??:??:??" when
// it cannot be known.
QString Testo_Durata(std::optional<double> secondi);

// The speed test's seconds per KB: |d1 - d2| / |(s2 - s1) in whole KB|. Nothing when the two
// test files differ by less than half a KB (the difference rounds to 0) or one of them was not
// found on the server: the estimate is then unknown.
std::optional<double> Secondi_Per_Kb(double secondi1, double secondi2, qint64 byte1, qint64 byte2);
// The estimate for the selected KB: KB x seconds per KB x 1.2 (twenty percent added).
std::optional<double> Stima_Secondi(qint64 kb, std::optional<double> secondiPerKb);
// The selection summary: prefix, two blanks, the KB grouped, " Kb   ", time prefix, two blanks and
// the estimate.
QString Testo_Riepilogo(const QString& prefisso, const QString& prefissoTempo, qint64 kb,
                        std::optional<double> secondiPerKb);

// --- the four options ----------------------------------------------------------------------------

struct Opzione {
    bool selezionata = false;
    bool abilitata = true;
    qint64 kb = 0;  // the size offered
};

// The options of the update dialog and the rules that tie them together. The dialog shows them
// and calls the rules; the command line runs the same rules without a window.
struct Opzioni_Aggiornamento {
    Opzione database;
    Opzione immagini;
    Opzione news;
    Opzione programma;

    // The KB of the checked options; the program's is the size of the program files it brings.
    qint64 Kb_Selezionati() const;
    // The program option was clicked (it holds its new state): when checked, the database comes
    // with it; the database option can be changed only while the program option is unchecked.
    void Clic_Programma();
    // The end of the preparation: every option enabled, the database option disabled while the
    // program option is checked, and the images left out when all four ended checked.
    void Fine_Preparazione();
    bool Qualcosa_Selezionato() const {
        return database.selezionata || immagini.selezionata || news.selezionata || programma.selezionata;
    }
};

// The 21-day rule: the last update lies more than 21 days before today (22 or more).
bool Oltre_21_Giorni(const QDate& ultimoAggiornamento, const QDate& oggi);

// --- texts ---------------------------------------------------------------------------------------

// The program's language (0 Italian, 1 French, 2 English, 3 German) that matches the machine's
// locale, English for any other: the texts shown before any customer language is known.
int Lingua_Sistema(const QLocale& locale = QLocale::system());
// "never", for a date that was never set, in `lingua`.
QString Testo_Mai(int lingua);
// A first start on a folder without the supplier's settings (and maybe without the database):
// what is missing and where it goes, in `lingua`.
QString Testo_Installazione_Mancante(int lingua, const QString& cartella, bool senzaDatabase);

// The dialog's texts: message texts of the current language when the dialog has a database,
// fixed English texts otherwise.
struct Testi_Aggiornamento {
    QString database;  // base text of the database option, with the date of the last update
    QString immagini;
    QString news;
    QString programma;
    QString titolo;
    QString prefissoRiepilogo;
    QString prefissoTempo;
    QString informazioni;
    QString chiusura;  // the closing message after a database update

    // `ultimoAggiornamento` is shown as dd/mm/yyyy; without a database no update ever happened
    // and the date reads "never" in `lingua` (no customer language is known yet).
    static Testi_Aggiornamento Con_Database(const Testi& testi, const QDate& ultimoAggiornamento);
    static Testi_Aggiornamento Senza_Database(int lingua = Lingua_Sistema());
};

// The images option's caption once pictures were found: base text, four blanks and
// "(250 Images)" with the number grouped by thousands.
QString Testo_Opzione_Immagini(const QString& base, int numero);

// The fixed answers of the program version check, in every language.
QString Testo_Aggiornamento_Disponibile();  // "Aggiornamento Disponibile"
QString Testo_Nessun_Aggiornamento();       // "Nessun Aggiornamento Disponibile"
QString Testo_Database_Non_Valido();        // "DataBase not valid! Please repeat Download!"

// --- pictures ------------------------------------------------------------------------------------

// Whether the server's modification time and the local file's are the same at the listing's
// precision: within two seconds for exact times (the date stamps of some file systems have
// two-second steps), the same minute, or the same day.
bool Stessa_Ora(const QDateTime& locale, const QDateTime& server, FtpEntry::TimePrecision precisione);

struct Immagine_Da_Scaricare {
    QString nome;    // on the server
    QString locale;  // full local path: the existing file of that name in any case, else the name
    qint64 byte = 0;
};

struct Elenco_Immagini {
    QList<Immagine_Da_Scaricare> file;  // sorted by name without regard to case
    qint64 byte = 0;                    // of the files in the list
    int elencate = 0;                   // files the server listed
    int escluse = 0;                    // wanted but beyond the cap, left for the next update
};

// A plain file name: not empty, not "." or "..", without folder separators, drive colons or
// control characters, not ending in a dot or a blank, and not a device name of Windows ("CON",
// "nul.txt", "COM1"), on every platform. Names a server lists or a control file gives are used only when
// plain, so that no download lands outside its folder.
bool Nome_Semplice(const QString& nome);

// The comparison rule: a listed picture is wanted when the local folder has no file of that name
// (in any case), or the local file's size differs from the listed one, or its modification time
// differs (Stessa_Ora) from a listed time. Only files are considered. At most `massimo` names
// are taken; names that are not plain (Nome_Semplice) are skipped. `avanzamento` gets (files compared, files
// listed) after each file; it may throw to stop the comparison.
Elenco_Immagini Confronta_Immagini(const QList<FtpEntry>& elencati, const QString& cartellaLocale,
                                   const std::function<void(int fatti, int totale)>& avanzamento = {},
                                   int massimo = kMassimoImmagini);

}  // namespace velmora
