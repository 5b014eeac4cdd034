/*
 * Verifies downloaded archives against minisign signatures with libsodium and, for the demo
 * supplier and the tests, makes key pairs and signatures in the same format. Keys come from the
 * built-in text and the supplier settings through Leggi_Chiave. Verifica_File_Firmato reads the
 * .minisig beside a file and hands it to Verifica_Firma. That function parses the four lines,
 * picks the key whose 8-byte id the signature names, checks the file (mapped, or hashed in 1 MiB
 * parts) and then checks the trusted comment's signature. Every libsodium call comes after
 * Inizializza, whose outcome is computed once per process.
 */
#include "updates/Firma.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sodium.h>

#include "platform/files/SettingsFile.h"

namespace velmora {

namespace {

// Byte sizes of the binary fields: a key id of 8, an Ed25519 public key of 32 and a signature of
// 64 (libsodium's constants), and the 64-byte BLAKE2b digest that the "ED" form signs.
constexpr int kByteId = 8;
constexpr int kByteChiave = crypto_sign_PUBLICKEYBYTES;
constexpr int kByteFirma = crypto_sign_BYTES;
constexpr int kByteDigest = crypto_generichash_BYTES_MAX;  // BLAKE2b-512
// The fixed prefixes of a .minisig file's first and third lines; the text after the trusted prefix
// is signed too, while the untrusted line is never checked.
constexpr const char* kCommentoNonFidato = "untrusted comment: ";
constexpr const char* kCommentoFidato = "trusted comment: ";

// sodium_init runs only on the first call, through a function-local static; a failure is
// remembered, so every later call throws Errore_Firma again rather than retrying.
void Inizializza() {
    static const bool pronto = sodium_init() >= 0;
    if (!pronto) {
        throw Errore_Firma(QCoreApplication::translate("Firma", "libsodium could not be initialised"));
    }
}

// Decodes a base64 line after trimming blanks; any character outside the alphabet gives nothing
// rather than a partial decode, so callers see a failure instead of short data.
std::optional<QByteArray> Base64(const QByteArray& testo) {
    const QByteArray::FromBase64Result r =
        QByteArray::fromBase64Encoding(testo.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (!r) {
        return std::nullopt;
    }
    return r.decoded;
}

const unsigned char* U(const QByteArray& b) {
    return reinterpret_cast<const unsigned char*>(b.constData());
}

// Detached Ed25519 check of byte bytes at dati, true only when libsodium returns 0; the signatures
// passed here have been checked to be 64 bytes, and keys read by Leggi_Chiave hold 32.
bool Verifica(const QByteArray& firma, const unsigned char* dati, qint64 byte, const QByteArray& chiave) {
    return crypto_sign_verify_detached(U(firma), dati, static_cast<unsigned long long>(byte), U(chiave)) == 0;
}

// BLAKE2b-512 of a file, read in parts: archives may be larger than the memory.
std::optional<QByteArray> Digest_File(QFile& file) {
    crypto_generichash_state stato;
    crypto_generichash_init(&stato, nullptr, 0, kByteDigest);
    // One 1 MiB buffer is reused for every read; a read error at any point gives nothing, so a
    // partly read file is never verified.
    QByteArray parte(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 letti = file.read(parte.data(), parte.size());
        if (letti < 0) {
            return std::nullopt;
        }
        if (letti == 0) {
            break;
        }
        crypto_generichash_update(&stato, U(parte), static_cast<unsigned long long>(letti));
    }
    QByteArray digest(kByteDigest, Qt::Uninitialized);
    crypto_generichash_final(&stato, reinterpret_cast<unsigned char*>(digest.data()), kByteDigest);
    return digest;
}

// The id bytes are reversed before the hex, as for a little-endian number: bytes 01 02 03 04 05 06
// 07 08 print as "0807060504030201".
QString Id_Testo(const QByteArray& id) {
    QByteArray inverso;
    for (qsizetype i = id.size() - 1; i >= 0; --i) {
        inverso += id.at(i);
    }
    return QString::fromLatin1(inverso.toHex().toUpper());
}

}  // namespace

QString Chiave_Aggiornamento::Id_Testo() const {
    return velmora::Id_Testo(id);
}

// A public key must decode to exactly 42 bytes starting with "Ed": the 2 algorithm bytes, the
// 8-byte id, then the 32-byte key.
std::optional<Chiave_Aggiornamento> Leggi_Chiave(const QString& testo) {
    const std::optional<QByteArray> dati = Base64(testo.trimmed().toLatin1());
    if (!dati || dati->size() != 2 + kByteId + kByteChiave || !dati->startsWith("Ed")) {
        return std::nullopt;
    }
    Chiave_Aggiornamento chiave;
    chiave.id = dati->mid(2, kByteId);
    chiave.chiave = dati->mid(2 + kByteId);
    return chiave;
}

QString Chiave_Incorporata() {
#ifdef VELMORA_UPDATE_KEY
    return QString::fromLatin1(VELMORA_UPDATE_KEY).trimmed();
#else
    return QString();
#endif
}

// The built-in key comes first, then each comma-separated entry of updatekey in the Fornitore
// section of the supplier settings file. A missing settings file adds nothing, and an unreadable
// one throws. An empty result means no key is known.
QList<Chiave_Aggiornamento> Chiavi_Aggiornamento(const InstallFolder& cartella) {
    QStringList testi;
    if (const QString incorporata = Chiave_Incorporata(); !incorporata.isEmpty()) {
        testi << incorporata;
    }
    const QString percorso = cartella.path(QString::fromLatin1(InstallFolder::kSupplierConfig));
    QFile file(percorso);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            throw Errore_Firma(QCoreApplication::translate("Firma", "%1 cannot be read: %2")
                                   .arg(percorso, file.errorString()));
        }
        const QString valore =
            readSettingsSection(decodeSettingsText(file.readAll()), QStringLiteral("Fornitore"))
                .value(QStringLiteral("updatekey"));
        // Blank entries between commas are skipped, so "k1,,k2 ," yields two texts.
        for (const QString& parte : valore.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (!parte.trimmed().isEmpty()) {
                testi << parte.trimmed();
            }
        }
    }
    QList<Chiave_Aggiornamento> chiavi;
    // One bad entry throws for the whole list, so a mistyped key cannot quietly leave fewer keys
    // to check against; only its first 80 characters go into the message.
    for (const QString& testo : std::as_const(testi)) {
        const std::optional<Chiave_Aggiornamento> chiave = Leggi_Chiave(testo);
        if (!chiave) {
            throw Errore_Firma(
                QCoreApplication::translate(
                    "Firma",
                    "the update key \"%1\" is not a minisign public key (the base64 line of its "
                    ".pub file)")
                    .arg(testo.left(80)));
        }
        chiavi << *chiave;
    }
    return chiavi;
}

// Checks follow the file's line order and stop at the first problem, each with its own
// English-sourced, translated reason.
Esito_Firma Verifica_Firma(const QString& percorso, const QByteArray& firma,
                           const QList<Chiave_Aggiornamento>& chiavi) {
    Esito_Firma esito;
    // Each refusal returns a copy of esito, so an idChiave already set travels with the error.
    const auto rifiuta = [&esito](const QString& perche) {
        esito.valida = false;
        esito.errore = perche;
        return esito;
    };
    try {
        Inizializza();
    } catch (const Errore_Firma& e) {
        return rifiuta(e.Testo());
    }
    // Lines are split on LF with trailing CR stripped, so CRLF files verify too; lines after the
    // fourth are ignored.
    QList<QByteArray> righe = firma.split('\n');
    for (QByteArray& riga : righe) {
        while (riga.endsWith('\r') || riga.endsWith('\n')) {
            riga.chop(1);
        }
    }
    if (righe.size() < 4 || !righe[0].startsWith(kCommentoNonFidato)) {
        return rifiuta(QCoreApplication::translate(
            "Firma", "the signature file is damaged (no untrusted comment line)"));
    }
    const std::optional<QByteArray> sig = Base64(righe[1]);
    // The signature line must decode to 74 bytes: 2 for the algorithm, 8 for the key id, 64 for
    // the signature.
    if (!sig || sig->size() != 2 + kByteId + kByteFirma) {
        return rifiuta(QCoreApplication::translate(
            "Firma", "the signature file is damaged (the signature line does not decode)"));
    }
    const QByteArray algoritmo = sig->left(2);
    // "Ed" signs the file's bytes and "ED" signs their BLAKE2b-512 digest; anything else is
    // refused before any key is looked at.
    if (algoritmo != "Ed" && algoritmo != "ED") {
        return rifiuta(QCoreApplication::translate("Firma", "the signature file uses an unknown algorithm"));
    }
    const QByteArray id = sig->mid(2, kByteId);
    const QByteArray valore = sig->mid(2 + kByteId);
    // Recorded before the remaining checks, so a refusal for an unknown key still names the key
    // the signature claims.
    esito.idChiave = Id_Testo(id);
    if (!righe[2].startsWith(kCommentoFidato)) {
        return rifiuta(
            QCoreApplication::translate("Firma", "the signature file is damaged (no trusted comment line)"));
    }
    // The trusted comment is kept as the raw bytes after the prefix, because the global signature
    // covers exactly those bytes.
    const QByteArray commento = righe[2].mid(static_cast<qsizetype>(qstrlen(kCommentoFidato)));
    const std::optional<QByteArray> globale = Base64(righe[3]);
    if (!globale || globale->size() != kByteFirma) {
        return rifiuta(QCoreApplication::translate(
            "Firma", "the signature file is damaged (the comment signature does not decode)"));
    }
    // The key is chosen only by id; when two keys share an id, the first listed wins.
    const Chiave_Aggiornamento* chiave = nullptr;
    for (const Chiave_Aggiornamento& c : chiavi) {
        if (c.id == id) {
            chiave = &c;
            break;
        }
    }
    if (chiave == nullptr) {
        QStringList note;
        for (const Chiave_Aggiornamento& c : chiavi) {
            note << c.Id_Testo();
        }
        return rifiuta(QCoreApplication::translate(
                           "Firma", "it is signed with the key %1, which is not a known update key (%2)")
                           .arg(esito.idChiave,
                                note.isEmpty() ? QStringLiteral("none") : note.join(QStringLiteral(", "))));
    }

    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        return rifiuta(
            QCoreApplication::translate("Firma", "%1 cannot be read: %2").arg(percorso, file.errorString()));
    }
    // The file's signature is checked before the comment's, and both must pass.
    bool buona = false;
    if (algoritmo == "ED") {
        const std::optional<QByteArray> digest = Digest_File(file);
        if (!digest) {
            return rifiuta(QCoreApplication::translate("Firma", "%1 cannot be read: %2")
                               .arg(percorso, file.errorString()));
        }
        buona = Verifica(valore, U(*digest), digest->size(), chiave->chiave);
    } else if (file.size() == 0) {
        buona = Verifica(valore, U(QByteArray("")), 0, chiave->chiave);
    } else {
        // The legacy form signs the file itself: it is mapped, not read into memory.
        const uchar* mappa = file.map(0, file.size());
        if (mappa == nullptr) {
            return rifiuta(QCoreApplication::translate("Firma", "%1 cannot be read: %2")
                               .arg(percorso, file.errorString()));
        }
        buona = Verifica(valore, mappa, file.size(), chiave->chiave);
        file.unmap(const_cast<uchar*>(mappa));
    }
    if (!buona) {
        return rifiuta(QCoreApplication::translate(
            "Firma", "the signature does not match the file (damaged, or changed after signing)"));
    }
    // The global signature covers the 64 signature bytes followed by the comment, so changing
    // either the comment or the signature breaks it.
    const QByteArray firmato = valore + commento;
    if (!Verifica(*globale, U(firmato), firmato.size(), chiave->chiave)) {
        return rifiuta(
            QCoreApplication::translate("Firma", "the trusted comment does not match its signature"));
    }
    esito.valida = true;
    esito.commentoFidato = QString::fromUtf8(commento);
    return esito;
}

// Missing and unreadable signature files give valida false with no idChiave. A file over
// kMassimoFirma (64 KiB) counts as unreadable, so an oversized one is never read into memory.
Esito_Firma Verifica_File_Firmato(const QString& file, const QList<Chiave_Aggiornamento>& chiavi) {
    QFile firma(file + QString::fromLatin1(kEstensioneFirma));
    if (!firma.exists()) {
        Esito_Firma esito;
        esito.errore = QCoreApplication::translate("Firma", "it has no signature file %1")
                           .arg(QFileInfo(firma.fileName()).fileName());
        return esito;
    }
    if (!firma.open(QIODevice::ReadOnly) || firma.size() > kMassimoFirma) {
        Esito_Firma esito;
        esito.errore = QCoreApplication::translate("Firma", "its signature file cannot be read");
        return esito;
    }
    return Verifica_Firma(file, firma.readAll(), chiavi);
}

// The inverse of Leggi_Chiave: "Ed", the id and the key, base64-encoded.
QString Coppia_Chiavi::Testo_Pubblica() const {
    return QString::fromLatin1((QByteArray("Ed") + id + pubblica).toBase64());
}

// The id is 8 random bytes, by which Verifica_Firma later finds this pair's key; throws
// Errore_Firma when libsodium cannot start.
Coppia_Chiavi Nuova_Coppia_Chiavi() {
    Inizializza();
    Coppia_Chiavi coppia;
    coppia.pubblica.resize(kByteChiave);
    coppia.segreta.resize(crypto_sign_SECRETKEYBYTES);
    coppia.id.resize(kByteId);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(coppia.pubblica.data()),
                        reinterpret_cast<unsigned char*>(coppia.segreta.data()));
    randombytes_buf(coppia.id.data(), kByteId);
    return coppia;
}

// Always writes the prehashed "ED" form. The whole of dati is hashed in memory and its digest is
// signed. Then the signature plus the UTF-8 comment is signed again. The four lines each end with
// a newline and match what Verifica_Firma parses, so the output verifies under Testo_Pubblica's
// key.
QByteArray Firma_Dati(const QByteArray& dati, const Coppia_Chiavi& chiavi, const QString& commentoFidato) {
    Inizializza();
    QByteArray digest(kByteDigest, Qt::Uninitialized);
    crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), kByteDigest, U(dati),
                       static_cast<unsigned long long>(dati.size()), nullptr, 0);
    QByteArray firma(kByteFirma, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(firma.data()), nullptr, U(digest), kByteDigest,
                         U(chiavi.segreta));
    const QByteArray commento = commentoFidato.toUtf8();
    const QByteArray firmato = firma + commento;
    QByteArray globale(kByteFirma, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char*>(globale.data()), nullptr, U(firmato),
                         static_cast<unsigned long long>(firmato.size()), U(chiavi.segreta));
    return QByteArray(kCommentoNonFidato) + "signature from the supplier's update key\n" +
           (QByteArray("ED") + chiavi.id + firma).toBase64() + '\n' + kCommentoFidato + commento + '\n' +
           globale.toBase64() + '\n';
}

}  // namespace velmora
