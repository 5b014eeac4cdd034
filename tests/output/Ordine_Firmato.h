#pragma once

#include <memory>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "catalogue/Passi_Catalogo.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "orders/Ordine.h"
#include "output/Preferiti.h"
#include "session/Gestione_Cliente.h"
#include "session/Sessione.h"

namespace velmora::test {

// The data set: fixtures::minimo() with articles A1..A3 and a fuller customer block.
inline fixtures::Dati Dati_Ordine() {
    fixtures::Dati d = fixtures::Minimo();
    fixtures::Cliente& rossi = d.clienti.front();
    rossi.ragsoc2 = QStringLiteral("Divisione Utensili");
    rossi.indirizzo2 = QStringLiteral("Scala B");
    rossi.cap = QStringLiteral("123");
    rossi.citta = QStringLiteral("Roma");
    rossi.provincia = QStringLiteral("RM");
    for (const char* codice : {"A1", "A2", "A3"}) {
        fixtures::Articolo articolo;
        articolo.codice = QString::fromLatin1(codice);
        articolo.gr = QStringLiteral("G1");
        articolo.sg = QStringLiteral("S1");
        d.articoli.push_back(articolo);
        d.prezzi.push_back({articolo.codice, 0, 1, 10.0, QVariant()});
    }
    return d;
}

// An installation folder with an orders folder and a customer signed in with a password, the
// texts of the customer's language open, as the order page finds them.
class Ordine_Firmato : public Sessione_Test {
protected:
    Ordine_Firmato() : Sessione_Test(QDateTime(QDate(2026, 12, 10), QTime(9, 30, 5))) {}

    static fixtures::Dati Dati() { return Dati_Ordine(); }

    // Builds the folder and signs in.
    void Accedi(const fixtures::Dati& d = Dati(), int lingua = 2) {
        Installa(d);
        ASSERT_TRUE(QDir(m_root).mkpath(QStringLiteral("ORDERS")));
        Apri_Sessione();
        m_sessione->Connetti();
        Passi_Catalogo passi(*m_sessione, *m_gestione, nullptr,
                             [this] { Segna_Preferiti(*m_sessione, QString()); });
        m_gestione->Accesso_Cliente(QStringLiteral("ROSSI"), lingua, passi);
        ASSERT_FALSE(m_sessione->Terminata()) << m_boxes.shown().join(QLatin1Char('|')).toStdString();
        m_sessione->Testi().Apri(m_sessione->Connessione(), m_sessione->Cliente().Lingua_Corrente());
        m_ordine = std::make_unique<Ordine>(*m_sessione);
    }

    void Apri_Sessione() {
        m_ordine.reset();
        m_gestione.reset();
        Sessione_Test::Apri_Sessione();
        m_gestione = std::make_unique<Gestione_Cliente>(*m_sessione);
    }

    // Stores an order line as the order page does.
    void Riga(int progr, const QString& codice, const QVariant& qta, const QVariant& prezzo,
              const QVariant& nota = QVariant(), const QString& descrizione = QString()) {
        Riga_Ordine r;
        r.cliente = m_sessione->Cliente().Codice_Cliente();
        r.progr = progr;
        r.codice = codice;
        r.descrizione = descrizione.isEmpty() ? QStringLiteral("Articolo ") + codice : descrizione;
        r.qta = qta;
        r.prezzo = prezzo;
        r.noteRiga = nota;
        m_ordine->Memorizza_Riga(r);
    }

    QString Ordini() const { return m_root + QStringLiteral("/ORDERS"); }

    std::unique_ptr<Gestione_Cliente> m_gestione;
    std::unique_ptr<Ordine> m_ordine;
};

// Runs a tool and returns its standard output (poppler's pdftotext, pdfinfo, pdffonts).
inline QString Strumento(const QString& programma, const QStringList& argomenti) {
    QProcess process;
    process.start(programma, argomenti);
    EXPECT_TRUE(process.waitForFinished(60000)) << programma.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << programma.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The text of a PDF, laid out as on the page; one page or all of them.
inline QString Testo_Pdf(const QString& pdf, int pagina = 0) {
    QStringList args{QStringLiteral("-layout")};
    if (pagina > 0) {
        args << QStringLiteral("-f") << QString::number(pagina) << QStringLiteral("-l")
             << QString::number(pagina);
    }
    return Strumento(QStringLiteral("pdftotext"), args << pdf << QStringLiteral("-"));
}

// One field of pdfinfo's report ("Pages", "Author", ...).
inline QString Info_Pdf(const QString& pdf, const QString& campo) {
    for (const QString& linea : Strumento(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'))) {
        if (linea.startsWith(campo + QLatin1Char(':'))) {
            return linea.mid(campo.size() + 1).trimmed();
        }
    }
    return QString();
}

}  // namespace velmora::test
