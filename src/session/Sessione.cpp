/*
 * Manages the run's single database connection to the database file in the installation folder,
 * preferring the folder's own client library when one exists. Chiudi_Programma closes it, records
 * that the run has ended and signals the windows. The build version is turned into a four-number
 * string, and any error is turned into display text.
 */
#include "session/Sessione.h"

#include <QFileInfo>
#include <QStringList>

namespace velmora {

Sessione::Sessione(InstallFolder cartella, velmora::Boxes& boxes, velmora::Shell& shell, velmora::Clock& clock, QObject* parent)
    : QObject(parent), m_cartella(std::move(cartella)), m_boxes(boxes), m_shell(shell), m_clock(clock) {}

QString Sessione::Libreria_Client() const {
    const QString own = m_cartella.path(QString::fromLatin1(InstallFolder::kClientLibrary));
    // Empty when the folder has no copy of its own.
    return QFileInfo::exists(own) ? own : QString();
}

void Sessione::Connetti() {
    // Closed first so that a reconnect replaces a connection that is already open.
    m_connessione.close(true);
    db::ConnectOptions options;
    options.clientLibrary = Libreria_Client();
    m_connessione.open(m_cartella.path(QString::fromLatin1(InstallFolder::kDatabase)), options);
}

void Sessione::Chiudi_Programma() {
    try {
        m_connessione.close(true);
    } catch (const db::DatabaseError& e) {
        m_boxes.error(e.text());
    }
    // Set even when the close failed, so Terminata stops every later step anyway.
    m_terminata = true;
    emit Chiusura_Richiesta();
}

QString Sessione::Versione_Programma() {
    // The build's version: four numbers, each written without leading zeros.
    QStringList parts = QString::fromLatin1(VELMORA_VERSION).split(QLatin1Char('.'));
    while (parts.size() < 4) {
        parts << QStringLiteral("0");
    }
    QStringList out;
    for (int i = 0; i < 4; ++i) {
        out << QString::number(parts[i].toUInt() & 0xFFFF);
    }
    return out.join(QLatin1Char('.'));
}

QString Testo_Errore(const std::exception& error) {
    if (const auto* database = dynamic_cast<const db::DatabaseError*>(&error)) {
        return database->text();
    }
    return QString::fromLocal8Bit(error.what());
}

}  // namespace velmora
