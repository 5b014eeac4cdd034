#pragma once

#include <optional>
#include <utility>

#include <QByteArray>

#include "orders/Modulo_Ordine.h"
#include "orders/Ordine.h"
#include "orders/Rapido.h"

namespace velmora::fuzz {

// Reads a text the way the quick order reads a file, a paste or an earlier order-intake file
// ("order again"): decoded, split into lines, each line cleaned and split into its fields and
// its quantity read. Only the article lookups, which need the database, are left out.
inline void Leggi_Come_Rapido(const QByteArray& byte) {
    const Testo_Rapido testo = Decodifica_Testo_Rapido(byte, QStringLiteral("fuzz"));
    if (!testo.errore.isEmpty()) {
        return;
    }
    const QList<QStringView> linee = Dividi_Linee(testo.testo);
    if (linee.size() > kMassimoLinee) {
        return;  // refused as a whole before any line is read
    }
    // The titles of an exported order form, as the text table of the fixtures gives them.
    static const Titoli_Modulo kTitoli{{QStringLiteral("codice"), QStringLiteral("code")},
                                       {QStringLiteral("quantit\u00e0"), QStringLiteral("quantity")},
                                       {QStringLiteral("quantity")}};
    std::optional<Modulo_Ordine> modulo;
    bool primo = true;
    int numero = 0;
    for (const QStringView linea : linee) {
        ++numero;
        const QString pulita = Pulisci_Linea(linea);
        if (Linea_Vuota(pulita)) {
            continue;
        }
        if (std::exchange(primo, false) && (modulo = Riconosci_Modulo(pulita, kTitoli))) {
            continue;
        }
        if (modulo) {
            (void)Leggi_Quantita(Leggi_Riga_Modulo(*modulo, pulita).quantita);
            continue;
        }
        const Linea_Rapida letta = Leggi_Linea_Rapida(pulita, numero);
        (void)Leggi_Quantita(letta.quantita);
    }
}

}  // namespace velmora::fuzz
