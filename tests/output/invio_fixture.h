#pragma once

#include <algorithm>
#include <memory>

#include <QDir>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "Ordine_Firmato.h"
#include "fixtures/Server_Ftp.h"

namespace velmora::test {

// The supplier server's folders: uploads, then downloads.
inline const QStringList& Cartelle_Server() {
    static const QStringList cartelle = {
        QStringLiteral("Velmora/Ordini"), QStringLiteral("Velmora/BackOrders"),
        QStringLiteral("Velmora/AggUltimati"), QStringLiteral("Velmora/Images/Items"),
        QStringLiteral("Velmora/UpdateExe")};
    return cartelle;
}

// A signed-in installation (English texts) and a real FTP server on 127.0.0.1 with the supplier's
// folder tree, FORNITORE.INI pointing at it, and a user profile.
class Invio_Test : public Ordine_Firmato {
protected:
    static constexpr const char* kProfilo =
        "[Utente]\r\nNome=Mario Rossi\r\nSocieta=Rossi S.r.l.\r\nLingua=2\r\n";

    // Starts the server; `senza` names folders of the tree the server lacks; `extra` lines go
    // into [Fornitore] of FORNITORE.INI ("Timeout=2", "Password=wrong").
    void Avvia_Server(fixtures::Server_Ftp::Opzioni_Server options = {}, const QStringList& senza = {},
                     const QStringList& extra = {}) {
        m_server = std::make_unique<fixtures::Server_Ftp>(options);
        ASSERT_TRUE(m_server->Is_Ready()) << m_server->Error_String().toStdString();
        for (const QString& cartella : Cartelle_Server()) {
            if (!senza.contains(cartella)) {
                ASSERT_TRUE(m_server->Make_Folder(cartella));
            }
        }
        ASSERT_TRUE(m_server->Write_Supplier_Config(m_root));
        // An extra line replaces the key the fixture wrote, or is added.
        QFile ini(m_root + QStringLiteral("/FORNITORE.INI"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        QStringList righe = QString::fromUtf8(ini.readAll()).split(QStringLiteral("\n"));
        ini.close();
        for (const QString& riga : extra) {
            const QString chiave = riga.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
            const auto trovata = std::find_if(righe.begin(), righe.end(),
                                              [&chiave](const QString& r) { return r.startsWith(chiave); });
            if (trovata != righe.end()) {
                *trovata = riga;
            } else {
                righe << riga;
            }
        }
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ini.write(righe.join(QStringLiteral("\n")).toUtf8() + "\n");
        ini.close();
        Scrivi_Profilo(kProfilo);
    }

    void Scrivi_Profilo(const QByteArray& testo) {
        QFile file(m_root + QStringLiteral("/VELMORA.INI"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(testo);
    }

    static QByteArray Leggi(const QString& percorso) {
        QFile file(percorso);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // The order files in ORDERS, sorted.
    QStringList File_Ordini() const { return QDir(Ordini()).entryList(QDir::Files, QDir::Name); }
    // The files of a server folder, sorted.
    QStringList Sul_Server(const QString& cartella = QStringLiteral("Velmora/Ordini")) const {
        return QDir(m_server->Path(cartella)).entryList(QDir::Files, QDir::Name);
    }

    int Righe_Ordine() { return Scalar(QStringLiteral("SELECT COUNT(*) FROM ORDINI")).toInt(); }
    QStringList Preferiti() {
        QStringList codici;
        db::Statement query(
            m_sessione->Connessione(),
            QStringLiteral("SELECT CODICE FROM LISTINO WHERE PREFERITI = 'T' ORDER BY CODICE"));
        for (bool riga = query.first(); riga; riga = query.next()) {
            codici << query.value(0).toString();
        }
        return codici;
    }

    // An order of two lines, A1 and A2.
    void Ordine_Corto() {
        Riga(1, QStringLiteral("A1"), 3.0, 12.5, QStringLiteral("a mano"));
        Riga(2, QStringLiteral("A2"), 1.0, 2.0);
    }
    // An order whose PDF takes a while on a throttled line.
    void Ordine_Lungo(int righe = 300) {
        for (int i = 1; i <= righe; ++i) {
            Riga(i, QStringLiteral("A3"), 1.0, 1.0,
                 QStringLiteral("Nota della riga %1\nseconda riga della nota\nterza riga").arg(i));
        }
    }

    // The base name the fixed clock gives customer 1001.
    static QString Nome_Base() { return QStringLiteral("01001_20261210_093005"); }

    std::unique_ptr<fixtures::Server_Ftp> m_server;
};

}  // namespace velmora::test
