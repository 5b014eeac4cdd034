#pragma once

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/Passi_Catalogo.h"
#include "common/Ordine_Generato.h"
#include "fixtures/Fornitore.h"
#include "output/invio_fixture.h"
#include "platform/files/Dbase.h"
#include "updates/Offerte.h"

namespace velmora::test {

// A signed-in installation (English texts), a real FTP server with the supplier's folder tree, and
// the makings of what the supplier offers: password-protected archives made by the zip command,
// new databases made by the fixture builder, pictures with server times.
class Aggiornamento_Test : public Invio_Test {
protected:
    // Signs in and starts the server. A process started while the database is open inherits its
    // file and the engine's locks, and holds them as long as it lives; so the server starts while
    // the database is closed, or no other process could open it afterwards.
    void Prepara() {
        Accedi();
        m_sessione->Connessione().close(true);
        Avvia_Server();
        m_sessione->Connetti();
    }

    // A zip archive of the given entries (names may hold folders), protected by `password` unless
    // it is empty.
    static void Crea_Zip(const QString& archivio, const QMap<QString, QByteArray>& voci,
                        const QString& password = QString::fromLatin1(kPasswordArchivi)) {
        QTemporaryDir appoggio;
        for (auto it = voci.begin(); it != voci.end(); ++it) {
            const QString percorso = appoggio.filePath(it.key());
            QDir().mkpath(QFileInfo(percorso).absolutePath());
            QFile file(percorso);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(it.value());
        }
        QFile::remove(archivio);
        QStringList argomenti{QStringLiteral("-q"), QStringLiteral("-r")};
        if (!password.isEmpty()) {
            argomenti << QStringLiteral("-P") << password;
        }
        QProcess zip;
        zip.setWorkingDirectory(appoggio.path());
        zip.start(QStringLiteral("zip"), argomenti << archivio << QStringLiteral("."));
        ASSERT_TRUE(zip.waitForFinished(120000));
        ASSERT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    }

    static void Scrivi(const QString& percorso, const QByteArray& dati) {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
        file.write(dati);
    }

    static QByteArray Leggi_File(const QString& percorso) {
        QFile file(percorso);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The supplier's next database: the order's articles at another price and one new article,
    // so that it is told apart from the old one (and it has no price list: nobody signed in).
    static QByteArray Nuovo_Database() {
        fixtures::Dati d = Dati_Ordine();
        for (fixtures::PrezzoListino& prezzo : d.prezzi) {
            prezzo.prezzo = 99.0;
        }
        fixtures::Articolo nuovo;
        nuovo.codice = QStringLiteral("NUOVO-1");
        nuovo.gr = QStringLiteral("G1");
        nuovo.sg = QStringLiteral("S1");
        d.articoli.push_back(nuovo);
        d.prezzi.push_back({nuovo.codice, 0, 1, 5.0, QVariant()});
        QTemporaryDir cartella;
        fixtures::Crea(cartella.path(), d);
        return Leggi_File(cartella.filePath(QStringLiteral("DATI.IDB")));
    }

    // dbvelmora.zip on the server holding `database` (a new one when empty).
    void Offri_Database(QByteArray database = QByteArray(),
                       const QString& password = QString::fromLatin1(kPasswordArchivi)) {
        if (database.isEmpty()) {
            database = Nuovo_Database();
        }
        Crea_Zip(m_server->Path(QStringLiteral("Velmora/dbvelmora.zip")),
                {{QStringLiteral("export/DATI.IDB"), database}}, password);
    }

    // An order of `linee` lines with everything the carry-over must keep (Riempi_Ordine).
    void Ordine_Lungo300(int linee = 300) {
        Riempi_Ordine(m_sessione->Connessione(), linee,
                      {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3")});
    }

    // Every order line and header, every column, as text.
    static QStringList Righe_Dell_Ordine(db::Connection& db) {
        QStringList out = velmora::test::Righe_Ordine(db);
        for (const QString& testata : Testate_Ordine(db)) {
            out << QStringLiteral("T|") + testata;
        }
        return out;
    }

    // Records waiting in the saved copy of the order lines (-1 when there is no such table).
    qint64 Righe_Salvate() const {
        const QString percorso = m_root + QStringLiteral("/App_Ordini.DBF");
        return QFileInfo::exists(percorso) ? dbase::TableReader(percorso).storedRecordCount() : -1;
    }

    // Entries of the installation folder whose names start with "." (temporary folders and files).
    QStringList Nascosti() const {
        return QDir(m_root)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)
            .filter(QRegularExpression(QStringLiteral("^\\.")));
    }

    // The next start: a new session signs in with the password, as the password dialog does.
    void Prossimo_Accesso() {
        Apri_Sessione();
        m_sessione->Connetti();
        Passi_Catalogo passi(*m_sessione, *m_gestione, nullptr);
        m_gestione->Accesso_Cliente(QStringLiteral("ROSSI"), 2, passi);
        ASSERT_FALSE(m_sessione->Terminata()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
    }

    static QString Sha256(const QByteArray& dati) {
        return QString::fromLatin1(QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex());
    }
};

}  // namespace velmora::test
