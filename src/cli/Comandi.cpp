/*
 * Runs the command-line commands on the installation and the customer, writing results through
 * Uscita and diagnostics to standard error. The commands that take options return 2 for one they
 * cannot use, 1 when the work fails and 0 otherwise. Signing in and resuming go through
 * Gestione_Cliente as the window does, with Progresso_Testo reporting the price-list build. The
 * price-list listing formats each field with Campo_Testo and, for CSV, Campo_Csv. The catalogue
 * command sets up a Query_Catalogo with its order, engine, search text and filter, loads every
 * matching row and prints it.
 */
#include "cli/Comandi.h"

#include <cstdio>

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include "browser/Esportazione_Listino.h"
#include "browser/Query_Catalogo.h"
#include "catalogue/Passi_Catalogo.h"
#include "cli/Comune.h"
#include "output/Preferiti.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"
#include "session/Traduzioni.h"
#include "widgets/Layout_Griglia.h"

namespace velmora::cli {

namespace {

// The most attachments a sign-in on the command line may be told to split the price list over.
constexpr int kMassimoLavoratoriCli = 8;

// The build's progress on standard error, every thousand articles.
class Progresso_Testo final : public Progresso {
public:
    // Resetting the count lets one object report several builds, and 0/massimo is printed at once.
    void Inizia(int massimo) override {
        m_massimo = massimo;
        m_fatti = 0;
        Stampa();
    }
    void Avanza() override {
        // Prints at each thousandth article and at the last one. With massimo 2500 the lines are
        // 1000/2500, 2000/2500 and 2500/2500, after the 0/2500 from Inizia.
        if (++m_fatti % 1000 == 0 || m_fatti == m_massimo) {
            Stampa();
        }
    }

private:
    void Stampa() const {
        std::fprintf(stderr, "Listino: %d/%d\n", m_fatti, m_massimo);
        std::fflush(stderr);
    }
    int m_massimo = 0;
    int m_fatti = 0;
};

// Prints the signed-in customer's code, name, language and price-list date, one per line, then
// flushes.
void Stampa_Cliente(const Cliente_Corrente& cliente) {
    Uscita() << "Customer: " << cliente.Codice_Cliente() << '\n';
    Uscita() << "Name: " << cliente.Campo("CLI_RAGSOC").toString() << '\n';
    Uscita() << "Language: " << cliente.Lingua_Corrente() << '\n';
    Uscita() << "Data_Listino: " << cliente.Data_Listino().toString(QStringLiteral("dd/MM/yyyy")) << '\n';
    Uscita().flush();
}

// One field as support staff read it: numbers with the decimal comma, dates as dd/mm/yyyy,
// line breaks of the notes shown as "\n".
QString Campo_Testo(const QVariant& value, int decimali) {
    // A null field prints as an empty string, so an empty column still keeps its separator.
    if (value.isNull()) {
        return QString();
    }
    switch (value.typeId()) {
        case QMetaType::Double:
            // A negative decimali prints up to 15 significant digits with the Italian comma, so
            // 12.5 prints as 12,5. Zero or more builds a mask for Format_Number: 0 gives "0" and 2
            // gives "0.00".
            return decimali < 0
                       ? QLocale(QLocale::Italian).toString(value.toDouble(), 'g', 15)
                       : Format_Number(value.toDouble(),
                                      decimali == 0
                                          ? QStringLiteral("0")
                                          : QStringLiteral("0.") + QString(decimali, QLatin1Char('0')));
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        default:
            return Riga_Singola(value.toString());
    }
}

QString Campo_Csv(const QString& text) {
    // Only a field holding the separator or a quote is quoted, and its quotes are doubled: a"b;c
    // becomes "a""b;c".
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A price typed as the filter panel reads it: the decimal comma of the program's locale.
bool Leggi_Prezzo(const QString& testo, double* valore) {
    bool ok = false;
    *valore = QLocale(QLocale::Italian, QLocale::Italy).toDouble(testo.trimmed(), &ok);
    return ok;
}

}  // namespace

int Esegui_Info(Sessione& sessione, const Argomenti_Cli&) {
    const InstallFolder& folder = sessione.Cartella();
    Uscita() << "Installation folder: " << folder.root() << '\n';
    const QFileInfo root(folder.root());
    // Each failed check flushes what was printed and returns 1 before the database is touched.
    if (!root.isDir()) {
        Uscita() << "The installation folder does not exist\n";
        Uscita().flush();
        return 1;
    }
    if (!root.isReadable()) {
        Uscita() << "The installation folder cannot be read\n";
        Uscita().flush();
        return 1;
    }
    // The fixed files are only reported, and a missing one does not change the exit code.
    for (const char* name :
         {InstallFolder::kInstallMarker, InstallFolder::kClientMarker, InstallFolder::kClientArchive,
          InstallFolder::kProgramUpdateMarker, InstallFolder::kProfile, InstallFolder::kClientLibrary,
          InstallFolder::kNewProgramFile}) {
        const QString fixed = QString::fromLatin1(name);
        Uscita() << fixed << ": " << (folder.exists(fixed) ? "present" : "missing") << '\n';
    }
    const QString database = QString::fromLatin1(InstallFolder::kDatabase);
    // Without the database there is nothing to connect to, so the command fails here.
    if (!folder.exists(database)) {
        Uscita() << database << ": missing\n";
        Uscita().flush();
        return 1;
    }
    Uscita() << database << ": present (" << folder.path(database) << ")\n";
    Uscita() << "Client library: "
             << (sessione.Libreria_Client().isEmpty() ? QStringLiteral("system") : sessione.Libreria_Client())
             << '\n';
    try {
        // The connection is opened only to read the SQL dialect and is closed again straight away.
        Connetti_E_Prendi_Segnali(sessione);
        Uscita() << "SQL dialect: " << sessione.Connessione().databaseDialect() << '\n';
        sessione.Connessione().close(true);
    } catch (const db::DatabaseError& e) {
        Uscita().flush();
        // A database in use elsewhere gets the program's own explanation in place of the engine's
        // text.
        std::fprintf(stderr, "%s\n", qPrintable(In_Uso(e) ? Testo_In_Uso(folder) : e.text()));
        return 1;
    }
    Uscita().flush();
    return 0;
}

int Esegui_Accesso(Sessione& sessione, const Argomenti_Cli& argomenti) {
    bool ok = true;
    const int lingua = argomenti.Opzione("--language", QStringLiteral("0")).toInt(&ok);
    // Only 0 to 3 are accepted, and text that is not a number fails through ok.
    if (!ok || lingua < 0 || lingua > 3) {
        std::fputs("--language takes 0 (Italiano), 1 (Francaise), 2 (English) or 3 (German)\n", stderr);
        return 2;
    }
    const int lavoratori =
        argomenti.Opzione("--workers", QString::number(Lavoratori_Predefiniti())).toInt(&ok);
    // The worker count defaults to Lavoratori_Predefiniti and must lie between 1 and
    // kMassimoLavoratoriCli.
    if (!ok || lavoratori < 1 || lavoratori > kMassimoLavoratoriCli) {
        std::fputs("--workers takes a number from 1 to 8\n", stderr);
        return 2;
    }
    if (!Connetti(sessione)) {
        return 1;
    }
    Gestione_Cliente cliente(sessione);
    // A wrong password is told here, as the password dialog tells it.
    QObject::connect(&cliente, &Gestione_Cliente::Password_Rifiutata, &cliente,
                     [&sessione] { sessione.Boxes().message(QStringLiteral("Invalid Password!")); });
    Progresso_Testo progresso;
    // The build reports through the text progress, and the callback runs Segna_Preferiti with an
    // empty text.
    Passi_Catalogo passi(sessione, cliente, &progresso,
                         [&sessione] { Segna_Preferiti(sessione, QString()); });
    passi.Imposta_Lavoratori(lavoratori);
    // The password box turns every letter into a capital as it is typed.
    const QString password = argomenti.Opzione("--password").toUpper();
    cliente.Accesso_Cliente(password, lingua, passi);
    // A terminated session means the sign-in did not complete, so nothing is printed and 1 is
    // returned.
    if (sessione.Terminata()) {
        return 1;
    }
    Stampa_Cliente(sessione.Cliente());
    return 0;
}

int Esegui_Cliente(Sessione& sessione, const Argomenti_Cli&) {
    if (!Connetti(sessione)) {
        return 1;
    }
    Gestione_Cliente cliente(sessione);
    // Resuming needs the price list of an earlier sign-in. Without it the command stops instead of
    // asking for a password.
    if (!cliente.Listino_Presente()) {
        std::fputs("No customer has signed in on this database: the next start asks for the password\n",
                   stderr);
        return 1;
    }
    cliente.Riprendi_Cliente();
    if (sessione.Terminata()) {
        return 1;
    }
    Stampa_Cliente(sessione.Cliente());
    return 0;
}

int Esegui_Listino(Sessione& sessione, const Argomenti_Cli& argomenti) {
    // Either export option hands the whole command to Esporta_Listino_Cli, which checks the option
    // conflicts itself.
    if (argomenti.Ha_Opzione("--xlsx") || argomenti.Ha_Opzione("--export-csv")) {
        return Esporta_Listino_Cli(sessione, argomenti);
    }
    const bool comeCsv = argomenti.Ha_Opzione("--csv");
    const QString sep = comeCsv ? QStringLiteral(";") : QStringLiteral("\t");
    // The customer's unit decimals apply to the three price columns. Discount columns get 2, and
    // other numbers keep full precision.
    const int u = sessione.Cliente().Precisione().decimaliUnitari;
    db::Statement query(sessione.Connessione(), QStringLiteral("SELECT * FROM LISTINO ORDER BY CODICE"));
    query.open();
    QStringList header;
    // The header comes from the query's own column names, so every LISTINO column is printed in
    // table order.
    for (int i = 0; i < query.columnCount(); ++i) {
        header << query.columnName(i);
    }
    Uscita() << header.join(sep) << '\n';
    while (query.next()) {
        QStringList fields;
        for (int i = 0; i < header.size(); ++i) {
            const QString& name = header[i];
            int decimali = -1;
            if (name == QLatin1String("PREZZO") || name == QLatin1String("NETTO") ||
                name == QLatin1String("PREZZO_LIST")) {
                decimali = u;
            } else if (name == QLatin1String("SC1") || name == QLatin1String("SC2") ||
                       name == QLatin1String("SCONTO")) {
                decimali = 2;
            }
            const QString text = Campo_Testo(query.value(i), decimali);
            fields << (comeCsv ? Campo_Csv(text) : text);
        }
        Uscita() << fields.join(sep) << '\n';
    }
    return 0;
}

int Esporta_Listino_Cli(Sessione& sessione, const Argomenti_Cli& argomenti) {
    const bool xlsx = argomenti.Ha_Opzione("--xlsx");
    // --csv cannot go with either export, and the two exports cannot go together.
    if ((xlsx && argomenti.Ha_Opzione("--export-csv")) || argomenti.Ha_Opzione("--csv")) {
        std::fputs("--xlsx, --export-csv and --csv exclude each other\n", stderr);
        return 2;
    }
    const QString percorso = argomenti.Opzione(xlsx ? "--xlsx" : "--export-csv");
    if (percorso.isEmpty()) {
        std::fputs("The export needs the name of the file to write\n", stderr);
        return 2;
    }
    // The titles in the customer's language, as the window shows them: the supplier's texts and
    // the program's own ("Net price").
    sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
    const Traduzioni traduzioni(sessione.Cliente());
    // The catalogue grid's saved layout chooses the exported columns and their titles.
    const Colonne griglia = Colonne_Griglia_Salvate(sessione.Cartella().path(kLayoutCatalogo),
                                                     sessione.Testi(), sessione.Boxes());
    const Cliente_Corrente& cliente = sessione.Cliente();
    try {
        Scrittura_Listino scrittura(xlsx ? Formato_Esportazione::Xlsx : Formato_Esportazione::Csv, percorso,
                                    Colonne_Esportazione(griglia, sessione.Testi()),
                                    cliente.Precisione().decimaliUnitari, cliente.Lingua_Corrente(),
                                    cliente.Maschere(), sessione.Testi());
        Esporta_Listino(sessione.Connessione(), scrittura);
    } catch (const Errore_Esportazione& e) {
        Errore(e.Testo());
        return 1;
    }
    return 0;
}

int Esegui_Catalogo(Sessione& sessione, const Argomenti_Cli& argomenti) {
    bool ok = true;
    const int numero = argomenti.Opzione("--order", QStringLiteral("0")).toInt(&ok);
    // A non-numeric --order is mapped to nullopt, so it is refused like an out-of-range one.
    const std::optional<Ordinamento> scelto = ok ? Ordinamento_Da_Numero(numero) : std::nullopt;
    if (!scelto) {
        std::fputs("--order takes 0 to 7\n", stderr);
        return 2;
    }
    Ordinamento ordine = *scelto;
    const QString motore = argomenti.Opzione("--engine", QStringLiteral("index"));
    if (motore != QLatin1String("index") && motore != QLatin1String("database")) {
        std::fputs("--engine takes database or index\n", stderr);
        return 2;
    }
    const bool tollerante = argomenti.Ha_Opzione("--ignore-case");
    // Only the index engine supports case-insensitive matching, so --ignore-case with the database
    // engine is refused.
    if (tollerante && motore != QLatin1String("index")) {
        std::fputs("--ignore-case is answered by the index only\n", stderr);
        return 2;
    }
    Query_Catalogo query(sessione.Connessione());
    query.Imposta_Tollerante(tollerante);
    if (motore == QLatin1String("index")) {
        // As the window does once its index is ready.
        query.Usa_Indice(Indice_Catalogo::Costruisci(sessione.Connessione()));
    }
    const bool barcode = argomenti.Ha_Opzione("--barcode");
    if (barcode) {
        // --barcode overrides any --order. The search runs in barcode order on the given code,
        // with partial search off.
        ordine = Ordinamento::Barcode;
    }
    query.Imposta_Ordine(ordine);
    const Ordine_Catalogo_Def& def = Ordine_Catalogo_Info(ordine);
    QString parametro = def.valoreIniziale;
    if (barcode) {
        const QString testo = argomenti.Opzione("--barcode");
        if (testo.trimmed().isEmpty()) {
            std::fputs("--barcode needs a barcode\n", stderr);
            return 2;
        }
        parametro = Parametro_Ricerca(testo, false);
    } else if (argomenti.Ha_Opzione("--search")) {
        // Orders whose definition disables search refuse --search. Without --search, the order's
        // initial value is the parameter.
        if (!def.ricercaAbilitata) {
            std::fprintf(stderr, "Order %d takes no search text\n", Numero_Ordinamento(ordine));
            return 2;
        }
        parametro = Parametro_Ricerca(argomenti.Opzione("--search"), def.ricercaParziale);
    }

    Filtro_Catalogo& filtro = query.Filtro();
    // --favourites takes precedence over the group and price options: the filter is cleared and
    // limited to favourites.
    if (argomenti.Ha_Opzione("--favourites")) {
        filtro.Azzera();
        filtro.soloPreferiti = true;
        filtro.attivo = true;
    } else if (argomenti.Ha_Opzione("--big-group") || argomenti.Ha_Opzione("--group") ||
               argomenti.Ha_Opzione("--price-from") ||
               argomenti.Ha_Opzione("--price-to")) {
        filtro.filtroGruppone = argomenti.Opzione("--big-group").trimmed();
        filtro.filtroGruppo = argomenti.Opzione("--group").trimmed();
        // A subgroup is used only together with a group.
        filtro.filtroSottogruppo = filtro.filtroGruppo.isEmpty()
                                        ? QString()
                                        : argomenti.Opzione("--subgroup").trimmed();
        // Missing bounds default to 0 and 999999999. A price that cannot be read shows the
        // filter's error message and returns 1.
        if (!Leggi_Prezzo(argomenti.Opzione("--price-from", QStringLiteral("0")),
                         &filtro.filtroPrezzoIn) ||
            !Leggi_Prezzo(argomenti.Opzione("--price-to", QStringLiteral("999999999")),
                         &filtro.filtroPrezzoFin)) {
            sessione.Boxes().message(QStringLiteral("Error!"));
            return 1;
        }
        filtro.soloPreferiti = false;
        filtro.attivo = true;
    }

    query.Apri(parametro);
    const Colonne colonne = Colonne_Catalogo();
    // Loads 500 rows at a time until a call adds nothing and the query is finished, so Righe()
    // holds every match before printing.
    while (query.Carica(500) > 0 || !query.Finita()) {
    }
    std::vector<Campo_Catalogo> campiColonne;
    for (const Colonna& colonna : colonne) {
        // Each catalogue column name is resolved to its field once, outside the row loop.
        campiColonne.push_back(Campo_Da_Nome(colonna.campo).value());
    }
    for (const Riga_Catalogo& riga : query.Righe()) {
        QStringList campi{riga.codice};
        for (const Campo_Catalogo campo : campiColonne) {
            const Cella cella =
                Cella_Catalogo(riga, campo, sessione.Cliente().Maschere(), sessione.Testi());
            // These two columns show a picture in the grid, so their image number is printed in
            // place of text.
            campi << (campo == Campo_Catalogo::InOrdine || campo == Campo_Catalogo::Flag_Immagine
                          ? QString::number(cella.immagine)
                          : cella.testo);
        }
        Uscita() << campi.join(QLatin1Char('\t')) << '\n';
    }
    return 0;
}

}  // namespace velmora::cli
