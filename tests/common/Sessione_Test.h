#pragma once

#include <memory>
#include <utility>

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

#include <gtest/gtest.h>

#include "fixtures/Fornitore.h"
#include "platform/system/Boxes.h"
#include "platform/db/Database.h"
#include "platform/files/InstallFolder.h"
#include "platform/system/Shell.h"
#include "session/Sessione.h"

namespace velmora::test {

// What the tests of a run's services start from: a temporary folder with an installation folder
// VELMORA in it (m_root), boxes and a shell that answer as scripted and record what they were
// asked, a clock that always says the same time, and the session over that folder. The folder
// holds nothing until the test makes it (Installa, Crea_Database, or files of its own).
class Sessione_Test : public ::testing::Test {
protected:
    static QDateTime Ora_Predefinita() { return QDateTime(QDate(2026, 12, 10), QTime(9, 0)); }

    explicit Sessione_Test(QDateTime ora = Ora_Predefinita()) : m_clock(std::move(ora)) {}

    // A complete installation: the supplier's database with `dati` and the marker files.
    void Installa(const fixtures::Dati& dati) { fixtures::Installa(m_root, dati); }
    // The supplier's database with `dati` alone.
    void Crea_Database(const fixtures::Dati& dati) { fixtures::Crea(m_root, dati); }

    // A new session over the installation folder (the previous one is closed first), as a start
    // of the program makes it; the database is not opened yet.
    Sessione& Apri_Sessione() {
        m_sessione.reset();
        m_sessione = std::make_unique<Sessione>(InstallFolder(m_root), m_boxes, m_shell, m_clock);
        return *m_sessione;
    }
    // The same, connected to the database.
    Sessione& Connetti_Sessione() {
        Apri_Sessione().Connetti();
        return *m_sessione;
    }

    // The first column of the first row of a query on the session's database (null for none).
    QVariant Scalar(const QString& sql) {
        db::Statement query(m_sessione->Connessione(), sql);
        return query.first() ? query.value(0) : QVariant();
    }

    QTemporaryDir m_dir;
    QString m_root = m_dir.filePath(QStringLiteral("VELMORA"));
    ScriptedBoxes m_boxes;
    ScriptedShell m_shell;
    FixedClock m_clock;
    std::unique_ptr<Sessione> m_sessione;
};

}  // namespace velmora::test
