#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "platform/system/Boxes.h"
#include "platform/db/Database.h"
#include "platform/system/Shell.h"
#include "session/Sessione.h"

// How the program reaches the supplier: links, the user guide and mails are handed to the system
// shell; the program never sends mail itself.
namespace velmora {

// Hands `destinazione` to the system shell to open with its default program: the whole text,
// whatever its length, and nothing beyond it. An empty text opens nothing and says so; a shell
// that reports a failure (no mail program, no browser) is told in a message box, a mail link by
// its address alone, so a button never silently does nothing. True when the shell took it.
bool Apri_Collegamento(Shell& shell, Boxes& boxes, const QString& destinazione);

// "mailto:" followed by the address, as it is.
QString Link_Mail(const QString& indirizzo);

// A subject or body for a mailto: link, percent-encoded as RFC 6068 asks: UTF-8, every byte
// other than letters, digits and "-._~" as %XX, so "&", "#", "?", "%", "=" and line breaks
// (%0D%0A) reach the mail program as text and never as parts of the link.
QString Codifica_Mail(const QString& testo);

// The article request's body from the M3 template: the template split into lines at its line
// breaks (CR LF, LF or CR; a break at the very end starts no further line); in each line the
// first "#qta#" becomes the quantity, then the first "#codice#" becomes the code followed by
// one blank (Sostituisci_Testo). Later occurrences in a line stay.
QStringList Corpo_Mail_Articolo(const QString& modello, int quantita, const QString& codice);

// "mailto:", the address, "?Subject=" and the subject, "&Body=" and the body lines each followed
// by CR LF; subject and body encoded with Codifica_Mail, the address left as it is.
QString Link_Mail_Articolo(const QString& indirizzo, const QString& oggetto, const QStringList& righe);

// The quantity typed for an article request: a whole number above zero, blanks around it
// allowed. Nothing for anything else (a decimal part, letters, zero or less, too large).
std::optional<int> Quantita_Mail(const QString& risposta);

// The customer's sales contact as the contact dialog shows it.
struct Contatto_Vendite {
    bool trovato = false;  // the query returned a row
    QString nome;          // DIP_NOME
    QString telefono;      // DIP_TEL_INTERNO
    // DIP_E_MAIL without blanks around it; Mail_Fornitore when there is no row or the address
    // is blank.
    QString email;
};

// The query of the contact lookup: the employee named by the customer's CLI_DIPENDENTE.
extern const char* const kQueryContatto;

// The contact lookup for a customer code. A failing query throws db::DatabaseError.
Contatto_Vendite Cerca_Contatto(db::Connection& connessione, int codiceCliente, const QString& mailFornitore);

// Where the article request goes: the sales contact's address, or Mail_Fornitore when there is
// no contact, the address is blank or the lookup fails. An unusable FORNITORE.INI raises
// Errore_Fornitore.
QString Indirizzo_Richiesta(Sessione& sessione);

// The request's link for the typed answer: nothing, without a message, when the answer is blank;
// nothing after the text of A29 when it is not a whole number above zero. Otherwise the link
// to `indirizzo` with the subject A81 and the body from M3. A code without its text column
// throws db::DatabaseError.
std::optional<QString> Richiesta_Articolo(Sessione& sessione, const QString& indirizzo, const QString& codice,
                                          const QString& risposta);

// Mail_Articolo: the address, the quantity asked in the input box titled A30 (proposing "1"),
// the link, and Apri_Collegamento. Returns the link handed to the shell, if any. Throws what
// Indirizzo_Richiesta and Richiesta_Articolo throw; the caller shows it in the error box.
std::optional<QString> Mail_Articolo(Sessione& sessione, const QString& codice);

}  // namespace velmora
