#include "catalogue/Listino.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <numeric>
#include <thread>
#include <vector>

#include <QHash>

#include "catalogue/Generale.h"
#include "catalogue/Quota_Listino.h"
#include "catalogue/Tabelle_Lavoro.h"

namespace velmora {

const QString Calcolo_Prezzo::kErrore = QStringLiteral("Impossibile individuare il prezzo di vendita");
const QString Costruzione_Listino::kFineCodici = QString(27, QLatin1Char('Z'));

namespace {

const QString kM = QStringLiteral("M");

long double Numero(const QVariant& value) {
    return value.isNull() ? 0.0L : static_cast<long double>(value.toDouble());
}

}  // namespace

Calcolo_Prezzo::Calcolo_Prezzo(db::Connection& connection)
    : m_connessione(connection),
      m_procedura(connection,
                  QStringLiteral("EXECUTE PROCEDURE TROVA_PREZZO_VENDITA :CLIENTE, :LISTINO, :DEPOSITO, "
                                 ":ARTICOLO, :CONTATTO")),
      m_speciale(connection, QStringLiteral("SELECT * FROM T_AN2_12\nWHERE\nCLS_CLIENTE = :CLS_CLIENTE AND\n"
                                            "CLS_LISTINO = :CLS_LISTINO AND\nCLS_ARTICOLO = :CLS_ARTICOLO")) {
}

void Calcolo_Prezzo::Prepara_Speciali(int cliente, int listino) {
    m_speciali = true;
    m_specialiFalliti = false;
    m_cliente = cliente;
    m_listino = listino;
    m_conSpeciale.clear();
    try {
        db::Statement articoli(
            m_connessione,
            QStringLiteral(
                "SELECT DISTINCT CLS_ARTICOLO FROM T_AN2_12 WHERE CLS_CLIENTE = :C AND CLS_LISTINO = :L"));
        articoli.set(QStringLiteral("C"), cliente);
        articoli.set(QStringLiteral("L"), listino);
        articoli.open();
        while (articoli.next()) {
            m_conSpeciale.insert(articoli.value(0).toString());
        }
    } catch (const db::DatabaseError&) {
        // The special-price query fails at the first article, as it would have.
        m_specialiFalliti = true;
    }
}

void Calcolo_Prezzo::Calcola_Prezzo_Cliente(int cliente, int listino, const QString& articolo, int deposito,
                                            const Precisione& precisione, Val_Record& risultato) {
    risultato = Val_Record{};
    long double percentuale = 0;
    try {
        m_procedura.set(QStringLiteral("CLIENTE"), cliente);
        m_procedura.set(QStringLiteral("LISTINO"), listino);
        m_procedura.set(QStringLiteral("DEPOSITO"), deposito);
        m_procedura.set(QStringLiteral("ARTICOLO"), articolo);
        m_procedura.set(QStringLiteral("CONTATTO"), 0);
        m_procedura.execute();
        risultato.valore = Numero(m_procedura.value(0));
        risultato.sconto1 = Numero(m_procedura.value(1));
        risultato.sconto2 = Numero(m_procedura.value(2));

        const bool noto = m_speciali && cliente == m_cliente && listino == m_listino;
        if (noto && m_specialiFalliti) {
            throw db::DatabaseError(kErrore);
        }
        if (!noto || m_conSpeciale.contains(articolo)) {
            m_speciale.set(QStringLiteral("CLS_CLIENTE"), cliente);
            m_speciale.set(QStringLiteral("CLS_LISTINO"), listino);
            m_speciale.set(QStringLiteral("CLS_ARTICOLO"), articolo);
            if (m_speciale.first()) {
                percentuale = Numero(m_speciale.value("CLS_SCONTO_VASK"));
            }
            m_speciale.closeCursor();
        }
    } catch (const db::DatabaseError&) {
        throw db::DatabaseError(kErrore);
    }
    if (percentuale != 0) {
        const long double copia = risultato.valore;
        try {
            const long double ridotto = risultato.valore - risultato.valore * percentuale / 100;
            risultato.valore =
                generale::Arrotonda(precisione.decimaliUnitari, precisione.modoUnitari, ridotto);
        } catch (const std::exception&) {
            risultato.valore = copia;
        }
    }
}

QString Pulisci_Descrizione(const QString& testo) {
    qsizetype start = 0;
    qsizetype end = testo.size();
    const auto vuoto = [](QChar c) { return c.unicode() <= 0x20 || c.category() == QChar::Other_Control; };
    while (start < end && vuoto(testo[start])) {
        ++start;
    }
    while (end > start && vuoto(testo[end - 1])) {
        --end;
    }
    return testo.mid(start, end - start);
}

Costruzione_Listino::Costruzione_Listino(db::Connection& connection, Cliente_Corrente& cliente)
    : m_connessione(connection), m_cliente(cliente) {}

int Lavoratori_Predefiniti() {
    const int core = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(core, 1, kMassimoLavoratori);
}

namespace {

// The parts' attachments. Whatever is still open when they go is rolled back: a part's rows
// last only through the explicit commit after every part has finished.
struct Connessioni_Parti {
    std::vector<std::unique_ptr<db::Connection>> elenco;
    ~Connessioni_Parti() {
        for (auto& connessione : elenco) {
            try {
                connessione->close(false);
            } catch (const db::DatabaseError&) {
                // The engine rolls back what an attachment left open.
            }
        }
    }
};

// Runs lavoro(0) to lavoro(quanti - 1) on threads of their own and waits for all of them, calling
// `giro` on this thread every 20 ms meanwhile (progress, a window that stays responsive) and once
// at the end. The first failure sets `ferma`, for the others to stop at, and is rethrown once
// every thread has ended; a failure of `giro` stops and waits for them too.
void Esegui_In_Fili(size_t quanti, const std::function<void(size_t)>& lavoro,
                    const std::function<void()>& giro, std::atomic<bool>& ferma) {
    std::mutex mutex;
    std::condition_variable cambiato;
    size_t finiti = 0;
    std::exception_ptr errore;
    struct Fili {
        std::atomic<bool>& ferma;
        std::vector<std::thread> elenco;
        ~Fili() {
            ferma = true;
            for (std::thread& filo : elenco) {
                if (filo.joinable()) {
                    filo.join();
                }
            }
        }
    } fili{ferma, {}};
    for (size_t i = 0; i < quanti; ++i) {
        fili.elenco.emplace_back([&, i] {
            try {
                lavoro(i);
            } catch (...) {
                const std::lock_guard lock(mutex);
                if (!errore) {
                    errore = std::current_exception();
                }
                ferma = true;
            }
            const std::lock_guard lock(mutex);
            ++finiti;
            cambiato.notify_all();
        });
    }
    for (bool tutti = false; !tutti;) {
        {
            std::unique_lock lock(mutex);
            tutti = cambiato.wait_for(lock, std::chrono::milliseconds(20), [&] { return finiti == quanti; });
        }
        giro();
    }
    if (errore) {
        std::rethrow_exception(errore);
    }
}

// Makes the table's indexes other than the code's, a share on each connection at the same time,
// each on a thread of its own while the window keeps responding.
void Crea_Indici_In_Fili(const std::vector<db::Connection*>& connessioni, Progresso* progresso) {
    std::atomic<bool> ferma{false};
    const int quante = static_cast<int>(connessioni.size());
    Esegui_In_Fili(
        connessioni.size(),
        [&](size_t i) { Crea_Indici_Listino(*connessioni[i], static_cast<int>(i), quante); },
        [progresso] {
            if (progresso) {
                progresso->In_Attesa();
            }
        },
        ferma);
}

// Where the parts of a build start: the codes at even steps through the articles the build reads,
// each found by skipping a step's articles from the one before. A code met twice gives one part
// less.
std::vector<Intervallo_Articoli> Dividi_Articoli(db::Connection& db, int totale, int parti) {
    db::Statement taglio(db, QStringLiteral("SELECT FIRST 1 SKIP (:Salta) ART_CODICE FROM T_AN7\n") +
                                 Quota_Listino::Condizione_Parte(true) + QStringLiteral("ORDER BY ART_CODICE"));
    std::vector<Intervallo_Articoli> intervalli;
    QString da;
    qint64 posizione = 0;
    for (int k = 1; k < parti; ++k) {
        const qint64 prossima = static_cast<qint64>(totale) * k / parti;
        taglio.set(QStringLiteral("Da"), da);
        taglio.set(QStringLiteral("Art_Fin"), Costruzione_Listino::kFineCodici);
        taglio.set(QStringLiteral("Salta"), prossima - posizione);
        const bool trovato = taglio.first();
        const QString codice = trovato ? taglio.value(0).toString() : QString();
        taglio.closeCursor();
        if (codice.isEmpty() || codice == da) {
            continue;
        }
        intervalli.push_back({da, codice});
        da = codice;
        posizione = prossima;
    }
    intervalli.push_back({da, QString()});
    return intervalli;
}

// The build split over several attachments, one thread each. The rows of every part are committed
// only once all of them have finished without an error; a failure in any part stops the others
// and rolls every part back, and its error reaches the caller. The same attachments then make the
// table's other indexes, a share each. The connection of the build then starts a new transaction,
// which sees the rows.
int Crea_In_Parti(db::Connection& db, const Dati_Listino& dati, int totale, int parti, Progresso* progresso) {
    const std::vector<Intervallo_Articoli> intervalli = Dividi_Articoli(db, totale, parti);
    const size_t quante = intervalli.size();
    // The same file through the same client library, with the options every connection uses.
    db::ConnectOptions opzioni;
    opzioni.clientLibrary = db.client()->libraryPath();
    opzioni.dialect = db.dialect();
    Connessioni_Parti connessioni;
    for (size_t i = 0; i < quante; ++i) {
        connessioni.elenco.push_back(std::make_unique<db::Connection>());
        connessioni.elenco.back()->open(db.path(), opzioni);
    }
    std::vector<int> righe(quante, 0);
    std::atomic<int> articoli{0};
    std::atomic<bool> ferma{false};
    if (progresso) {
        progresso->Inizia(totale);
    }
    int riportati = 0;
    // A failure rolls every part back as their attachments go.
    Esegui_In_Fili(
        quante,
        [&](size_t i) {
            Quota_Listino quota(*connessioni.elenco[i], dati);
            quota.Apri(&intervalli[i]);
            righe[i] = quota.Esegui([&] {
                articoli.fetch_add(1, std::memory_order_relaxed);
                return !ferma.load(std::memory_order_relaxed);
            });
        },
        [&] {
            const int fatti = articoli.load(std::memory_order_relaxed);
            for (; progresso && riportati < fatti; ++riportati) {
                progresso->Avanza();
            }
            if (progresso) {
                progresso->In_Attesa();
            }
        },
        ferma);
    // The rows are committed; then each attachment makes a share of the indexes, at the same time.
    for (auto& connessione : connessioni.elenco) {
        connessione->commit();
    }
    std::vector<db::Connection*> perIndici;
    for (auto& connessione : connessioni.elenco) {
        perIndici.push_back(connessione.get());
    }
    Crea_Indici_In_Fili(perIndici, progresso);
    for (auto& connessione : connessioni.elenco) {
        connessione->close(true);
    }
    db.commit();
    return std::accumulate(righe.begin(), righe.end(), 0);
}

}  // namespace

Esito_Listino Costruzione_Listino::Crea_Listino(Progresso* progresso) {
    db::Connection& db = m_connessione;
    Esito_Listino esito;
    try {
        db.executeImmediate(QStringLiteral("DELETE FROM LISTINO"));
    } catch (const db::DatabaseError&) {
        // An empty table is what the build starts from anyway.
    }
    Togli_Indici_Listino(db);

    Dati_Listino dati;
    {
        db::Statement progr(db, QStringLiteral("SELECT * FROM T_PROGR"));
        bool riga = false;
        try {
            riga = progr.first();
        } catch (const db::DatabaseError&) {
        }
        if (!riga) {
            esito.databaseValido = false;
            return esito;
        }
        // Decimals outside 0..15 stop the build here with a message that names the value.
        m_cliente.Imposta_Precisione(Leggi_Precisione(progr));
        for (int i = 0; i < 7; ++i) {
            dati.ean[static_cast<size_t>(i)] = progr.value(QStringLiteral("EAN13_%1").arg(i + 1)).toLongLong();
        }
    }
    dati.precisione = m_cliente.Precisione();

    db::Statement conta(db, QStringLiteral("SELECT COUNT(*) FROM T_AN7\n") + Quota_Listino::Condizione_Articoli());
    int totale = 0;
    try {
        // The big group of each group, looked up for every article.
        db::Statement gruppi(db, QStringLiteral("SELECT GR_CODICE, GR_GRUPPONE FROM T_AN3_3"));
        gruppi.open();
        while (gruppi.next()) {
            dati.grupponi.insert(gruppi.value(0).toString(), gruppi.value(1));
        }
        conta.set(QStringLiteral("Art_In"), QString());
        conta.set(QStringLiteral("Art_Fin"), kFineCodici);
        if (conta.first()) {
            totale = conta.value(0).toInt();
        }
        conta.closeCursor();
    } catch (const db::DatabaseError&) {
        esito.databaseValido = false;
        return esito;
    }

    dati.cliente = m_cliente.Campo("CLI_CODICE").toInt();
    dati.listino = m_cliente.Listino_Cliente();
    dati.lingua = m_cliente.Lingua_Corrente();
    dati.senzaSconto = m_cliente.Codice_Cliente() == 1792;

    const int parti = std::min(m_lavoratori, std::max(1, totale));
    if (parti <= 1) {
        Quota_Listino quota(db, dati);
        try {
            quota.Apri();
        } catch (const db::DatabaseError&) {
            esito.databaseValido = false;
            return esito;
        }
        if (progresso) {
            progresso->Inizia(totale);
        }
        esito.righe = quota.Esegui([progresso] {
            if (progresso) {
                progresso->Avanza();
            }
            return true;
        });
        db.commit();
    } else {
        try {
            db::Statement prova(db, Quota_Listino::Testo_Articoli());
            prova.prepare();
        } catch (const db::DatabaseError&) {
            esito.databaseValido = false;
            return esito;
        }
        // The emptied table is committed before the parts write into it on their attachments.
        db.commit();
        esito.righe = Crea_In_Parti(db, dati, totale, parti, progresso);
    }
    if (parti <= 1) {
        Crea_Indici_In_Fili({&db}, progresso);
    }
    Pulisci_Gruppi(db);
    return esito;
}

void Pulisci_Gruppi(db::Connection& db) {
    db::Statement sottogruppi(db, QStringLiteral("SELECT GR,SG FROM LISTINO\nGROUP BY GR,SG"));
    db::Statement marcaSottogruppo(db,
                                   QStringLiteral("UPDATE T_AN3_4LG SET SGL_STAT_3 = 'T'\nWHERE\nGRL_CODICE "
                                                  "= :GRL_CODICE AND\nSGL_CODICE = :SGL_CODICE"));
    sottogruppi.open();
    while (sottogruppi.next()) {
        marcaSottogruppo.set(QStringLiteral("GRL_CODICE"), sottogruppi.value(0));
        marcaSottogruppo.set(QStringLiteral("SGL_CODICE"), sottogruppi.value(1));
        marcaSottogruppo.execute();
    }
    db.executeImmediate(
        QStringLiteral("DELETE FROM T_AN3_4LG\nWHERE SGL_STAT_3 IS NULL OR SGL_STAT_3 <> 'T'"));

    db::Statement grupponi(db, QStringLiteral("SELECT GRUPPONE FROM LISTINO\nGROUP BY GRUPPONE"));
    db::Statement marcaGruppone(
        db, QStringLiteral("UPDATE T_GRUPPONI SET GRP_STAT_3 = 'T'\nWHERE GRP_CODICE = :GRP_CODICE"));
    grupponi.open();
    while (grupponi.next()) {
        marcaGruppone.set(QStringLiteral("GRP_CODICE"), grupponi.value(0));
        marcaGruppone.execute();
    }
    db.executeImmediate(
        QStringLiteral("DELETE FROM T_GRUPPONI\nWHERE GRP_STAT_3 IS NULL OR GRP_STAT_3 <> 'T'"));
}

}  // namespace velmora
