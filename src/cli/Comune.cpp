#include "cli/Comune.h"

#include <cstdio>

#include "platform/Segnali.h"
#include "session/Cliente.h"

namespace velmora::cli {

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QString option(const QStringList& args, const QString& name, const QString& fallback) {
    const qsizetype at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : fallback;
}

void connettiEPrendiSegnali(Sessione& sessione) {
    try {
        sessione.Connetti();
    } catch (...) {
        interrompiSuSegnale();
        throw;
    }
    interrompiSuSegnale();
}

bool connetti(Sessione& sessione) {
    if (!sessione.cartella().exists(QString::fromLatin1(InstallFolder::kDatabase))) {
        std::fprintf(stderr, "No database in %s\n", qPrintable(sessione.cartella().root()));
        return false;
    }
    try {
        connettiEPrendiSegnali(sessione);
    } catch (const db::DatabaseError& e) {
        sessione.boxes().error(In_Uso(e) ? Testo_In_Uso(sessione.cartella()) : e.text());
        return false;
    }
    return true;
}

bool In_Uso(const db::DatabaseError& errore) {
    // The embedded engine opens a database file for one process at a time.
    return errore.text().contains(QLatin1String("Database already opened with engine instance"));
}

QString Testo_In_Uso(const InstallFolder& cartella) {
    return QStringLiteral(
               "The installation %1 is in use by a running copy of Velmora: close the program, then "
               "try again.")
        .arg(cartella.root());
}

bool riprendi(Sessione& sessione) {
    if (!connetti(sessione)) {
        return false;
    }
    Gestione_Cliente cliente(sessione);
    if (!cliente.Listino_Presente()) {
        std::fputs("No customer has signed in on this database: there is no price list\n", stderr);
        return false;
    }
    cliente.Riprendi_Cliente();
    return !sessione.terminata();
}

QString riga_singola(QString testo) {
    testo.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"))
        .replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return testo.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
}

}  // namespace velmora::cli
