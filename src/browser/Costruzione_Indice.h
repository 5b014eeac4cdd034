#pragma once

#include <memory>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include "browser/Indice_Catalogo.h"

class QThread;

namespace velmora {

// Builds the catalogue index in the background: LISTINO is read on the window's thread in
// slices of a few milliseconds (the connection belongs to that thread), then the rows are
// sorted into the eight orders on a thread of their own. A build that finds the table changed
// while it ran starts again; one that runs out of memory gives up, and the catalogue goes on
// with its statements.
class Costruzione_Indice final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Costruzione_Indice)

public:
    // Milliseconds of reading per slice.
    static constexpr int kFetta = 8;
    void Set_Fetta(int millisecondi) { m_fetta = millisecondi; }

    explicit Costruzione_Indice(db::Connection& connessione, QObject* parent = nullptr);
    ~Costruzione_Indice() override;

    // Starts a build from the beginning (one under way is given up).
    void Avvia();
    // Stops any build and lets go of the table.
    void Ferma();
    bool In_Corso() const { return m_lettura != nullptr || m_ordinamento != nullptr; }
    // Milliseconds the last finished build spent reading and then sorting.
    qint64 Ms_Lettura() const { return m_msLettura; }
    qint64 Ms_Ordinamento() const { return m_msOrdinamento; }

signals:
    void Pronto(std::shared_ptr<const Indice_Catalogo> indice);

private:
    struct Esito;

    void Passo();
    void Ordinato();

    db::Connection& m_connessione;
    std::unique_ptr<Lettura_Indice> m_lettura;
    QTimer m_timer;
    QThread* m_ordinamento = nullptr;
    std::shared_ptr<Esito> m_esito;
    int m_fetta = kFetta;
    QElapsedTimer m_tempo;
    qint64 m_msLettura = 0;
    qint64 m_msOrdinamento = 0;
    bool m_ancora = false;  // avvia() was called while the sort ran
    unsigned m_turno = 0;   // counts the sorts started
};

}  // namespace velmora
