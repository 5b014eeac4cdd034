#pragma once

#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QList>
#include <QString>

#include "platform/files/InstallFolder.h"

namespace velmora {

// Signed updates in the minisign format, so that the supplier signs with the standard tool:
//
//     minisign -G -p supplier.pub -s supplier.key        (once: the key pair)
//     minisign -S -s supplier.key -m dbvelmora.zip       (writes dbvelmora.zip.minisig)
//
// A public key is the base64 line of the .pub file: "Ed", a key id of 8 bytes and an Ed25519 key
// of 32 bytes. A .minisig file holds four lines: an untrusted comment, the signature ("Ed" over
// the file itself, or "ED" over its BLAKE2b-512 digest, then the key id and 64 bytes), the
// trusted comment, and a second signature over the first one's 64 bytes followed by the trusted
// comment. A file is good when both signatures verify under a known key with the same id, exactly
// as `minisign -V` decides. The cryptography is libsodium's.
struct Chiave_Aggiornamento {
    QByteArray id;      // 8 bytes, as stored (little-endian)
    QByteArray chiave;  // 32 bytes
    // The key id as minisign prints it: 16 hexadecimal digits, most significant byte first.
    QString Id_Testo() const;
};

// The key of a base64 line ("RWQ..."); nothing when it is not a minisign public key.
std::optional<Chiave_Aggiornamento> Leggi_Chiave(const QString& base64);

// The key built into the program (the CMake option VELMORA_UPDATE_KEY), empty when none.
QString Chiave_Incorporata();

// The keys that updates must be signed with: the built-in one and every key of UpdateKey= in
// [Fornitore] of FORNITORE.INI (several separated by commas, for a change of key). Throws
// Errore_Firma when a key cannot be read: a typo must not turn the check off.
QList<Chiave_Aggiornamento> Chiavi_Aggiornamento(const InstallFolder& cartella);

class Errore_Firma : public std::runtime_error {
public:
    explicit Errore_Firma(const QString& testo) : std::runtime_error(testo.toStdString()), m_testo(testo) {}
    const QString& Testo() const { return m_testo; }

private:
    QString m_testo;
};

// The extension of a signature file beside the file it signs.
inline constexpr const char* kEstensioneFirma = ".minisig";
// The largest signature file read (a real one has some 300 bytes).
inline constexpr qint64 kMassimoFirma = 64 * 1024;

struct Esito_Firma {
    bool valida = false;
    QString errore;          // why not, in English, for the details and the log
    QString commentoFidato;  // the trusted comment of a good signature
    QString idChiave;        // the key id the signature names
};

// Checks the file against the content of its .minisig with the given keys.
Esito_Firma Verifica_Firma(const QString& file, const QByteArray& firma,
                           const QList<Chiave_Aggiornamento>& chiavi);
// The same with the signature read from file + ".minisig"; a missing one is not valid.
Esito_Firma Verifica_File_Firmato(const QString& file, const QList<Chiave_Aggiornamento>& chiavi);

// Signing, for the demo supplier and the tests: a new key pair, and the prehashed signature of a
// file's bytes as `minisign -S` writes it.
struct Coppia_Chiavi {
    QByteArray id;        // 8 bytes
    QByteArray pubblica;  // 32 bytes
    QByteArray segreta;   // 64 bytes (libsodium's secret key)
    // The public key's base64 line, for UpdateKey=.
    QString Testo_Pubblica() const;
};
Coppia_Chiavi Nuova_Coppia_Chiavi();
QByteArray Firma_Dati(const QByteArray& dati, const Coppia_Chiavi& chiavi, const QString& commentoFidato);

}  // namespace velmora
