// The sign-in's price-list build against a lower bound, every run on a fresh copy of the database.
//
//   bench_listino --home DIR [--password P] [--runs N] [--workers N] [--work DIR]
//
// DIR holds a supplier database made by `velmora-make-demo --home DIR --articles N --db-only
// --selectable` (the lower bound joins the price procedure, which needs the selectable kind), on
// which nobody has signed in yet. Each run copies it three times into the work folder (default: a
// temporary one): on the first copy the customer signs in as the password dialog does (working
// tables, carried order, price list, favourites) with the price list split over the default
// number of attachments (one per core, at most 4; --workers N to choose), on the second with one
// attachment; on a copy of that signed-in database, with LISTINO dropped and created empty, one
// set-based INSERT ... SELECT on a single connection reads the same inputs (the procedure, the
// special percentage, the three band tables, both descriptions, the list price, the group) and
// writes one row per article; then the table's other indexes are made as the sign-in makes them.
// Each measurement runs in a process of its own, so that its peak memory is its own and no run
// reads what an earlier one left in the file.
// Prints every run: seconds, rows, articles per second and peak memory of the three, and the
// ratios: split against one attachment, split against the bound, and the split's peak memory
// against one attachment's.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "Banco.h"
#include "Misura_Processo.h"
#include "catalogue/Passi_Catalogo.h"
#include "catalogue/Tabelle_Lavoro.h"

namespace {

using velmora::banco::Figlio;
using velmora::banco::Misura;
using velmora::banco::Stampa_Misura;

long Peak_Kb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

const char* kLowerBound =
    "INSERT INTO LISTINO (CODICE, DESCRIZIONE, MEMO, UM, IVA, GR, SG, GRUPPONE, PREZZO, SC1, SC2, NETTO, "
    "PREZZO_LIST, SCONTO, IMAGE, DATA_LIST, BARCODE, STATO, SC_QTA, SC_QTA_CUM, METRI_1, METRI_2, METRI_3, "
    "PESO, "
    "QTA_CONF)\n"
    "SELECT A.ART_CODICE, COALESCE(D.ALG_DES_LUNGA, D2.ALG_DES_LUNGA), COALESCE(D.ALG_NOTE, D2.ALG_NOTE), "
    "A.ART_UM, NULL, A.ART_GR, A.ART_SG, G.GR_GRUPPONE, "
    "IIF(A.ART_STATO = '3', 0, ROUND(P.W_VALORE * (1 - COALESCE(S.CLS_SCONTO_VASK, 0) / 100), :U)), "
    "IIF(A.ART_STATO = '3', 0, ROUND(COALESCE(P.W_SCONTO_1, 0), 2)), "
    "IIF(A.ART_STATO = '3', 0, ROUND(COALESCE(P.W_SCONTO_2, 0), 2)), "
    "IIF(A.ART_STATO = '3', 0, ROUND(P.W_VALORE * (1 - COALESCE(S.CLS_SCONTO_VASK, 0) / 100) "
    "* (1 - COALESCE(P.W_SCONTO_1, 0) / 100) * (1 - COALESCE(P.W_SCONTO_2, 0) / 100), :U)), "
    "IIF(A.ART_STATO = '3', 0, ROUND(COALESCE(L.ALS_PREZZO, 0), :U)), "
    "IIF(A.ART_STATO = '3' OR COALESCE(L.ALS_PREZZO, 0) = 0, 0, "
    "ROUND((L.ALS_PREZZO - P.W_VALORE * (1 - COALESCE(P.W_SCONTO_1, 0) / 100) * (1 - COALESCE(P.W_SCONTO_2, "
    "0) / 100)) "
    "* 100 / L.ALS_PREZZO, 2)), "
    "IIF(A.ART_FLAG_IMMAGINE = 'T', 'T', 'F'), L.ALS_ULT_DATA, "
    "'8012345' || LPAD(CAST(CAST(A.ART_CODE_NUM AS INTEGER) AS VARCHAR(18)), 5, '0'), A.ART_STATO, "
    "IIF(EXISTS(SELECT 1 FROM T_AN7FASCE_LS F WHERE F.ARTS_ARTICOLO = A.ART_CODICE AND F.ARTS_LISTINO = :L) "
    "OR EXISTS(SELECT 1 FROM T_AN3_4FASCE_LS F WHERE F.SGFL_GRUPPO = A.ART_GR AND F.SGFL_SOTTOGR = A.ART_SG "
    "AND F.SGFL_LISTINO = :L), 'T', 'F'), "
    "IIF(EXISTS(SELECT 1 FROM SG_SCQTA_CUM F WHERE F.CUM_GR = A.ART_GR AND F.CUM_SG = A.ART_SG AND "
    "F.CUM_LISTINO = :L), "
    "'T', 'F'), "
    "A.ART_METRI_1, A.ART_METRI_2, A.ART_METRI_3, A.ART_PESO, PR.APR_QTA_CONF\n"
    "FROM T_AN7 A\n"
    "LEFT JOIN T_AN7_PR PR ON PR.APR_ARTICOLO = A.ART_CODICE AND PR.APR_DEPOSITO = 0\n"
    "LEFT JOIN T_AN3_3 G ON G.GR_CODICE = A.ART_GR\n"
    "LEFT JOIN TROVA_PREZZO_VENDITA(:C, :L, 0, A.ART_CODICE, 0) P ON 1 = 1\n"
    "LEFT JOIN T_AN2_12 S ON S.CLS_CLIENTE = :C AND S.CLS_LISTINO = :L AND S.CLS_ARTICOLO = A.ART_CODICE\n"
    "LEFT JOIN T_AN7_LG D ON D.ALG_ARTICOLO = A.ART_CODICE AND D.ALG_LINGUA = :LINGUA\n"
    "LEFT JOIN T_AN7_LG D2 ON D2.ALG_ARTICOLO = A.ART_CODICE AND D2.ALG_LINGUA = 2\n"
    "LEFT JOIN T_AN7_LS L ON L.ALS_ARTICOLO = A.ART_CODICE AND L.ALS_DEPOSITO = 0 AND L.ALS_LISTINO = :L\n"
    "WHERE A.ART_CODICE BETWEEN '' AND 'ZZZZZZZZZZZZZZZZZZZZZZZZZZZ' AND A.ART_STATO <> 1 "
    "AND NOT (A.ART_STATO = '4' AND COALESCE(A.ART_RISERV_CLI, 0) <> :C)";

// One measurement: seconds, rows written, the process's peak memory.
long long Righe_Listino(velmora::db::Connection& connessione) {
    velmora::db::Statement conta(connessione, QStringLiteral("SELECT COUNT(*) FROM LISTINO"));
    conta.execute();
    return conta.value(0).toLongLong();
}

// In a child process: the sign-in on the folder, timed from the password to the committed list.
int Misura_Accesso(const QString& cartella, const QString& password, int lavoratori) {
    velmora::banco::Sessione_Banco banco(cartella);
    velmora::Passi_Catalogo passi(banco.sessione, banco.cliente, nullptr);
    passi.Imposta_Lavoratori(lavoratori);
    banco.sessione.Connetti();
    QElapsedTimer timer;
    timer.start();
    banco.cliente.Accesso_Cliente(password, 0, passi);
    const double secondi = timer.nsecsElapsed() / 1e9;
    if (banco.sessione.Terminata()) {
        std::fputs("the sign-in failed\n", stderr);
        return 1;
    }
    Stampa_Misura({secondi, Righe_Listino(banco.sessione.Connessione()), Peak_Kb()});
    banco.sessione.Connessione().close(true);
    return 0;
}

// In a child process: on a signed-in folder, LISTINO made empty by dropping it (no old record
// versions for the engine to collect), then the one statement and the table's other indexes, as
// the sign-in makes them after its rows, timed to their commit.
int Misura_Limite(const QString& cartella) {
    velmora::banco::Sessione_Banco banco(cartella);
    if (!banco.Apri()) {
        return 1;
    }
    velmora::db::Connection& connessione = banco.sessione.Connessione();
    if (!velmora::Crea_Tabella_Listino(connessione, banco.boxes)) {
        std::fputs("LISTINO could not be created again\n", stderr);
        return 1;
    }
    connessione.commitRetaining();
    QElapsedTimer timer;
    timer.start();
    velmora::db::Statement limite(connessione, QString::fromLatin1(kLowerBound));
    const velmora::Cliente_Corrente& corrente = banco.sessione.Cliente();
    limite.set(QStringLiteral("C"), corrente.Codice_Cliente());
    limite.set(QStringLiteral("L"), corrente.Listino_Cliente());
    limite.set(QStringLiteral("LINGUA"), corrente.Lingua_Corrente());
    limite.set(QStringLiteral("U"), corrente.Precisione().decimaliUnitari);
    limite.execute();
    const long long righe = limite.affectedRows();
    connessione.commit();
    velmora::Crea_Indici_Listino(connessione);
    Stampa_Misura({timer.nsecsElapsed() / 1e9, righe, Peak_Kb()});
    connessione.close(true);
    return 0;
}

// A copy of the folder's database (and nothing else of it) in a new folder.
bool Copia_Database(const QString& da, const QString& a) {
    QDir().mkpath(a);
    QFile::remove(a + QStringLiteral("/DATI.IDB"));
    return QFile::copy(da + QStringLiteral("/DATI.IDB"), a + QStringLiteral("/DATI.IDB"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    using velmora::banco::Opzione;
    try {
        if (const QString cartella = Opzione(args, "--child-sign-in"); !cartella.isEmpty()) {
            return Misura_Accesso(cartella, Opzione(args, "--password", QStringLiteral("ROSSI2024")),
                                  velmora::banco::Opzione_Intera(args, "--workers", 1));
        }
        if (const QString cartella = Opzione(args, "--child-bound"); !cartella.isEmpty()) {
            return Misura_Limite(cartella);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(velmora::Testo_Errore(e)));
        return 1;
    }

    const QString home = Opzione(args, "--home");
    if (home.isEmpty() || !QFile::exists(home + QStringLiteral("/DATI.IDB"))) {
        std::fputs("usage: bench_listino --home DIR [--password P] [--runs N] [--workers N] [--work DIR]\n",
                   stderr);
        return 2;
    }
    const int runs = velmora::banco::Opzione_Intera(args, "--runs", 3);
    const int lavoratori = velmora::banco::Opzione_Intera(args, "--workers", velmora::Lavoratori_Predefiniti());
    const QString password = Opzione(args, "--password", QStringLiteral("ROSSI2024"));
    QTemporaryDir temporanea;
    const QString lavoro = Opzione(args, "--work", temporanea.path());
    std::printf("articles in %s; split sign-in on %d attachments\n", qPrintable(home), lavoratori);
    std::fflush(stdout);
    // One sign-in on a fresh copy, in a process of its own; the copy stays for the bound when asked.
    const auto accesso = [&](const QString& cartella, int quanti, bool tieni) -> std::optional<Misura> {
        if (!Copia_Database(home, cartella)) {
            std::fprintf(stderr, "cannot copy the database into %s\n", qPrintable(cartella));
            return std::nullopt;
        }
        const std::optional<Misura> misura =
            Figlio({QStringLiteral("--child-sign-in"), cartella, QStringLiteral("--password"), password,
                    QStringLiteral("--workers"), QString::number(quanti)});
        if (!tieni) {
            QFile::remove(cartella + QStringLiteral("/DATI.IDB"));
        }
        return misura;
    };
    for (int run = 1; run <= runs; ++run) {
        const QString diviso = QStringLiteral("%1/run%2-sign-in-%3").arg(lavoro).arg(run).arg(lavoratori);
        const QString uno = QStringLiteral("%1/run%2-sign-in-1").arg(lavoro).arg(run);
        const QString limite = QStringLiteral("%1/run%2-bound").arg(lavoro).arg(run);
        const std::optional<Misura> d = accesso(diviso, lavoratori, false);
        const std::optional<Misura> a = accesso(uno, 1, true);
        if (!d || !a || !Copia_Database(uno, limite)) {
            std::fprintf(stderr, "run %d: a sign-in failed\n", run);
            return 1;
        }
        // The signed-in copy is needed only as the bound's starting point.
        QFile::remove(uno + QStringLiteral("/DATI.IDB"));
        const std::optional<Misura> b = Figlio({QStringLiteral("--child-bound"), limite});
        QFile::remove(limite + QStringLiteral("/DATI.IDB"));
        if (!b) {
            std::fprintf(stderr, "run %d: the lower bound failed\n", run);
            return 1;
        }
        std::printf(
            "run %d: sign-in on %d attachments %lld rows in %.2f s = %.0f articles/s, peak %ld kB; "
            "on 1 attachment %lld rows in %.2f s = %.0f articles/s, peak %ld kB; "
            "set-based bound %lld rows in %.2f s = %.0f articles/s, peak %ld kB\n"
            "       ratios: %d attachments / 1 = %.2f; %d attachments / bound = %.2f; 1 / bound = %.2f; "
            "peak %d attachments / 1 = %.2f\n",
            run, lavoratori, d->righe, d->secondi, d->righe / d->secondi, d->piccoKb, a->righe, a->secondi,
            a->righe / a->secondi, a->piccoKb, b->righe, b->secondi, b->righe / b->secondi, b->piccoKb, lavoratori,
            d->secondi / a->secondi, lavoratori, d->secondi / b->secondi, a->secondi / b->secondi, lavoratori,
            static_cast<double>(d->piccoKb) / static_cast<double>(a->piccoKb));
        std::fflush(stdout);
    }
    return 0;
}
