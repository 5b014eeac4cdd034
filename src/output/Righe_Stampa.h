#pragma once

#include <vector>

#include <QString>

#include "orders/Ordine.h"
#include "platform/db/Database.h"
#include "session/Sessione.h"

namespace velmora {

// One order line as the printout shows it.
struct Riga_Stampa {
    int cliente = 0;  // lines of one customer form a group, closed by the notes box
    QString codice;   // CODICE as stored
    QString descrizione;
    QString quantita;  // QTA with ",0.00"; empty when the line has no quantity
    QString nota;      // NOTE_RIGA as stored
};

// The order lines of a printout handed out one at a time, so that an order of any length is
// drawn without holding all its lines.
class Righe_Stampa {
public:
    virtual ~Righe_Stampa() = default;
    // The next line; false after the last.
    virtual bool Prossima(Riga_Stampa& riga) = 0;
};

// The lines of a list held in memory, handed out in its order. The list must outlive it.
class Righe_Vettore final : public Righe_Stampa {
public:
    explicit Righe_Vettore(const std::vector<Riga_Stampa>& righe) : m_righe(righe) {}
    bool Prossima(Riga_Stampa& riga) override;

private:
    const std::vector<Riga_Stampa>& m_righe;
    size_t m_prossima = 0;
};

// Every line of ORDINI in the order of its index (customer, then line number), whatever the
// customer, read through one cursor as the printout asks for them. The line last handed out is
// also there as stored, for the order-intake file. Database errors are thrown.
class Cursore_Righe final : public Righe_Stampa {
public:
    // `mascheraQuantita`: the display format of the printed quantity (",0.00").
    Cursore_Righe(Sessione& sessione, const QString& mascheraQuantita);
    bool Prossima(Riga_Stampa& riga) override;
    // The line last handed out: customer, number, code, description, quantity, price, note.
    const Riga_Ordine& Corrente() const { return m_corrente; }

private:
    db::Statement m_query;
    QString m_maschera;
    bool m_aperto = false;
    Riga_Ordine m_corrente;
};

// A field's value as text: empty when it is NULL.
QString Testo_Campo(const QVariant& valore);

}  // namespace velmora
