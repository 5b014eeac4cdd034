// docs/cli.md against what velmora-cli says of itself in --help: every command the help lists has
// a section "### `command`" in the guide that names each of the command's --options, every such
// section is a command of the help, a section names no option the command does not take, and the
// options of every command are in the guide before the first command.
#include <functional>
#include <vector>

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/Esegui_Cli.h"

namespace {

const QRegularExpression& K_Opzione() {
    static const QRegularExpression opzione(QStringLiteral("--[a-z][a-z0-9-]*"));
    return opzione;
}

QSet<QString> Opzioni(const QString& testo) {
    QSet<QString> trovate;
    for (auto it = K_Opzione().globalMatch(testo); it.hasNext();) {
        trovate.insert(it.next().captured());
    }
    return trovate;
}

// The help: the options before "Commands:" belong to every command; after it, an entry starts on
// each line at the smallest indentation of the list, and the lines after it, indented further,
// continue it. The command's name is the entry's leading words in small letters ("order add",
// "update"); its options are the --words of the whole entry, synopsis and description.
struct Aiuto {
    QSet<QString> globali;
    QMap<QString, QSet<QString>> comandi;
};

Aiuto Leggi_Aiuto(const QString& testo) {
    Aiuto aiuto;
    const QStringList righe = testo.split(QLatin1Char('\n'));
    qsizetype inizio = righe.size();
    for (qsizetype i = 0; i < righe.size(); ++i) {
        if (righe[i].trimmed() == QLatin1String("Commands:")) {
            inizio = i + 1;
            break;
        }
        aiuto.globali.unite(Opzioni(righe[i]));
    }
    const auto rientro = [](const QString& riga) {
        qsizetype n = 0;
        while (n < riga.size() && riga[n] == QLatin1Char(' ')) {
            ++n;
        }
        return n;
    };
    qsizetype minimo = -1;
    for (qsizetype i = inizio; i < righe.size(); ++i) {
        if (!righe[i].trimmed().isEmpty() && (minimo < 0 || rientro(righe[i]) < minimo)) {
            minimo = rientro(righe[i]);
        }
    }
    static const QRegularExpression parola(QStringLiteral("^[a-z][a-z0-9-]*$"));
    static const QRegularExpression spazi(QStringLiteral("\\s{2,}"));
    QString corrente;
    for (qsizetype i = inizio; i < righe.size(); ++i) {
        const QString& riga = righe[i];
        if (riga.trimmed().isEmpty()) {
            continue;
        }
        if (rientro(riga) == minimo) {
            // The synopsis ends where two blanks set the description apart.
            const QString sinossi = riga.trimmed().split(spazi).first();
            QStringList nome;
            for (const QString& p : sinossi.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (!parola.match(p).hasMatch()) {
                    break;
                }
                nome << p;
            }
            corrente = nome.join(QLatin1Char(' '));
            aiuto.comandi[corrente];
        }
        if (!corrente.isEmpty()) {
            aiuto.comandi[corrente].unite(Opzioni(riga));
        }
    }
    aiuto.comandi.remove(QString());
    return aiuto;
}

// The guide: its text before the first command, and each "### `command`" section's text up to the
// next heading of the same or a higher level.
struct Guida {
    QString preambolo;
    QMap<QString, QString> sezioni;
};

Guida Leggi_Guida(const QString& testo) {
    Guida guida;
    static const QRegularExpression comando(QStringLiteral("^###\\s+`([^`]+)`\\s*$"));
    static const QRegularExpression titolo(QStringLiteral("^#{1,3}\\s"));
    QString altrove;  // text under a later heading that names no command belongs to no command
    QString* dove = &guida.preambolo;
    bool primo = false;
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        if (const QRegularExpressionMatch m = comando.match(riga); m.hasMatch()) {
            dove = &guida.sezioni[m.captured(1).trimmed()];
            primo = true;
            continue;
        }
        if (titolo.match(riga).hasMatch()) {
            dove = primo ? &altrove : &guida.preambolo;
        }
        *dove += riga + QLatin1Char('\n');
    }
    return guida;
}

bool Nomina(const QString& testo, const QString& opzione) {
    return QRegularExpression(QRegularExpression::escape(opzione) + QStringLiteral("(?![a-z0-9-])"))
        .match(testo)
        .hasMatch();
}

// What the guide and the help disagree on, one sentence each.
QStringList Differenze(const Aiuto& aiuto, const Guida& guida) {
    QStringList differenze;
    for (const QString& opzione : aiuto.globali) {
        if (!Nomina(guida.preambolo, opzione)) {
            differenze << QStringLiteral("the option %1 of every command is not in the guide's opening").arg(opzione);
        }
    }
    for (auto it = aiuto.comandi.cbegin(); it != aiuto.comandi.cend(); ++it) {
        if (!guida.sezioni.contains(it.key())) {
            differenze << QStringLiteral("--help lists `%1`, the guide has no section for it").arg(it.key());
            continue;
        }
        const QString& sezione = guida.sezioni[it.key()];
        for (const QString& opzione : it.value()) {
            if (!Nomina(sezione, opzione)) {
                differenze << QStringLiteral("`%1` takes %2, its section does not say so").arg(it.key(), opzione);
            }
        }
        for (const QString& opzione : Opzioni(sezione)) {
            if (!it.value().contains(opzione) && !aiuto.globali.contains(opzione)) {
                differenze << QStringLiteral("the section of `%1` names %2, which --help does not give it")
                                  .arg(it.key(), opzione);
            }
        }
    }
    for (auto it = guida.sezioni.cbegin(); it != guida.sezioni.cend(); ++it) {
        if (!aiuto.comandi.contains(it.key())) {
            differenze << QStringLiteral("the guide documents `%1`, which --help does not list").arg(it.key());
        }
    }
    return differenze;
}

QString Aiuto_Del_Programma() {
    const velmora::test::Esito_Cli aiuto = velmora::test::Esegui_Cli({QStringLiteral("--help")});
    EXPECT_EQ(aiuto.codice, 0);
    return aiuto.out;
}

QString Guida_Nel_Sorgente() {
    QFile file(QStringLiteral(VELMORA_SOURCE_DIR "/docs/cli.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(CliGuide, SaysWhatTheHelpSays) {
    const Aiuto aiuto = Leggi_Aiuto(Aiuto_Del_Programma());
    // The help was read as a list of commands at all: a command with options and a two-word one.
    EXPECT_EQ(aiuto.comandi.value(QStringLiteral("sign-in")),
              (QSet<QString>{QStringLiteral("--password"), QStringLiteral("--language"), QStringLiteral("--workers")}));
    EXPECT_TRUE(aiuto.comandi.contains(QStringLiteral("order import")));
    EXPECT_TRUE(aiuto.globali.contains(QStringLiteral("--home")));

    const QStringList differenze = Differenze(aiuto, Leggi_Guida(Guida_Nel_Sorgente()));
    EXPECT_TRUE(differenze.isEmpty()) << differenze.join(QLatin1Char('\n')).toStdString();
}

TEST(CliGuide, FindsEveryKindOfDisagreement) {
    const Aiuto aiuto = Leggi_Aiuto(Aiuto_Del_Programma());
    const QString vera = Guida_Nel_Sorgente();
    ASSERT_TRUE(Differenze(aiuto, Leggi_Guida(vera)).isEmpty());

    const auto senzaSezione = [&vera](const QString& titolo) {
        QString testo = vera;
        const qsizetype da = testo.indexOf(titolo);
        const qsizetype a = testo.indexOf(QStringLiteral("\n#"), da + 1);
        return testo.remove(da, a - da + 1);
    };
    const auto nellaSezione = [&vera](const QString& titolo, const std::function<void(QString&)>& cambia) {
        const qsizetype da = vera.indexOf(titolo);
        const qsizetype a = vera.indexOf(QStringLiteral("\n#"), da + 1);
        QString sezione = vera.mid(da, a - da);
        cambia(sezione);
        return vera.left(da) + sezione + vera.mid(a);
    };
    const auto senzaHome = [&vera] {
        const qsizetype primo = vera.indexOf(QStringLiteral("### `"));
        return vera.left(primo).replace(QStringLiteral("--home"), QStringLiteral("home")) + vera.mid(primo);
    };
    struct Caso {
        const char* cosa;
        QString guida;
        const char* attesa;
    };
    const std::vector<Caso> casi = {
        {"a command left out", senzaSezione(QStringLiteral("### `send`")), "`send`, the guide has no section"},
        {"an option left out",
         nellaSezione(QStringLiteral("### `catalogue`"),
                      [](QString& s) { s.replace(QStringLiteral("--subgroup"), QStringLiteral("subgroup")); }),
         "`catalogue` takes --subgroup"},
        {"an option named by a longer one only",
         nellaSezione(QStringLiteral("### `order add`"),
                      [](QString& s) { s.replace(QStringLiteral("--note"), QStringLiteral("--notes")); }),
         "`order add` takes --note"},
        {"a command the program lacks",
         vera + QStringLiteral("\n### `frobnicate`\n\n    velmora-cli frobnicate\n"),
         "documents `frobnicate`"},
        {"an option the command lacks",
         nellaSezione(QStringLiteral("### `listino`"), [](QString& s) { s += QStringLiteral("`--turbo`\n"); }),
         "`listino` names --turbo"},
        {"an option of every command left out", senzaHome(), "--home of every command"},
    };
    for (const Caso& caso : casi) {
        const QStringList differenze = Differenze(aiuto, Leggi_Guida(caso.guida));
        EXPECT_TRUE(differenze.join(QLatin1Char('\n')).contains(QLatin1String(caso.attesa)))
            << caso.cosa << ": " << differenze.join(QLatin1Char('\n')).toStdString();
    }
}

}  // namespace
