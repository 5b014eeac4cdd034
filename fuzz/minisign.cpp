// The update signatures: a minisign public key (the base64 line of UpdateKey=) and a .minisig
// file fetched beside an update from the supplier's server. One input is the key line, a line
// break, then the signature file; both are checked against the same signed bytes the seeds were
// made for. A signature the reader calls good must name the key it was checked with.
#include "Bersaglio.h"

#include <cstdio>
#include <cstdlib>

#include "updates/Firma.h"

using namespace velmora;

namespace {

// The file the seeds' signatures sign.
const QByteArray kFirmato = QByteArrayLiteral("Velmora update archive\n");

const QString& File_Firmato() {
    static const QString percorso = [] {
        const QString p = fuzz::Cartella_Vuota(QStringLiteral("minisign")) + QStringLiteral("/dbvelmora.zip");
        fuzz::Scrivi_File(p, kFirmato);
        return p;
    }();
    return percorso;
}

}  // namespace

VELMORA_FUZZ_TARGET(minisign) {
    const QByteArray ingresso = fuzz::Ingresso(dati, byte);
    const qsizetype a = ingresso.indexOf('\n');
    const QByteArray riga = a < 0 ? ingresso : ingresso.left(a);
    const QByteArray firma = a < 0 ? QByteArray() : ingresso.mid(a + 1);
    QList<Chiave_Aggiornamento> chiavi;
    if (const std::optional<Chiave_Aggiornamento> chiave = Leggi_Chiave(QString::fromLatin1(riga))) {
        if (chiave->id.size() != 8 || chiave->chiave.size() != 32) {
            std::fprintf(stderr, "minisign: a key of the wrong size was read\n");
            std::abort();
        }
        chiavi.append(*chiave);
    }
    const Esito_Firma esito = Verifica_Firma(File_Firmato(), firma, chiavi);
    if (esito.valida && (chiavi.isEmpty() || esito.idChiave != chiavi.first().Id_Testo())) {
        std::fprintf(stderr, "minisign: a signature was called good without the key it names\n");
        std::abort();
    }
    return 0;
}
