#pragma once

#include <stdexcept>

#include <QString>

#include "platform/files/InstallFolder.h"

namespace velmora {

// A setting of FORNITORE.INI that cannot be used, with a text that names the file, the key and
// the value.
class Errore_Fornitore : public std::runtime_error {
public:
    explicit Errore_Fornitore(const QString& testo);
    const QString& Testo() const { return m_testo; }

private:
    QString m_testo;
};

// The supplier as the contact dialog and the mails show it. Read from FORNITORE.INI, section
// [Fornitore], in the installation folder; a missing file, key or empty value gives the default.
//
//   Email=address          Mail_Fornitore, the supplier's general address (default below)
//   RagioneSociale=text    the company name, in large type (default "Velmora")
//   Indirizzo=text         the street (default empty)
//   Citta=text             postcode and town (default empty)
//   Telefono=text          the telephone number (default empty)
//   Fax=text               the fax number (default empty)
//   Logo=file              the logo picture, relative to the installation folder (default
//                          LOGO.JPG; the program's own picture when the file is not there)
//
// Keys and the section are matched without regard to case; a value may be wrapped in double
// quotes, otherwise a blank or tab followed by ";" starts a comment; the file is UTF-8 when it
// decodes as such, else Windows-1252. These are the rules of the FTP settings in the same file.
struct Dati_Fornitore {
    static constexpr const char* kEmailPredefinita = "orders@supplier.example";
    static constexpr const char* kRagioneSocialePredefinita = "Velmora";
    static constexpr const char* kLogoPredefinito = "LOGO.JPG";

    QString mailFornitore = QString::fromLatin1(kEmailPredefinita);
    QString ragioneSociale = QString::fromLatin1(kRagioneSocialePredefinita);
    QString indirizzo;
    QString citta;
    QString telefono;
    QString fax;
    // Full path of the logo picture; it may not exist.
    QString logo;
};

struct Chiavi_Fornitore {
    static constexpr const char* kSezione = "Fornitore";
    static constexpr const char* kEmail = "Email";
    static constexpr const char* kRagioneSociale = "RagioneSociale";
    static constexpr const char* kIndirizzo = "Indirizzo";
    static constexpr const char* kCitta = "Citta";
    static constexpr const char* kTelefono = "Telefono";
    static constexpr const char* kFax = "Fax";
    static constexpr const char* kLogo = "Logo";
};

// Reads the supplier's data. An Email= value that is not one plain address (blanks, a second
// "@", or one of ? # & % < > " that would change the meaning of a mailto: link) and a file that
// exists but cannot be read raise Errore_Fornitore rather than falling back to the default, so
// a typo never sends the customer's requests to another address.
Dati_Fornitore Leggi_Dati_Fornitore(const InstallFolder& cartella);

// True when `indirizzo` is one plain e-mail address, as Email= must be.
bool Indirizzo_Valido(const QString& indirizzo);

}  // namespace velmora
