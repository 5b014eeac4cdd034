/*
 * Reads velmora-cli's command line against the command table and builds the help from the same
 * table. Leggi_Riga_Comando takes the global options, finds the command with Trova_Comando, then
 * hands the rest to Leggi_Argomenti, which fills Argomenti_Cli and checks counts and required
 * options; every refusal is told on standard error and ends with exit code 2. Testo_Aiuto lays the
 * table out in columns: Stampa_Voce writes each option or command with its description from
 * kColonna, A_Capo wraps words before kLarghezza, and Sinossi_Comando ties option names to their
 * values so no wrap splits them.
 */
#include "cli/Riga_Comando.h"

#include <algorithm>

#include "cli/Comune.h"
#include "session/Sessione.h"

namespace velmora::cli {

namespace {

// The help's lines end before this column; descriptions start at kColonna.
constexpr qsizetype kLarghezza = 100;
constexpr qsizetype kColonna = 23;

QString Sinossi_Opzione(const Opzione_Cli& opzione) {
    QString testo = QString::fromLatin1(opzione.nome);
    if (opzione.valore) {
        testo += QLatin1Char(' ') + QString::fromLatin1(opzione.valore);
    }
    return testo;
}

// `testo`'s words in lines that start at column `rientro` (the first one at `primo`, where the
// caller has already written) and end before kLarghezza.
QStringList A_Capo(const QString& testo, qsizetype primo, qsizetype rientro) {
    QStringList righe;
    QString riga;
    qsizetype colonna = primo;
    for (const QString& parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // A word moves to a new line only when the line already holds a word and this one, with
        // its blank, would pass kLarghezza; a single word wider than that is kept whole. At
        // colonna 95 a 4-letter word still fits (95 + 1 + 4 = 100) and a 5-letter one wraps.
        if (!riga.isEmpty() && colonna + 1 + parola.size() > kLarghezza) {
            righe << riga;
            riga.clear();
            colonna = rientro;
        }
        if (!riga.isEmpty()) {
            riga += QLatin1Char(' ');
            ++colonna;
        }
        riga += parola;
        colonna += parola.size();
    }
    // An empty or all-blank text still gives one empty line, so callers can take righe.last() and
    // join the result.
    if (!riga.isEmpty() || righe.isEmpty()) {
        righe << riga;
    }
    return righe;
}

// One entry of the help: its synopsis from column 2 (continued at `continua`), then `testo`
// from kColonna, beside a synopsis short enough, else below it.
void Stampa_Voce(QString& aiuto, const QString& sinossi, qsizetype continua, const QString& testo) {
    const QStringList righe = A_Capo(sinossi, 2, continua);
    for (qsizetype i = 0; i < righe.size(); ++i) {
        aiuto += QString(i == 0 ? 2 : continua, QLatin1Char(' ')) + righe[i];
        if (i + 1 < righe.size()) {
            aiuto += QLatin1Char('\n');
        }
    }
    // fine is the column after the synopsis's last line. A one-line synopsis ending by column 21
    // is padded out to kColonna, leaving at least two blanks: "--home DIR" is 10 characters from
    // column 2, so fine is 12 and 11 blanks follow. A longer or wrapped synopsis puts the
    // description on the next line at kColonna.
    const qsizetype fine = (righe.size() == 1 ? 2 : continua) + righe.last().size();
    if (righe.size() == 1 && fine <= kColonna - 2) {
        aiuto += QString(kColonna - fine, QLatin1Char(' '));
    } else {
        aiuto += QLatin1Char('\n') + QString(kColonna, QLatin1Char(' '));
    }
    aiuto += A_Capo(testo, kColonna, kColonna).join(QLatin1Char('\n') + QString(kColonna, QLatin1Char(' ')));
    aiuto += QLatin1Char('\n');
}

QString Sinossi_Comando(const Comando_Cli& comando) {
    QString sinossi = comando.Nome_Completo();
    if (*comando.argomenti) {
        sinossi += QLatin1Char(' ') + QString::fromLatin1(comando.argomenti);
    }
    for (const Opzione_Cli& opzione : comando.opzioni) {
        // Kept whole on a line: a non-breaking marker between name and value.
        const QString testo = Sinossi_Opzione(opzione).replace(QLatin1Char(' '), QChar(0xA0));
        sinossi +=
            opzione.obbligatoria ? QStringLiteral(" %1").arg(testo) : QStringLiteral(" [%1]").arg(testo);
    }
    return sinossi;
}

QString Testo_Aiuto() {
    QString aiuto = QStringLiteral("Usage: velmora-cli [--home DIR] COMMAND [ARGUMENTS] [OPTIONS]\n\n");
    for (const Opzione_Cli& opzione : Opzioni_Globali()) {
        Stampa_Voce(aiuto, Sinossi_Opzione(opzione), kColonna, QString::fromLatin1(opzione.aiuto));
    }
    aiuto += QStringLiteral("\nCommands:\n");
    for (const Comando_Cli& comando : Tabella_Comandi()) {
        // Wrapped lines of a command's synopsis start one column after its name: 2 for the indent
        // and 1 for the blank, so "order add" gives 12.
        Stampa_Voce(aiuto, Sinossi_Comando(comando), 3 + comando.Nome_Completo().size(),
                    QString::fromLatin1(comando.riassunto));
        qsizetype larghezza = 0;
        for (const Opzione_Cli& opzione : comando.opzioni) {
            larghezza = std::max(larghezza, Sinossi_Opzione(opzione).size());
        }
        for (const Opzione_Cli& opzione : comando.opzioni) {
            // A command's options are listed under it from column 25, their synopses padded to the
            // longest plus two and their help wrapped from the column after that: in kModifica the
            // longest is "--note TEXT", giving 23 + 2 + 11 + 2 = 38.
            const qsizetype testo = kColonna + 2 + larghezza + 2;
            aiuto += QString(kColonna + 2, QLatin1Char(' ')) +
                     Sinossi_Opzione(opzione).leftJustified(larghezza + 2, QLatin1Char(' ')) +
                     A_Capo(QString::fromLatin1(opzione.aiuto), testo, testo)
                         .join(QLatin1Char('\n') + QString(testo, QLatin1Char(' '))) +
                     QLatin1Char('\n');
        }
    }
    // The non-breaking markers put in by Sinossi_Comando become plain blanks only now, after all
    // the wrapping is done.
    return aiuto.replace(QChar(0xA0), QLatin1Char(' '));
}

const Opzione_Cli* Trova_Opzione(std::span<const Opzione_Cli> opzioni, const QString& nome) {
    for (const Opzione_Cli& opzione : opzioni) {
        // Only the exact name matches: "--note=x" or an abbreviation is reported as an unknown
        // option.
        if (nome == QLatin1String(opzione.nome)) {
            return &opzione;
        }
    }
    return nullptr;
}

// The command named `nome` (with the subcommand `sotto` when it has subcommands); nullptr, told
// on standard error, when there is none.
const Comando_Cli* Trova_Comando(const QString& nome, const QString& sotto) {
    QStringList sottocomandi;
    for (const Comando_Cli& comando : Tabella_Comandi()) {
        if (nome != QLatin1String(comando.nome)) {
            continue;
        }
        // Commands are tried in table order and the first match wins; for a name with subcommands
        // the ones that did not match are collected, so a wrong or missing subcommand can be
        // answered with the list.
        if (!comando.sotto || sotto == QLatin1String(comando.sotto)) {
            return &comando;
        }
        sottocomandi << QString::fromLatin1(comando.sotto);
    }
    if (sottocomandi.isEmpty()) {
        Errore(QStringLiteral("Unknown command %1 (see --help)").arg(nome));
    } else {
        // The last subcommand is taken out to stand after the "or": for order with no subcommand
        // the message ends "files or pdf", in the order of the table.
        const QString ultimo = sottocomandi.takeLast();
        Errore(QStringLiteral("%1 takes %2 or %3 (see --help)")
                   .arg(nome, sottocomandi.join(QStringLiteral(", ")), ultimo));
    }
    return nullptr;
}

// The command's names, values and options; false (told on standard error) when the table
// refuses them.
bool Leggi_Argomenti(const Comando_Cli& comando, const QStringList& resto, Argomenti_Cli& argomenti) {
    const QString nome = comando.Nome_Completo();
    for (qsizetype i = 0; i < resto.size(); ++i) {
        const QString& arg = resto[i];
        // Anything not starting with two dashes is positional, so "-" (standard input for order
        // import) and "-5" stay values; option names never reach posizionali.
        if (!arg.startsWith(QLatin1String("--"))) {
            argomenti.posizionali << arg;
            continue;
        }
        const Opzione_Cli* opzione = Trova_Opzione(comando.opzioni, arg);
        if (!opzione) {
            Errore(QStringLiteral("Unknown option %1 of %2 (see --help)").arg(arg, nome));
            return false;
        }
        QString valore;
        if (opzione->valore) {
            if (i + 1 >= resto.size()) {
                Errore(QStringLiteral("%1 needs %2").arg(arg, QString::fromLatin1(opzione->valore)));
                return false;
            }
            // The next word is taken as the value whatever it looks like, even one starting with
            // "--".
            valore = resto[++i];
        }
        // A repeated option keeps its first value; later ones are read past and dropped.
        if (!argomenti.opzioni.contains(arg)) {
            argomenti.opzioni.insert(arg, valore);
        }
    }
    const qsizetype quanti = argomenti.posizionali.size();
    if (quanti < comando.minimoArgomenti || quanti > comando.massimoArgomenti) {
        // The table's own sentence comes first; otherwise a command that takes no arguments says
        // so, and one that takes some shows its argomenti, as in "NAME needs FILE".
        if (comando.argomentiErrati) {
            Errore(QString::fromLatin1(comando.argomentiErrati));
        } else if (comando.massimoArgomenti == 0) {
            Errore(QStringLiteral("%1 takes no arguments").arg(nome));
        } else {
            Errore(QStringLiteral("%1 needs %2").arg(nome, QString::fromLatin1(comando.argomenti)));
        }
        return false;
    }
    for (const Opzione_Cli& opzione : comando.opzioni) {
        // Required options are checked last, so a wrong number of arguments is told before a
        // missing required option.
        if (opzione.obbligatoria && !argomenti.Ha_Opzione(opzione.nome)) {
            Errore(QStringLiteral("%1 needs %2").arg(nome, Sinossi_Opzione(opzione)));
            return false;
        }
    }
    return true;
}

}  // namespace

QString Comando_Cli::Nome_Completo() const {
    return sotto ? QStringLiteral("%1 %2").arg(QString::fromLatin1(nome), QString::fromLatin1(sotto))
                 : QString::fromLatin1(nome);
}

void Stampa_Aiuto(FILE* dove) {
    std::fputs(Testo_Aiuto().toLocal8Bit().constData(), dove);
}

Riga_Comando Leggi_Riga_Comando(const QStringList& args) {
    Riga_Comando riga;
    qsizetype i = 0;
    for (; i < args.size(); ++i) {
        const QString& arg = args[i];
        // --help and --version end the run at once with exit code 0 wherever they come among the
        // global options, even after --home; after the command's name they are looked up among
        // that command's own options instead.
        if (arg == QLatin1String("--version")) {
            std::printf("%s\n", qPrintable(Sessione::Versione_Programma()));
            riga.uscita = 0;
            return riga;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            Stampa_Aiuto(stdout);
            riga.uscita = 0;
            return riga;
        }
        if (arg == QLatin1String("--home")) {
            if (i + 1 >= args.size()) {
                Errore(QStringLiteral("--home needs a folder"));
                riga.uscita = 2;
                return riga;
            }
            riga.home = args[++i];
        } else if (arg.startsWith(QLatin1String("--"))) {
            Errore(QStringLiteral("Unknown option %1").arg(arg));
            Stampa_Aiuto(stderr);
            riga.uscita = 2;
            return riga;
        } else {
            // The first word without two dashes is the command's name; every word after it belongs
            // to the command.
            break;
        }
    }
    // No command at all: the help goes to standard error and the exit code is 2.
    if (i >= args.size()) {
        Stampa_Aiuto(stderr);
        riga.uscita = 2;
        return riga;
    }
    const QString nome = args[i];
    // QStringList::value gives an empty string when the name is the last word, so a command that
    // needs a subcommand answers with the list of them.
    riga.comando = Trova_Comando(nome, args.value(i + 1));
    if (!riga.comando) {
        riga.uscita = 2;
        return riga;
    }
    // One word is skipped for the name, two when the command has a subcommand.
    const QStringList resto = args.mid(i + (riga.comando->sotto ? 2 : 1));
    if (!Leggi_Argomenti(*riga.comando, resto, riga.argomenti)) {
        riga.uscita = 2;
    }
    return riga;
}

}  // namespace velmora::cli
