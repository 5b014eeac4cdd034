#pragma once

#include <memory>
#include <vector>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "common/Sessione_Test.h"
#include "extras/Notizie.h"
#include "fixtures/Fornitore.h"
#include "platform/files/Dbase.h"
#include "session/Sessione.h"

namespace velmora::test {

// One record of NEWS.DBF as the supplier writes it: DATA as "YYYY-MM-DD" (empty for none),
// NOTA, IMMAGINE, PROGR, LINGUA (null for none).
struct Riga_News {
    QString data;
    QString nota;
    QString immagine;
    int progr = 0;
    QJsonValue lingua;
};

// Writes a news table and its memo file with python3-dbf (dBase III Plus layout), an
// implementation of its own, as the supplier's tools would.
inline void Scrivi_News(const QString& percorso, const std::vector<Riga_News>& righe) {
    QJsonArray campi;
    for (const dbase::Field& campo : Campi_News()) {
        campi.append(
            QJsonObject{{QStringLiteral("name"), campo.name},
                        {QStringLiteral("type"), QString(QLatin1Char(static_cast<char>(campo.type)))},
                        {QStringLiteral("length"), campo.length},
                        {QStringLiteral("decimals"), campo.decimals}});
    }
    QJsonArray record;
    for (const Riga_News& riga : righe) {
        record.append(
            QJsonArray{riga.data.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(riga.data),
                       riga.nota.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(riga.nota),
                       riga.immagine.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(riga.immagine),
                       riga.progr, riga.lingua});
    }
    const QJsonObject richiesta{{QStringLiteral("op"), QStringLiteral("write")},
                                {QStringLiteral("path"), percorso},
                                {QStringLiteral("fields"), campi},
                                {QStringLiteral("records"), record}};
    QProcess processo;
    processo.start(QStringLiteral("/usr/bin/python3"),
                   {QStringLiteral(VELMORA_SOURCE_DIR "/tests/fixtures/dbf_tool.py")});
    ASSERT_TRUE(processo.waitForStarted());
    processo.write(QJsonDocument(richiesta).toJson(QJsonDocument::Compact));
    processo.closeWriteChannel();
    ASSERT_TRUE(processo.waitForFinished(120000));
    ASSERT_EQ(processo.exitCode(), 0)
        << processo.readAllStandardOutput().toStdString() << processo.readAllStandardError().toStdString();
}

// A picture of one colour, saved in the format its extension names.
inline void Scrivi_Immagine(const QString& percorso, QSize misura, const QColor& colore) {
    QImage immagine(misura, QImage::Format_RGB32);
    immagine.fill(colore);
    ASSERT_TRUE(immagine.save(percorso)) << percorso.toStdString();
}

inline void Scrivi_File(const QString& percorso, const QByteArray& contenuto) {
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << percorso.toStdString();
    file.write(contenuto);
}

// The news of the tests, in file order: two languages mixed, multi-line notes, pictures named
// with blanks around them and in another case than the file, a missing and a broken picture,
// and a name that points outside the news folder.
//   French (1): F1 picture "  rosso.JPG  " (file ROSSO.jpg, 400 x 100), F2 no picture,
//               F3 "manca.jpg" (no file), F4 "rotta.jpg" (not a picture), F5 "blu.bmp" (100 x 200)
//   Italian (0): I1 "../fuori.jpg"
//   German (3): D1; no LINGUA: X1
inline std::vector<Riga_News> Righe_News() {
    return {
        // python3-dbf drops leading blanks: Prepara_News puts them into the file itself.
        {QStringLiteral("2026-03-01"), QStringLiteral("F1 Nouveau catalogue\r\nDeuxième ligne\r\nTroisième"),
         QStringLiteral("__rosso.JPG  "), 1, 1},
        {QStringLiteral("2026-02-01"), QStringLiteral("I1 Novità"), QStringLiteral("../fuori.jpg"), 2, 0},
        {QStringLiteral("2026-01-15"), QStringLiteral("F2 Sans image"), QString(), 3, 1},
        {QStringLiteral("2026-01-10"), QStringLiteral("D1 Neuigkeit"), QStringLiteral("rosso.JPG"), 4, 3},
        {QString(), QStringLiteral("F3 Image absente"), QStringLiteral("manca.jpg"), 5, 1},
        {QStringLiteral("2025-12-24"), QStringLiteral("X1 ohne Sprache"), QString(), 6, QJsonValue::Null},
        {QStringLiteral("2025-12-20"), QStringLiteral("F4 Image illisible"), QStringLiteral("rotta.jpg"), 7,
         1},
        {QStringLiteral("2025-12-01"), QStringLiteral("F5 & # ? % à"), QStringLiteral("blu.bmp"), 8, 1},
    };
}

// Writes the news folder of Righe_News() into an installation folder.
inline void Prepara_News(const QString& root) {
    const QString news = root + QStringLiteral("/NEWS");
    ASSERT_TRUE(QDir().mkpath(news));
    Scrivi_News(news + QStringLiteral("/NEWS.DBF"), Righe_News());
    QFile tabella(news + QStringLiteral("/NEWS.DBF"));
    ASSERT_TRUE(tabella.open(QIODevice::ReadWrite));
    QByteArray byte = tabella.readAll();
    ASSERT_EQ(byte.count("__rosso.JPG"), 1);
    byte.replace("__rosso.JPG", "  rosso.JPG");
    tabella.seek(0);
    tabella.write(byte);
    tabella.close();
    Scrivi_Immagine(news + QStringLiteral("/ROSSO.jpg"), QSize(400, 100), Qt::red);
    Scrivi_Immagine(news + QStringLiteral("/blu.bmp"), QSize(100, 200), Qt::blue);
    Scrivi_File(news + QStringLiteral("/rotta.jpg"), QByteArray("this is no picture at all"));
    Scrivi_Immagine(root + QStringLiteral("/fuori.jpg"), QSize(50, 50), Qt::green);
}

// The data of the contact tests: ROSSI (1001) with a sales contact whose address has blanks
// around it, DUPONT (1002) whose contact has a blank address, SMITH (1003) whose employee code
// has no row, MUELLER (1004) without an employee code.
inline fixtures::Dati Dati_Contatti() {
    fixtures::Dati dati = fixtures::Minimo();
    dati.clienti.front().dipendente = 1;
    const auto cliente = [&dati](int codice, const char* password, int lingua, QVariant dipendente) {
        fixtures::Cliente c = dati.clienti.front();
        c.codice = codice;
        c.password = QString::fromLatin1(password);
        c.lingua = lingua;
        c.dipendente = std::move(dipendente);
        dati.clienti.push_back(c);
    };
    cliente(1002, "DUPONT", 1, 2);
    cliente(1003, "SMITH", 2, 99);
    cliente(1004, "MUELLER", 3, QVariant());
    dati.dipendenti = {
        {1, QStringLiteral("Giulia Bianchi"), QStringLiteral("  giulia.bianchi@velmora.example "),
         QStringLiteral("+39 035 555 0101")},
        {2, QStringLiteral("Marc Lefèvre"), QStringLiteral("   "), QStringLiteral("+39 035 555 0102")},
    };
    return dati;
}

// An installation folder with the database of Dati_Contatti() and a session on it, a customer
// loaded and the texts of a language open, without the price list (which these features do
// not read).
class Sessione_Extras : public Sessione_Test {
protected:
    void SetUp() override {
        Installa(Dati_Contatti());
        Connetti_Sessione();
        Carica(1001, 0);
    }

    // The customer and the texts of a language, as a start after the sign-in has them.
    void Carica(int codice, int lingua) {
        QVariantHash record;
        record.insert(QStringLiteral("CLI_CODICE"), codice);
        m_sessione->Cliente().Carica(codice, record);
        m_sessione->Cliente().Imposta_Lingua(lingua);
        m_sessione->Testi().Apri(m_sessione->Connessione(), lingua);
    }

    void Fornitore(const QByteArray& ini) { Scrivi_File(m_root + QStringLiteral("/FORNITORE.INI"), ini); }

    QString Testo(int lingua, const char* codice) const {
        return fixtures::Testi_Lingua(lingua).value(QString::fromLatin1(codice));
    }
};

}  // namespace velmora::test
