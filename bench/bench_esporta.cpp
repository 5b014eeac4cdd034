// The whole price list exported to XLSX against a bound, every run on a fresh copy of the database.
//
//   bench_esporta --home DIR [--runs N] [--work DIR] [--part 10]
//
// DIR is an installation folder on which a customer has signed in (velmora-make-demo, then
// velmora-cli sign-in). Each run copies its database into the work folder (default: a temporary
// one) and measures, each in a process of its own so that its peak memory is its own:
//   - the export as the window and `velmora-cli listino --xlsx` make it;
//   - the bound: one full fetch of LISTINO into memory (the same columns), then libxlsxwriter in
//     constant-memory mode writing the same cells from memory (the same numbers, dates and texts,
//     with the same formats), the two times added;
//   - the export of the first 1/part of the rows only, whose peak memory shows whether memory grows
//     with the rows.
// Prints every run: seconds, rows and peak memory of each, and the ratio export / bound.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "Banco.h"
#include "Misura_Processo.h"
#include "browser/Esportazione_Listino.h"
#include "widgets/Layout_Griglia.h"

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

std::vector<velmora::Colonna_Esportata> Colonne(velmora::banco::Sessione_Banco& banco) {
    velmora::Sessione& s = banco.sessione;
    return velmora::Colonne_Esportazione(
        velmora::Colonne_Griglia_Salvate(s.Cartella().path(velmora::kLayoutCatalogo), s.Testi(), banco.boxes),
        s.Testi());
}

// In a child process: the export, of every row or of the first `righe`.
int Misura_Esportazione(const QString& cartella, const QString& file, long long righe) {
    velmora::banco::Sessione_Banco banco(cartella);
    if (!banco.Apri()) {
        return 1;
    }
    velmora::Sessione& s = banco.sessione;
    QElapsedTimer timer;
    timer.start();
    velmora::Scrittura_Listino scrittura(velmora::Formato_Esportazione::Xlsx, file, Colonne(banco),
                                         s.Cliente().Precisione().decimaliUnitari, s.Cliente().Lingua_Corrente(),
                                         s.Cliente().Maschere(), s.Testi());
    if (righe <= 0) {
        velmora::Esporta_Listino(s.Connessione(), scrittura);
    } else {
        velmora::Lettura_Listino lettura(s.Connessione());
        velmora::Riga_Catalogo riga;
        while (scrittura.Righe() < righe && lettura.Prossima(riga)) {
            scrittura.Scrivi(riga);
        }
        scrittura.Concludi();
    }
    Stampa_Misura({timer.nsecsElapsed() / 1e9, scrittura.Righe(), Peak_Kb()});
    return 0;
}

// One cell of the bound's sheet, worked out before the writing starts.
using Valore = std::variant<std::monostate, double, lxw_datetime, std::string>;

// In a child process: one full fetch of LISTINO into memory, then the same cells written from
// memory by libxlsxwriter; the sum of the two times.
int Misura_Limite(const QString& cartella, const QString& file) {
    velmora::banco::Sessione_Banco banco(cartella);
    if (!banco.Apri()) {
        return 1;
    }
    velmora::Sessione& s = banco.sessione;
    const std::vector<velmora::Colonna_Esportata> colonne = Colonne(banco);
    QElapsedTimer timer;
    timer.start();
    std::vector<velmora::Riga_Catalogo> righe;
    {
        velmora::db::Statement query(s.Connessione(), QStringLiteral("SELECT %1 FROM LISTINO ORDER BY CODICE")
                                                          .arg(velmora::Campi_Riga_Catalogo().join(QStringLiteral(", "))));
        query.open();
        std::vector<int> indici;
        for (int i = 0; i < query.columnCount(); ++i) {
            indici.push_back(i);
        }
        while (query.next()) {
            righe.push_back(velmora::Leggi_Riga_Catalogo(query, indici));
        }
    }
    const double lettura = timer.nsecsElapsed() / 1e9;
    // The cells as the export writes them, made before the clock runs again.
    std::vector<Valore> celle;
    celle.reserve(righe.size() * colonne.size());
    for (const velmora::Riga_Catalogo& r : righe) {
        for (const velmora::Colonna_Esportata& c : colonne) {
            if (!c.campo) {
                celle.emplace_back();
                continue;
            }
            const velmora::Cella cella = velmora::Cella_Catalogo(r, *c.campo, s.Cliente().Maschere(), s.Testi());
            if (cella.valore.isNull() || !cella.valore.isValid()) {
                celle.emplace_back();
            } else if (cella.valore.typeId() == QMetaType::Double) {
                celle.emplace_back(cella.valore.toDouble());
            } else if (cella.valore.typeId() == QMetaType::QDate) {
                const QDate d = cella.valore.toDate();
                celle.emplace_back(lxw_datetime{d.year(), d.month(), d.day(), 0, 0, 0});
            } else {
                celle.emplace_back(cella.testo.toStdString());
            }
        }
    }
    timer.restart();
    lxw_workbook_options opzioni{};
    opzioni.constant_memory = LXW_TRUE;
    lxw_workbook* libro = workbook_new_opt(QFile::encodeName(file).constData(), &opzioni);
    lxw_worksheet* foglio = workbook_add_worksheet(libro, nullptr);
    lxw_format* numero = workbook_add_format(libro);
    format_set_num_format(numero, "#,##0.00");
    lxw_format* data = workbook_add_format(libro);
    format_set_num_format(data, "dd/mm/yyyy");
    worksheet_freeze_panes(foglio, 1, 0);
    for (size_t c = 0; c < colonne.size(); ++c) {
        worksheet_write_string(foglio, 0, static_cast<lxw_col_t>(c), colonne[c].titolo.toUtf8().constData(), nullptr);
    }
    size_t k = 0;
    for (size_t r = 0; r < righe.size(); ++r) {
        for (size_t c = 0; c < colonne.size(); ++c, ++k) {
            const auto riga = static_cast<lxw_row_t>(r + 1);
            const auto col = static_cast<lxw_col_t>(c);
            if (const double* n = std::get_if<double>(&celle[k])) {
                worksheet_write_number(foglio, riga, col, *n, numero);
            } else if (lxw_datetime* d = std::get_if<lxw_datetime>(&celle[k])) {
                worksheet_write_datetime(foglio, riga, col, d, data);
            } else if (const std::string* t = std::get_if<std::string>(&celle[k]); t && !t->empty()) {
                worksheet_write_string(foglio, riga, col, t->c_str(), nullptr);
            }
        }
    }
    worksheet_autofilter(foglio, 0, 0, static_cast<lxw_row_t>(righe.size()), static_cast<lxw_col_t>(colonne.size() - 1));
    if (workbook_close(libro) != LXW_NO_ERROR) {
        std::fputs("the bound's workbook could not be written\n", stderr);
        return 1;
    }
    Stampa_Misura({lettura + timer.nsecsElapsed() / 1e9, static_cast<long long>(righe.size()), Peak_Kb()});
    return 0;
}

bool Copia_Cartella(const QString& da, const QString& a) {
    QDir().mkpath(a);
    for (const QString& nome : QDir(da).entryList(QDir::Files)) {
        QFile::remove(a + QLatin1Char('/') + nome);
        if (!QFile::copy(da + QLatin1Char('/') + nome, a + QLatin1Char('/') + nome)) {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    using velmora::banco::Opzione;
    try {
        if (const QString cartella = Opzione(args, "--child-export"); !cartella.isEmpty()) {
            return Misura_Esportazione(cartella, Opzione(args, "--file"), Opzione(args, "--rows", QStringLiteral("0")).toLongLong());
        }
        if (const QString cartella = Opzione(args, "--child-bound"); !cartella.isEmpty()) {
            return Misura_Limite(cartella, Opzione(args, "--file"));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", qPrintable(velmora::Testo_Errore(e)));
        return 1;
    }

    const QString home = Opzione(args, "--home");
    if (home.isEmpty() || !QFile::exists(home + QStringLiteral("/DATI.IDB"))) {
        std::fputs("usage: bench_esporta --home DIR [--runs N] [--work DIR] [--part 10]\n", stderr);
        return 2;
    }
    const int runs = velmora::banco::Opzione_Intera(args, "--runs", 3);
    const int parte = std::max(2, velmora::banco::Opzione_Intera(args, "--part", 10));
    QTemporaryDir temporanea;
    const QString lavoro = Opzione(args, "--work", temporanea.path());
    int falliti = 0;
    for (int run = 1; run <= runs; ++run) {
        const QString cartella = QStringLiteral("%1/run%2").arg(lavoro).arg(run);
        if (!Copia_Cartella(home, cartella)) {
            std::fprintf(stderr, "cannot copy the installation folder into %s\n", qPrintable(cartella));
            return 1;
        }
        const QString file = cartella + QStringLiteral("/listino.xlsx");
        const std::optional<Misura> esporta = Figlio({QStringLiteral("--child-export"), cartella, QStringLiteral("--file"), file});
        const qint64 byte = QFileInfo(file).size();
        QFile::remove(file);
        const std::optional<Misura> limite = Figlio({QStringLiteral("--child-bound"), cartella, QStringLiteral("--file"), file});
        QFile::remove(file);
        std::optional<Misura> parziale;
        if (esporta) {
            parziale = Figlio({QStringLiteral("--child-export"), cartella, QStringLiteral("--file"), file,
                               QStringLiteral("--rows"), QString::number(esporta->righe / parte)});
        }
        QFile::remove(file);
        QDir(cartella).removeRecursively();
        if (!esporta || !limite || !parziale) {
            std::fprintf(stderr, "run %d: a measurement failed\n", run);
            ++falliti;
            continue;
        }
        const double rapporto = esporta->secondi / limite->secondi;
        std::printf("run %d: export %.2f s (%lld rows, %.0f rows/s, %.1f MB file, peak %ld MB) | bound: fetch + "
                    "libxlsxwriter from memory %.2f s (peak %ld MB) | ratio %.2f (target <= 2) | first %lld rows: "
                    "peak %ld MB\n",
                    run, esporta->secondi, esporta->righe, esporta->righe / esporta->secondi, byte / 1e6,
                    esporta->piccoKb / 1024, limite->secondi, limite->piccoKb / 1024, rapporto, parziale->righe,
                    parziale->piccoKb / 1024);
        std::fflush(stdout);
    }
    return falliti == 0 ? 0 : 1;
}
