#include "catalogue/Passi_Catalogo.h"

#include "catalogue/Riporto_Ordini.h"
#include "catalogue/Tabelle_Lavoro.h"
#include "platform/files/Dbase.h"

#include <QCoreApplication>

namespace velmora {

Passi_Catalogo::Passi_Catalogo(Sessione& sessione, Gestione_Cliente& gestione, Progresso* progresso,
                               std::function<void()> segnaPreferiti)
    : m_sessione(sessione),
      m_gestione(gestione),
      m_progresso(progresso),
      m_segnaPreferiti(std::move(segnaPreferiti)) {}

void Passi_Catalogo::Prepara_Tabelle() {
    db::Connection& db = m_sessione.Connessione();
    Boxes& boxes = m_sessione.Boxes();
    if (!Crea_Tabella_Listino(db, boxes) || !Crea_Tabelle_Ordini(db, boxes)) {
        m_sessione.Chiudi_Programma();
        return;
    }
    // Reconnecting commits: the new tables are durable before any row is written into them.
    m_sessione.Connetti();
    m_gestione.Apri_Tabelle();
    if (m_sessione.Terminata()) {
        return;
    }
    // An order saved before the database was replaced comes back now.
    const Esito_Ripristino ripristino = Ripristina_Ordini(m_sessione.Connessione(), m_sessione.Cartella());
    m_svuotaRiporto = ripristino.daSvuotare;
    if (!ripristino.errore.isEmpty()) {
        m_sessione.Boxes().error(QCoreApplication::translate(
                                     "Passi_Catalogo",
                                     "The order saved before the database update could not be restored (%1). "
                                     "It stays saved in %2 in the installation folder.")
                                     .arg(ripristino.errore, QString::fromLatin1(kFileRighe)));
    }
}

void Passi_Catalogo::Crea_Listino() {
    // The build reads the customer's row afresh.
    m_gestione.Carica_Cliente(m_sessione.Cliente().Codice_Cliente());
    if (m_sessione.Terminata()) {
        return;
    }
    Costruzione_Listino costruzione(m_sessione.Connessione(), m_sessione.Cliente());
    costruzione.Imposta_Lavoratori(m_lavoratori);
    const Esito_Listino esito = costruzione.Crea_Listino(m_progresso);
    if (!esito.databaseValido) {
        m_gestione.Database_Non_Valido();
    }
}

void Passi_Catalogo::Accesso_Completato() {
    if (!m_svuotaRiporto) {
        return;
    }
    m_svuotaRiporto = false;
    try {
        Svuota_Ordini_Salvati(m_sessione.Cartella());
    } catch (const dbase::DbaseError& e) {
        // The order is in the database; a copy left behind is recognised as restored next time.
        m_sessione.Boxes().error(e.text());
    }
}

void Passi_Catalogo::Segna_Preferiti() {
    if (m_segnaPreferiti) {
        m_segnaPreferiti();
    }
}

}  // namespace velmora
