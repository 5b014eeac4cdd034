/*
 * Runs the update commands from the command line: listing what the supplier offers, downloading
 * and applying the chosen parts, and checking for a newer program only. Leggi_Contesto first
 * decides, as the dialog does, whether an open database and a signed-in customer supply the texts
 * and the last update date. Both the offer and the choice read the FTP account from the
 * installation folder and test the server before any transfer. Progresso_Testo turns download
 * events into lines on standard error, and Operazioni_Testo gives the applying step the program
 * update and the notice.
 */
#include "cli/Comandi_Aggiorna.h"

#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "cli/Comune.h"
#include "output/Invio.h"
#include "platform/ftp/FtpConfig.h"
#include "session/Gestione_Cliente.h"
#include "updates/Applica.h"
#include "updates/Messaggi.h"
#include "updates/Scaricamento.h"
#include "updates/Versione.h"

namespace velmora::cli {

namespace {

// The folder of the program file a program update replaces: the window program's, beside this one.
QString Cartella_Programma() {
    return QCoreApplication::applicationDirPath();
}

// Progress of the preparation and of the downloads on standard error: each file as it begins, its
// bytes at most every second, the pictures compared.
class Progresso_Testo final : public Eventi_Scaricamento, public FtpEvents {
public:
    void File(const QString& nome, qint64 byte) override {
        // An empty name is skipped, so only named files announce their size.
        if (!nome.isEmpty()) {
            Errore(QStringLiteral("Download %1 (%2)").arg(nome, Testo_Kb(Kb(byte)).trimmed()));
        }
    }
    void Totale(qint64 byte) override {
        Errore(QStringLiteral("To download: %1").arg(Testo_Kb(Kb(byte)).trimmed()));
    }
    void Elenco(int fatti, int totale) override {
        // Prints every thousandth comparison and the last one, for example 1000/2500, 2000/2500
        // and 2500/2500.
        if (fatti == totale || fatti % 1000 == 0) {
            Errore(QStringLiteral("Pictures compared: %1/%2").arg(fatti).arg(totale));
        }
    }
    void progress(const FtpProgress& p) override {
        // Prints when the timer is unset, when at least a second has passed since the last print,
        // or when the file is complete. The rate is shown in KB/s with one decimal.
        if (!m_orologio.isValid() || m_orologio.elapsed() >= 1000 || p.done == p.total) {
            m_orologio.start();
            Errore(QStringLiteral("  %1 of %2, %3 KB/s")
                     .arg(Testo_Kb(Kb(p.done)).trimmed(), Testo_Kb(Kb(p.total)).trimmed())
                     .arg(p.bytesPerSecond / 1024.0, 0, 'f', 1));
        }
    }
    // Invalidating the timer makes the first progress event of each file print at once.
    void transferStarted(FtpDirection, const QString&, qint64) override { m_orologio.invalidate(); }

private:
    QElapsedTimer m_orologio;
};

// What the command line gives the applying step: no news page, the program update and the notice
// over the command's own client.
class Operazioni_Testo final : public Operazioni_Applica {
public:
    Operazioni_Testo(Sessione& sessione, const FtpAccount& account)
        : m_sessione(sessione), m_account(account) {}

    // Here the program is always updated when asked, with no progress object. A program handled by
    // the system is reported with its own message instead of an error.
    bool Aggiorna_Programma() override {
        FtpClient ftp(m_account);
        const Esito_Programma esito =
            velmora::Aggiorna_Programma(Modo_Programma::Sempre, ftp, m_sessione.Cartella(),
                                        Sessione::Versione_Programma(), nullptr, Cartella_Programma());
        if (esito.daSistema) {
            Errore(Testo_Messaggio(m_sessione.Testi(), Messaggio_Aggiornamento::Programma_Da_Sistema));
        } else if (!esito.errore.isEmpty()) {
            Errore(QStringLiteral("Program update: %1").arg(esito.errore));
        }
        return esito.risultato;
    }
    bool Segnala_Aggiornamento() override {
        FtpClient ftp(m_account);
        return velmora::Segnala_Aggiornamento(m_sessione, ftp);
    }
    void Passo(const QString& nome) override {
        Errore(QStringLiteral("Step: %1").arg(nome));
        // Each step is announced on standard error before Ferma_Dopo receives its name.
        Ferma_Dopo(nome);
    }

private:
    Sessione& m_sessione;
    FtpAccount m_account;
};

// The defaults stand for having no database: a fixed early date as the last update and the texts
// for use without a database.
struct Contesto {
    bool conDatabase = false;
    QDate ultimoAggiornamento = QDate(1900, 1, 1);
    Testi_Aggiornamento testi = Testi_Aggiornamento::Senza_Database();
};

// As the dialog decides: with a database when DATI.IDB exists and opens; then the texts of the
// customer's language and the date of the last sign-in, when a customer has signed in.
std::optional<Contesto> Leggi_Contesto(Sessione& sessione) {
    Contesto c;
    // A missing database file is not an error, and the defaults are returned.
    if (!sessione.Cartella().exists(QString::fromLatin1(InstallFolder::kDatabase))) {
        return c;
    }
    try {
        Connetti_E_Prendi_Segnali(sessione);
    } catch (const db::DatabaseError& e) {
        // Only a database in use stops the command, with nullopt after the error box. Any other
        // failure to open is printed, and the defaults are used.
        if (In_Uso(e)) {
            sessione.Boxes().error(Testo_In_Uso(sessione.Cartella()));
            return std::nullopt;
        }
        Errore(e.text());
        return c;
    }
    Gestione_Cliente cliente(sessione);
    // A customer is resumed only when one has signed in, so the date and language are theirs. A
    // terminated session stops the command.
    if (cliente.Listino_Presente()) {
        cliente.Riprendi_Cliente();
        if (sessione.Terminata()) {
            return std::nullopt;
        }
    }
    try {
        sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
    } catch (const db::DatabaseError&) {
        // Without the text table the fixed English texts stand in.
    }
    // conDatabase becomes true only once the database has opened.
    c.conDatabase = true;
    c.ultimoAggiornamento = sessione.Cliente().Data_Listino();
    c.testi = Testi_Aggiornamento::Con_Database(sessione.Testi(), c.ultimoAggiornamento);
    return c;
}

bool Prova_Server(Sessione& sessione, FtpClient& ftp) {
    const Esito_Prova prova = Prova_Connessione(ftp);
    // A failed test gives both the server's error on standard error and the dialog's no-connection
    // message.
    if (!prova.riuscita) {
        Errore(prova.errore);
        sessione.Boxes().message(Testo_Connessione_Assente());
    }
    return prova.riuscita;
}

int Esegui_Offerta(Sessione& sessione) {
    const FtpAccount supplier = readFtpAccount(sessione.Cartella());
    const std::optional<Contesto> c = Leggi_Contesto(sessione);
    if (!c) {
        return 1;
    }
    FtpClient ftp(supplier);
    Progresso_Testo progresso;
    if (!Prova_Server(sessione, ftp)) {
        return 1;
    }
    const Offerte offerte =
        Prepara_Offerte(ftp, sessione.Cartella(), &progresso,
                        Programma_Corrente{Sessione::Versione_Programma(), Cartella_Programma()});
    for (const QString& errore : offerte.errori) {
        Errore(errore);
    }
    // The checked state, enabled state and size of each option come from the offers and the last
    // update date compared with today.
    Opzioni_Aggiornamento o =
        Opzioni_Da_Offerte(offerte, c->ultimoAggiornamento, sessione.Clock().today(), offerte.programmaNuovo);
    if (offerte.programmaDaSistema) {
        // A program update handled by the system cannot be chosen here.
        o.programma.abilitata = false;
    }
    // Prints one tab-separated row per option: name, checked, enabled, size and text.
    const auto stampa = [](const char* nome, const Opzione& opzione, const QString& dimensione,
                           const QString& testo) {
        Uscita() << nome << '\t' << (opzione.selezionata ? "checked" : "unchecked") << '\t'
                 << (opzione.abilitata ? "enabled" : "disabled") << '\t' << dimensione << '\t' << testo
                 << '\n';
    };
    stampa("database", o.database, Testo_Kb(o.database.kb), c->testi.database);
    // When picture files are offered, the images text also gives their number.
    stampa("images", o.immagini, Testo_Kb(o.immagini.kb),
           offerte.immagini.file.isEmpty()
               ? c->testi.immagini
               : Testo_Opzione_Immagini(c->testi.immagini, offerte.immagini.file.size()));
    stampa("news", o.news, Testo_Kb(o.news.kb), c->testi.news);
    // The program size is left blank when no KB are offered.
    stampa("program", o.programma, o.programma.kb > 0 ? Testo_Kb(o.programma.kb) : QString(),
           offerte.programmaDaSistema
               ? Testo_Messaggio(sessione.Testi(), Messaggio_Aggiornamento::Programma_Da_Sistema)
               : c->testi.programma);
    // The estimate uses the KB of the checked options and the server's measured seconds per KB.
    Uscita() << "estimate\t"
             << Testo_Riepilogo(c->testi.prefissoRiepilogo, c->testi.prefissoTempo, o.Kb_Selezionati(),
                                offerte.secondiPerKb)
             << '\n';
    Uscita().flush();
    return 0;
}

int Esegui_Scelta(Sessione& sessione, const Argomenti_Cli& argomenti) {
    Selezione scelta;
    scelta.database = argomenti.Ha_Opzione("--database");
    scelta.immagini = argomenti.Ha_Opzione("--images");
    scelta.news = argomenti.Ha_Opzione("--news");
    scelta.programma = argomenti.Ha_Opzione("--program");
    // At least one part must be chosen, or the command returns 2.
    if (!scelta.database && !scelta.immagini && !scelta.news && !scelta.programma) {
        Errore(QStringLiteral(
            "update needs --offer, or what to update: --database --images --news --program"));
        return 2;
    }
    const FtpAccount supplier = readFtpAccount(sessione.Cartella());
    const std::optional<Contesto> c = Leggi_Contesto(sessione);
    if (!c) {
        return 1;
    }
    const InstallFolder& cartella = sessione.Cartella();
    Pulisci_Aggiornamenti(cartella);
    FtpClient ftp(supplier);
    Progresso_Testo progresso;
    // Events are attached only for the downloads and detached before applying.
    ftp.setEvents(&progresso);
    Esito_Scaricamento scaricato;
    // An old archive that cannot be deleted is applied as it is, without downloading.
    if (Elimina_Archivio_Database(cartella)) {
        if (!Prova_Server(sessione, ftp)) {
            return 1;
        }
        try {
            scaricato = Scarica_Aggiornamenti(ftp, cartella, scelta, &progresso);
        } catch (const FtpError& e) {
            Errore(e.message());
            return 1;
        }
        for (const QString& errore : std::as_const(scaricato.errori)) {
            Errore(errore);
        }
        // Too little disk space stops the command before anything is applied.
        if (scaricato.spazioInsufficiente) {
            Errore(Testo_Messaggio(sessione.Testi(), Messaggio_Aggiornamento::Spazio_Insufficiente));
            return 1;
        }
    }
    ftp.setEvents(nullptr);
    Errore(QStringLiteral("Step: downloaded"));
    Ferma_Dopo(QStringLiteral("downloaded"));

    Operazioni_Testo operazioni(sessione, supplier);
    const Esito_Applica esito = Applica_Aggiornamenti(sessione, false, c->testi.chiusura, operazioni);
    // Success starts from a download without errors and is lost for each chosen part that was not
    // applied. Pictures are only counted and never change the exit code.
    bool riuscito = scaricato.errori.isEmpty();
    if (scelta.database) {
        const bool sostituito = esito.database.esito == Esito_Database::Sostituito;
        riuscito = riuscito && sostituito;
        Uscita() << "Database: "
                 << (sostituito
                         ? QStringLiteral("replaced; the order in progress waits for the next sign-in")
                         : QStringLiteral("not replaced") +
                               (esito.database.dettaglio.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (") + esito.database.dettaglio + QLatin1Char(')')))
                 << '\n';
    }
    if (scelta.immagini) {
        const QString immagini =
            cartella.path(QString::fromLatin1(InstallFolder::kImages)) + QLatin1Char('/');
        // Counts the downloaded paths inside the images folder and compares them with the pictures
        // offered.
        const auto arrivate = std::count_if(scaricato.scaricati.cbegin(), scaricato.scaricati.cend(),
                                            [&immagini](const QString& p) { return p.startsWith(immagini); });
        Uscita() << "Pictures: " << arrivate << " of " << scaricato.immagini.file.size() << " fetched\n";
    }
    if (scelta.news) {
        riuscito = riuscito && esito.news;
        Uscita() << "News: " << (esito.news ? "applied" : "not applied") << '\n';
    }
    if (scelta.programma) {
        // An absent program result counts as not updated.
        const bool ok = esito.programma.value_or(false);
        riuscito = riuscito && ok;
        Uscita() << "Program: " << (ok ? "updated (see VelmoraUpdate.log)" : "not updated") << '\n';
    }
    // The update notice is printed only when the applying step gave a result for it.
    if (esito.notifica) {
        Uscita() << "Update notice: " << (*esito.notifica ? "sent" : "not sent") << '\n';
    }
    Uscita().flush();
    return riuscito ? 0 : 1;
}

}  // namespace

int Esegui_Controllo_Programma(Sessione& sessione, const Argomenti_Cli&) {
    const FtpAccount supplier = readFtpAccount(sessione.Cartella());
    FtpClient ftp(supplier);
    const Esito_Programma esito =
        Aggiorna_Programma(Modo_Programma::Solo_Controllo, ftp, sessione.Cartella(),
                           Sessione::Versione_Programma(), nullptr, Cartella_Programma());
    if (esito.daSistema) {
        Errore(Testo_Messaggio(sessione.Testi(), Messaggio_Aggiornamento::Programma_Da_Sistema));
    } else if (!esito.errore.isEmpty()) {
        Errore(esito.errore);
    } else {
        Errore(QStringLiteral("This program: %1; offered: %2")
                 .arg(Sessione::Versione_Programma(), esito.versione));
    }
    Uscita() << (esito.risultato ? Testo_Aggiornamento_Disponibile() : Testo_Nessun_Aggiornamento()) << '\n';
    Uscita().flush();
    return 0;
}

int Esegui_Aggiornamento(Sessione& sessione, const Argomenti_Cli& argomenti) {
    if (argomenti.Ha_Opzione("--offer")) {
        // --offer must be the only option; anything else with it gives 2.
        if (argomenti.opzioni.size() != 1) {
            Errore(QStringLiteral("update --offer takes no other option"));
            return 2;
        }
        return Esegui_Offerta(sessione);
    }
    return Esegui_Scelta(sessione, argomenti);
}

}  // namespace velmora::cli
