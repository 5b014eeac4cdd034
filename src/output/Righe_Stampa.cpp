/*
 * Feeds printout lines one at a time. Righe_Vettore walks a borrowed vector by index.
 * Cursore_Righe reads ORDINI row by row, keeps each row's raw values in m_corrente and hands out a
 * printable copy.
 */
#include "output/Righe_Stampa.h"

#include "session/Formati.h"

namespace velmora {

QString Testo_Campo(const QVariant& valore) {
    return valore.isNull() ? QString() : valore.toString();
}

bool Righe_Vettore::Prossima(Riga_Stampa& riga) {
    if (m_prossima >= m_righe.size()) {
        return false;
    }
    riga = m_righe[m_prossima++];
    return true;
}

Cursore_Righe::Cursore_Righe(Sessione& sessione, const QString& mascheraQuantita)
    : m_query(sessione.Connessione(),
              QStringLiteral("SELECT CLIENTE, PROGR, CODICE, DESCRIZIONE, QTA, PREZZO, NOTE_RIGA FROM ORDINI "
                             "ORDER BY CLIENTE, PROGR")),
      m_maschera(mascheraQuantita) {}

bool Cursore_Righe::Prossima(Riga_Stampa& riga) {
    // The query opens on the first call, not in the constructor, so building a cursor runs nothing
    // against the database.
    if (!m_aperto) {
        m_query.open();
        m_aperto = true;
    }
    if (!m_query.next()) {
        m_query.closeCursor();
        return false;
    }
    m_corrente.cliente = m_query.value(0).toInt();
    m_corrente.progr = m_query.value(1).toInt();
    m_corrente.codice = m_query.value(2).toString();
    m_corrente.descrizione = m_query.value(3);
    m_corrente.qta = m_query.value(4);
    m_corrente.prezzo = m_query.value(5);
    m_corrente.noteRiga = m_query.value(6);
    riga.cliente = m_corrente.cliente;
    riga.codice = m_corrente.codice;
    riga.descrizione = Testo_Campo(m_corrente.descrizione);
    // A NULL quantity prints as empty rather than as a formatted zero.
    riga.quantita = m_corrente.qta.isNull() ? QString() : Format_Number(m_corrente.qta.toDouble(), m_maschera);
    riga.nota = Testo_Campo(m_corrente.noteRiga);
    return true;
}

}  // namespace velmora
