/*
 * Builds the mail and web links the program hands to the system shell, and works out where an
 * article request goes. Mail_Articolo runs the chain: Indirizzo_Richiesta picks the address from
 * the supplier settings and the customer's sales contact, and the input box gives the quantity.
 * Richiesta_Articolo checks that quantity and fills the body template through Corpo_Mail_Articolo
 * and Link_Mail_Articolo. Apri_Collegamento then hands the result to the shell and shows any
 * failure in a message box.
 */
#include "extras/Collegamenti.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

#include "catalogue/Generale.h"
#include "extras/Dati_Fornitore.h"

namespace velmora {

bool Apri_Collegamento(Shell& shell, Boxes& boxes, const QString& destinazione) {
    // Only the emptiness test trims; a non-blank text is handed to the shell with its surrounding
    // blanks as it came.
    if (destinazione.trimmed().isEmpty()) {
        boxes.message(QCoreApplication::translate("Collegamenti", "No address is set for this link!"));
        return false;
    }
    if (!shell.open(destinazione)) {
        // A mail link is told by its address: the encoded subject and body mean nothing to a reader.
        static const QString kMailto = QStringLiteral("mailto:");
        if (destinazione.startsWith(kMailto, Qt::CaseInsensitive)) {
            const QString indirizzo = destinazione.mid(kMailto.size()).section(QLatin1Char('?'), 0, 0);
            boxes.message(QCoreApplication::translate(
                              "Collegamenti", "Unable to open a mail to %1: no mail program answered!")
                              .arg(indirizzo));
        } else {
            boxes.message(
                QCoreApplication::translate("Collegamenti", "Unable to open %1!").arg(destinazione));
        }
        return false;
    }
    return true;
}

QString Link_Mail(const QString& indirizzo) {
    return QStringLiteral("mailto:") + indirizzo;
}

QString Codifica_Mail(const QString& testo) {
    return QString::fromLatin1(QUrl::toPercentEncoding(testo));
}

QStringList Corpo_Mail_Articolo(const QString& modello, int quantita, const QString& codice) {
    // CR LF comes first among the alternatives so that it counts as one break, not as a CR and an
    // LF with an empty line between them.
    static const QRegularExpression aCapo(QStringLiteral("\r\n|\r|\n"));
    QStringList righe = modello.split(aCapo);
    // As a list of lines reads a text: a break at the end closes the last line.
    if (!righe.isEmpty() && righe.last().isEmpty()) {
        righe.removeLast();
    }
    generale::Sostituisci_Testo(righe, QStringLiteral("#qta#"), QString::number(quantita));
    generale::Sostituisci_Testo(righe, QStringLiteral("#codice#"), codice + QLatin1Char(' '));
    return righe;
}

QString Link_Mail_Articolo(const QString& indirizzo, const QString& oggetto, const QStringList& righe) {
    QString corpo;
    for (const QString& riga : righe) {
        // Every line, the last one too, ends with CR LF; an empty list gives an empty body after
        // "&Body=".
        corpo += riga + QStringLiteral("\r\n");
    }
    return Link_Mail(indirizzo) + QStringLiteral("?Subject=") + Codifica_Mail(oggetto) +
           QStringLiteral("&Body=") + Codifica_Mail(corpo);
}

std::optional<int> Quantita_Mail(const QString& risposta) {
    bool ok = false;
    // toInt fails on a decimal part, on letters and on a value beyond int, so " 3 " gives 3, while
    // "2.5" and "0" give nothing.
    const int quantita = risposta.trimmed().toInt(&ok, 10);
    if (!ok || quantita <= 0) {
        return std::nullopt;
    }
    return quantita;
}

const char* const kQueryContatto =
    "SELECT\n"
    "Dipendente.DIP_NOME,\n"
    "Dipendente.DIP_E_MAIL,\n"
    "Dipendente.DIP_TEL_INTERNO\n"
    "FROM T_AN4 Clienti\n"
    "INNER JOIN T_DIPEND Dipendente\n"
    "            ON CLI_DIPENDENTE = DIP_CODICE\n"
    "WHERE Clienti.CLI_CODICE = :CLI_CODICE";

Contatto_Vendite Cerca_Contatto(db::Connection& connessione, int codiceCliente,
                                const QString& mailFornitore) {
    Contatto_Vendite contatto;
    contatto.email = mailFornitore;
    db::Statement query(connessione, QString::fromLatin1(kQueryContatto));
    query.set(QStringLiteral("CLI_CODICE"), codiceCliente);
    query.open();
    // Only the first row is used; with no row the contact keeps trovato false and the supplier's
    // address.
    if (query.next()) {
        contatto.trovato = true;
        contatto.nome = query.value("DIP_NOME").toString();
        contatto.telefono = query.value("DIP_TEL_INTERNO").toString();
        // Blanks around the address would end up inside the link.
        const QString email = query.value("DIP_E_MAIL").toString().trimmed();
        if (!email.isEmpty()) {
            contatto.email = email;
        }
    }
    query.closeCursor();
    return contatto;
}

QString Indirizzo_Richiesta(Sessione& sessione) {
    // Read outside the try: a settings error is not a database error, so it goes on to the caller.
    const QString mailFornitore = Leggi_Dati_Fornitore(sessione.Cartella()).mailFornitore;
    try {
        return Cerca_Contatto(sessione.Connessione(), sessione.Cliente().Codice_Cliente(), mailFornitore)
            .email;
    } catch (const db::DatabaseError&) {
        // Without the contact the request still reaches the supplier.
        return mailFornitore;
    }
}

std::optional<QString> Richiesta_Articolo(Sessione& sessione, const QString& indirizzo, const QString& codice,
                                          const QString& risposta) {
    // An input box closed without an answer also arrives here as an empty text, through value_or
    // in Mail_Articolo.
    if (risposta.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const Testi& testi = sessione.Testi();
    const std::optional<int> quantita = Quantita_Mail(risposta);
    if (!quantita) {
        sessione.Boxes().message(testi.Testo(QStringLiteral("A29")));
        return std::nullopt;
    }
    const QStringList righe = Corpo_Mail_Articolo(testi.Testo(QStringLiteral("M3")), *quantita, codice);
    return Link_Mail_Articolo(indirizzo, testi.Testo(QStringLiteral("A81")), righe);
}

std::optional<QString> Mail_Articolo(Sessione& sessione, const QString& codice) {
    const QString indirizzo = Indirizzo_Richiesta(sessione);
    const QString titolo = sessione.Testi().Testo(QStringLiteral("A30"));
    const QString risposta =
        sessione.Boxes().input(titolo, titolo + QLatin1Char(':'), QStringLiteral("1")).value_or(QString());
    const std::optional<QString> link = Richiesta_Articolo(sessione, indirizzo, codice, risposta);
    if (!link) {
        return std::nullopt;
    }
    // The result is not checked: a failure has already been shown in a box, and the link is
    // returned either way.
    Apri_Collegamento(sessione.Shell(), sessione.Boxes(), *link);
    return link;
}

}  // namespace velmora
