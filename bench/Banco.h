#pragma once

// What the benchmarks share: their options, quantiles, and a session on an installation folder
// whose customer has signed in, taken up as the window does at start-up.

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QByteArray>
#include <QStringList>

#include "platform/system/Boxes.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"

namespace velmora::banco {

// Widgets are drawn offscreen unless a display is asked for; call before the QApplication.
inline void Fuori_Schermo() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// The value after `nome` on the command line; `altrimenti` when it is not there.
inline QString Opzione(const QStringList& args, const char* nome, const QString& altrimenti = QString()) {
    const qsizetype at = args.indexOf(QString::fromLatin1(nome));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : altrimenti;
}

inline int Opzione_Intera(const QStringList& args, const char* nome, int altrimenti) {
    const QString valore = Opzione(args, nome);
    return valore.isEmpty() ? altrimenti : valore.toInt();
}

// The value below which the fraction `q` of the values lies (0.5: the median).
inline double Quantile(std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

// A run's services on an installation folder, with the signed-in customer taken up.
class Sessione_Banco {
public:
    explicit Sessione_Banco(const QString& cartella)
        : sessione(InstallFolder(cartella), boxes, shell, clock), cliente(sessione) {}

    // Connects and takes up the customer and the texts of the language; false, with the reason
    // on standard error, when no customer has signed in on that database.
    bool Apri() {
        sessione.Connetti();
        if (!cliente.Listino_Presente()) {
            std::fputs("no signed-in customer in that folder\n", stderr);
            return false;
        }
        cliente.Riprendi_Cliente();
        sessione.Testi().Apri(sessione.Connessione(), sessione.Cliente().Lingua_Corrente());
        return true;
    }

    ScriptedBoxes boxes;
    ScriptedShell shell;
    SystemClock clock;
    Sessione sessione;
    Gestione_Cliente cliente;
};

}  // namespace velmora::banco
