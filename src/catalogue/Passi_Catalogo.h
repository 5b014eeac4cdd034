#pragma once

#include <functional>

#include "catalogue/Listino.h"
#include "session/Gestione_Cliente.h"

namespace velmora {

// The sign-in's steps that the catalogue layer provides: the working tables and the customer's
// price list. The marking of earlier orders belongs to the layer that writes order files and
// arrives as a function; without one, nothing is marked.
class Passi_Catalogo final : public Passi_Accesso {
public:
    Passi_Catalogo(Sessione& sessione, Gestione_Cliente& gestione, Progresso* progresso,
                   std::function<void()> segnaPreferiti = {});

    // Prepara_Tabelle: the working tables dropped and created (the order tables only when they
    // hold no order in progress), the connection opened again (committing them), the tables
    // opened, and an order carried over restored (a restore that fails is told, and its saved
    // copy kept).
    void Prepara_Tabelle() override;
    // The price list, split over Lavoratori_Predefiniti() attachments unless told otherwise.
    void Crea_Listino() override;
    void Imposta_Lavoratori(int lavoratori) { m_lavoratori = lavoratori; }
    void Segna_Preferiti() override;
    // Empties the saved copy of the order that Prepara_Tabelle restored (or found restored).
    void Accesso_Completato() override;

private:
    Sessione& m_sessione;
    Gestione_Cliente& m_gestione;
    Progresso* m_progresso;
    std::function<void()> m_segnaPreferiti;
    bool m_svuotaRiporto = false;
    int m_lavoratori = Lavoratori_Predefiniti();
};

}  // namespace velmora
