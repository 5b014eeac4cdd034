#include "cli/Comandi.h"

#include "cli/Comandi_Ordine.h"
#include "cli/Comune.h"

#include <cstdio>

#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

#include "browser/Catalogo.h"
#include "catalogue/Passi_Catalogo.h"
#include "cli/Comandi_Aggiorna.h"
#include "cli/Comandi_Extras.h"
#include "cli/Comandi_Invio.h"
#include "cli/Comandi_Uscita.h"
#include "output/Preferiti.h"
#include "platform/Boxes.h"
#include "platform/Segnali.h"
#include "platform/Shell.h"
#include "session/Cliente.h"
#include "session/Sessione.h"

namespace velmora::cli {

namespace {

// The build's progress on standard error, every thousand articles.
class Progresso_Testo final : public Progresso {
public:
    void inizia(int massimo) override {
        m_massimo = massimo;
        m_fatti = 0;
        stampa();
    }
    void avanza() override {
        if (++m_fatti % 1000 == 0 || m_fatti == m_massimo) {
            stampa();
        }
    }

private:
    void stampa() const {
        std::fprintf(stderr, "Listino: %d/%d\n", m_fatti, m_massimo);
        std::fflush(stderr);
    }
    int m_massimo = 0;
    int m_fatti = 0;
};

void stampaCliente(const Cliente_Corrente& cliente) {
    out() << "Customer: " << cliente.Codice_Cliente() << '\n';
    out() << "Name: " << cliente.campo("CLI_RAGSOC").toString() << '\n';
    out() << "Language: " << cliente.Lingua_Corrente() << '\n';
    out() << "Data_Listino: " << cliente.Data_Listino().toString(QStringLiteral("dd/MM/yyyy")) << '\n';
    out().flush();
}

int signIn(Sessione& sessione, const QStringList& args) {
    if (!args.contains(QStringLiteral("--password"))) {
        std::fputs("sign-in needs --password P\n", stderr);
        return 2;
    }
    bool ok = true;
    const int lingua = option(args, QStringLiteral("--language"), QStringLiteral("0")).toInt(&ok);
    if (!ok || lingua < 0 || lingua > 3) {
        std::fputs("--language takes 0 (Italiano), 1 (Francaise), 2 (English) or 3 (German)\n", stderr);
        return 2;
    }
    if (!connetti(sessione)) {
        return 1;
    }
    Gestione_Cliente cliente(sessione);
    // A wrong password is told here, as the password dialog tells it.
    QObject::connect(&cliente, &Gestione_Cliente::passwordErrata, &cliente,
                     [&sessione] { sessione.boxes().message(QStringLiteral("Invalid Password!")); });
    Progresso_Testo progresso;
    Passi_Catalogo passi(sessione, cliente, &progresso,
                         [&sessione] { Segna_Preferiti(sessione, QString()); });
    // The password box turns every letter into a capital as it is typed.
    const QString password = option(args, QStringLiteral("--password")).toUpper();
    try {
        cliente.Accesso_Cliente(password, lingua, passi);
    } catch (const std::exception& e) {
        sessione.boxes().error(Testo_Errore(e));
        sessione.Chiudi_Programma();
        return 1;
    }
    if (sessione.terminata()) {
        return 1;
    }
    stampaCliente(sessione.cliente());
    sessione.Chiudi_Programma();
    return 0;
}

int customer(Sessione& sessione) {
    if (!connetti(sessione)) {
        return 1;
    }
    Gestione_Cliente cliente(sessione);
    if (!cliente.Listino_Presente()) {
        std::fputs("No customer has signed in on this database: the next start asks for the password\n",
                   stderr);
        sessione.Chiudi_Programma();
        return 1;
    }
    cliente.Riprendi_Cliente();
    if (sessione.terminata()) {
        return 1;
    }
    stampaCliente(sessione.cliente());
    sessione.Chiudi_Programma();
    return 0;
}

// One field as support staff read it: numbers with the decimal comma, dates as dd/mm/yyyy,
// line breaks of the notes shown as "\n".
QString campo(const QVariant& value, int decimali) {
    if (value.isNull()) {
        return QString();
    }
    switch (value.typeId()) {
        case QMetaType::Double:
            return decimali < 0
                       ? QLocale(QLocale::Italian).toString(value.toDouble(), 'g', 15)
                       : formatNumber(value.toDouble(),
                                      decimali == 0
                                          ? QStringLiteral("0")
                                          : QStringLiteral("0.") + QString(decimali, QLatin1Char('0')));
        case QMetaType::QDateTime:
            return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        default:
            return riga_singola(value.toString());
    }
}

QString csv(const QString& text) {
    if (!text.contains(QLatin1Char(';')) && !text.contains(QLatin1Char('"'))) {
        return text;
    }
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int listino(Sessione& sessione, const QStringList& args) {
    if (!riprendi(sessione)) {
        return 1;
    }
    const bool comeCsv = args.contains(QStringLiteral("--csv"));
    const QString sep = comeCsv ? QStringLiteral(";") : QStringLiteral("\t");
    const int u = sessione.cliente().precisione().decimaliUnitari;
    try {
        db::Statement query(sessione.connessione(), QStringLiteral("SELECT * FROM LISTINO ORDER BY CODICE"));
        query.open();
        QStringList header;
        for (int i = 0; i < query.columnCount(); ++i) {
            header << query.columnName(i);
        }
        out() << header.join(sep) << '\n';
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
                const QString text = campo(query.value(i), decimali);
                fields << (comeCsv ? csv(text) : text);
            }
            out() << fields.join(sep) << '\n';
        }
    } catch (const db::DatabaseError& e) {
        out().flush();
        sessione.boxes().error(e.text());
        return 1;
    }
    out().flush();
    sessione.Chiudi_Programma();
    return 0;
}

// A price typed as the filter panel reads it: the decimal comma of the program's locale.
bool leggiPrezzo(const QString& testo, double* valore) {
    bool ok = false;
    *valore = QLocale(QLocale::Italian, QLocale::Italy).toDouble(testo.trimmed(), &ok);
    return ok;
}

int catalogue(Sessione& sessione, const QStringList& args) {
    if (!riprendi(sessione)) {
        return 1;
    }
    try {
        sessione.testi().apri(sessione.connessione(), sessione.cliente().Lingua_Corrente());

        bool ok = true;
        const int numero = option(args, QStringLiteral("--order"), QStringLiteral("0")).toInt(&ok);
        const std::optional<Ordinamento> scelto = ok ? Ordinamento_Da_Numero(numero) : std::nullopt;
        if (!scelto) {
            std::fputs("--order takes 0 to 7\n", stderr);
            return 2;
        }
        Ordinamento ordine = *scelto;
        const QString motore = option(args, QStringLiteral("--engine"), QStringLiteral("index"));
        if (motore != QLatin1String("index") && motore != QLatin1String("database")) {
            std::fputs("--engine takes database or index\n", stderr);
            return 2;
        }
        Query_Catalogo query(sessione.connessione());
        if (motore == QLatin1String("index")) {
            // As the window does once its index is ready.
            query.usaIndice(Indice_Catalogo::Costruisci(sessione.connessione()));
        }
        const bool barcode = args.contains(QStringLiteral("--barcode"));
        if (barcode) {
            ordine = Ordinamento::Barcode;
        }
        query.Imposta_Ordine(ordine);
        const Ordine_Catalogo_Def& def = Ordine_Catalogo_Info(ordine);
        QString parametro = def.valoreIniziale;
        if (barcode) {
            const QString testo = option(args, QStringLiteral("--barcode"));
            if (testo.trimmed().isEmpty()) {
                std::fputs("--barcode needs a barcode\n", stderr);
                return 2;
            }
            parametro = Parametro_Ricerca(testo, false);
        } else if (args.contains(QStringLiteral("--search"))) {
            if (!def.ricercaAbilitata) {
                std::fprintf(stderr, "Order %d takes no search text\n", Numero_Ordinamento(ordine));
                return 2;
            }
            parametro = Parametro_Ricerca(option(args, QStringLiteral("--search")), def.ricercaParziale);
        }

        Filtro_Catalogo& filtro = query.filtro();
        if (args.contains(QStringLiteral("--favourites"))) {
            filtro.azzera();
            filtro.Solo_Preferiti = true;
            filtro.attivo = true;
        } else if (args.contains(QStringLiteral("--big-group")) || args.contains(QStringLiteral("--group")) ||
                   args.contains(QStringLiteral("--price-from")) ||
                   args.contains(QStringLiteral("--price-to"))) {
            filtro.Filtro_Gruppone = option(args, QStringLiteral("--big-group")).trimmed();
            filtro.Filtro_Gruppo = option(args, QStringLiteral("--group")).trimmed();
            filtro.Filtro_Sottogruppo = filtro.Filtro_Gruppo.isEmpty()
                                            ? QString()
                                            : option(args, QStringLiteral("--subgroup")).trimmed();
            if (!leggiPrezzo(option(args, QStringLiteral("--price-from"), QStringLiteral("0")),
                             &filtro.Filtro_Prezzo_In) ||
                !leggiPrezzo(option(args, QStringLiteral("--price-to"), QStringLiteral("999999999")),
                             &filtro.Filtro_Prezzo_Fin)) {
                sessione.boxes().message(QStringLiteral("Error!"));
                return 1;
            }
            filtro.Solo_Preferiti = false;
            filtro.attivo = true;
        }

        query.apri(parametro);
        const Colonne colonne = Colonne_Catalogo();
        while (query.carica(500) > 0 || !query.finita()) {
        }
        std::vector<Campo_Catalogo> campiColonne;
        for (const Colonna& colonna : colonne) {
            campiColonne.push_back(Campo_Da_Nome(colonna.campo).value());
        }
        for (const Riga_Catalogo& riga : query.righe()) {
            QStringList campi{riga.codice};
            for (const Campo_Catalogo campo : campiColonne) {
                const Cella cella =
                    Cella_Catalogo(riga, campo, sessione.cliente().maschere(), sessione.testi());
                campi << (campo == Campo_Catalogo::InOrdine || campo == Campo_Catalogo::Flag_Immagine
                              ? QString::number(cella.immagine)
                              : cella.testo);
            }
            out() << campi.join(QLatin1Char('\t')) << '\n';
        }
    } catch (const db::DatabaseError& e) {
        out().flush();
        sessione.boxes().error(e.text());
        return 1;
    }
    out().flush();
    sessione.Chiudi_Programma();
    return 0;
}

int info(Sessione& sessione) {
    const InstallFolder& folder = sessione.cartella();
    out() << "Installation folder: " << folder.root() << '\n';
    const QFileInfo root(folder.root());
    if (!root.isDir()) {
        out() << "The installation folder does not exist\n";
        out().flush();
        return 1;
    }
    if (!root.isReadable()) {
        out() << "The installation folder cannot be read\n";
        out().flush();
        return 1;
    }
    for (const char* name :
         {InstallFolder::kInstallMarker, InstallFolder::kClientMarker, InstallFolder::kClientArchive,
          InstallFolder::kProgramUpdateMarker, InstallFolder::kProfile, InstallFolder::kClientLibrary,
          InstallFolder::kNewProgramFile}) {
        const QString fixed = QString::fromLatin1(name);
        out() << fixed << ": " << (folder.exists(fixed) ? "present" : "missing") << '\n';
    }
    const QString database = QString::fromLatin1(InstallFolder::kDatabase);
    if (!folder.exists(database)) {
        out() << database << ": missing\n";
        out().flush();
        return 1;
    }
    out() << database << ": present (" << folder.path(database) << ")\n";
    out() << "Client library: "
          << (sessione.libreriaClient().isEmpty() ? QStringLiteral("system") : sessione.libreriaClient())
          << '\n';
    try {
        connettiEPrendiSegnali(sessione);
        out() << "SQL dialect: " << sessione.connessione().databaseDialect() << '\n';
        sessione.connessione().close(true);
    } catch (const db::DatabaseError& e) {
        out().flush();
        std::fprintf(stderr, "%s\n", qPrintable(In_Uso(e) ? Testo_In_Uso(folder) : e.text()));
        return 1;
    }
    out().flush();
    return 0;
}

}  // namespace

int esegui(const InstallFolder& folder, const QString& command, const QStringList& args) {
    StreamBoxes boxes;
    SystemShell shell;
    SystemClock clock;
    Sessione sessione(folder, boxes, shell, clock);
    // Ctrl+C and SIGTERM end any command at once, also while it waits for standard input; the
    // database engine sets handlers of its own at its first attachment, so they are taken back
    // after each connection.
    interrompiSuSegnale();
    if (const std::optional<int> esito = Esegui_Uscita(sessione, command, args)) {
        return *esito;
    }
    if (const std::optional<int> esito = Esegui_Invio(sessione, command, args)) {
        return *esito;
    }
    if (const std::optional<int> esito = Esegui_Extras(sessione, command, args)) {
        return *esito;
    }
    if (const std::optional<int> esito = Esegui_Aggiorna(sessione, command, args)) {
        return *esito;
    }
    if (command == QLatin1String("info")) {
        return info(sessione);
    }
    if (command == QLatin1String("sign-in")) {
        return signIn(sessione, args);
    }
    if (command == QLatin1String("customer")) {
        return customer(sessione);
    }
    if (command == QLatin1String("catalogue")) {
        return catalogue(sessione, args);
    }
    if (command == QLatin1String("listino")) {
        return listino(sessione, args);
    }
    if (command == QLatin1String("order")) {
        return ordine(sessione, args);
    }
    std::fprintf(stderr, "Unknown command %s (see --help)\n", qPrintable(command));
    return 2;
}

}  // namespace velmora::cli
