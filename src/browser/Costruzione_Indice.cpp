#include "browser/Costruzione_Indice.h"

#include <new>

#include <QThread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace velmora {

// What the sorting thread hands back.
struct Costruzione_Indice::Esito {
    Indice_Catalogo::Raccolta raccolta;
    quint64 versione = 0;
    std::shared_ptr<const Indice_Catalogo> indice;
    bool memoria = false;
};

Costruzione_Indice::Costruzione_Indice(db::Connection& connessione, QObject* parent)
    : QObject(parent), m_connessione(connessione) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &Costruzione_Indice::Passo);
}

Costruzione_Indice::~Costruzione_Indice() {
    if (m_ordinamento) {
        m_ordinamento->wait();
        delete m_ordinamento;
    }
}

void Costruzione_Indice::Avvia() {
    if (m_ordinamento) {
        // The sort cannot be stopped: the next build starts when it ends.
        m_ancora = true;
        return;
    }
    m_lettura = std::make_unique<Lettura_Indice>(m_connessione);
    m_tempo.start();
    m_timer.start();
}

void Costruzione_Indice::Ferma() {
    m_timer.stop();
    m_ancora = false;
    if (m_lettura) {
        m_lettura->Ferma();
        m_lettura.reset();
    }
    if (m_ordinamento) {
        m_ordinamento->wait();
        delete m_ordinamento;
        m_ordinamento = nullptr;
        m_esito.reset();
        ++m_turno;
    }
}

void Costruzione_Indice::Passo() {
    if (!m_lettura) {
        return;
    }
    bool finita = false;
    try {
        finita = m_lettura->Passo(m_fetta);
    } catch (const std::bad_alloc&) {
        m_lettura.reset();  // no index: the statements go on answering
        return;
    } catch (const db::DatabaseError&) {
        // The table went away or the connection closed: whoever changed it asks again.
        m_lettura.reset();
        return;
    }
    if (m_lettura->Superata()) {
        m_lettura = std::make_unique<Lettura_Indice>(m_connessione);
        m_timer.start();
        return;
    }
    if (!finita) {
        m_timer.start();
        return;
    }
    m_esito = std::make_shared<Esito>();
    m_esito->raccolta = m_lettura->Prendi();
    m_esito->versione = m_lettura->Versione();
    m_lettura.reset();
    m_msLettura = m_tempo.restart();
    std::shared_ptr<Esito> esito = m_esito;
    m_ordinamento = QThread::create([esito] {
        try {
            esito->indice = Indice_Catalogo::Crea(std::move(esito->raccolta), esito->versione);
        } catch (const std::bad_alloc&) {
            esito->memoria = true;
        }
#ifdef __GLIBC__
        // The sort's working room goes back to the system, not only to the heap; here, for it
        // takes long enough on a big index to hold up the window's thread.
        malloc_trim(0);
#endif
    });
    const unsigned turno = ++m_turno;
    connect(
        m_ordinamento, &QThread::finished, this,
        [this, turno] {
            // A sort given up by ferma() may still report after the next one began.
            if (turno == m_turno) {
                Ordinato();
            }
        },
        Qt::QueuedConnection);
    m_ordinamento->start(QThread::LowPriority);
}

void Costruzione_Indice::Ordinato() {
    if (!m_ordinamento) {
        return;
    }
    m_ordinamento->wait();
    delete m_ordinamento;
    m_ordinamento = nullptr;
    const std::shared_ptr<Esito> esito = std::move(m_esito);
    if (m_ancora) {
        m_ancora = false;
        Avvia();
        return;
    }
    if (esito->memoria) {
        return;  // no index: the statements go on answering
    }
    if (!esito->indice->Attuale(m_connessione)) {
        Avvia();
        return;
    }
    m_msOrdinamento = m_tempo.elapsed();
    emit Pronto(esito->indice);
}

}  // namespace velmora
