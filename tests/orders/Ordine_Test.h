/*
 * Sets up order tests on a minimal database with customer 1001 signed in and its order tables
 * open. SetUp installs the data, connects, creates the price list and order tables and commits
 * them, then loads the customer and opens its tables. It then fixes the rounding settings and
 * writes three articles. The Ordine under test is built last, after those rows are committed.
 * Listino writes one price list row, Precisione replaces the customer's rounding and surcharge
 * settings, and Aggiungi turns an article code into a new order line and returns that line's
 * number.
 */
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "catalogue/Tabelle_Lavoro.h"
#include "common/Sessione_Test.h"
#include "fixtures/Fornitore.h"
#include "orders/Ordine.h"
#include "session/Gestione_Cliente.h"

namespace velmora::test {

// An article of the price list with its net price and pack data.
struct Articolo_Listino {
    const char* codice;
    const char* descrizione;
    double netto;
    // The pack fields are QVariant so that a row can leave them empty, as VT-3 does with
    // QVariant().
    QVariant qtaConf;
    QVariant peso;
    QVariant metri1;
    QVariant metri2;
    QVariant metri3;
};

// A signed-in customer (1001) on a database whose price list is written directly, with the order
// tables empty and the customer's header row in place.
class Ordine_Test : public Sessione_Test {
protected:
    void SetUp() override {
        Installa(fixtures::Minimo());
        Connetti_Sessione();
        db::Connection& db = m_sessione->Connessione();
        // A failed ASSERT returns from SetUp at once, leaving m_gestione and m_ordine null.
        ASSERT_TRUE(Crea_Tabella_Listino(db, m_boxes));
        ASSERT_TRUE(Crea_Tabelle_Ordini(db, m_boxes));
        db.commit();
        m_sessione->Testi().Imposta(0, fixtures::Testi_Lingua(0));
        m_gestione = std::make_unique<Gestione_Cliente>(*m_sessione);
        m_gestione->Carica_Cliente(1001);
        // The session can end while the customer is loading, so this is checked before the tables
        // are opened.
        ASSERT_FALSE(m_sessione->Terminata());
        m_gestione->Apri_Tabelle();
        // This sets the baseline of two amount decimals, mode "M" and no weight or volume
        // surcharge; tests that need other values call Precisione again.
        Precisione(2, QStringLiteral("M"), 0, 0);
        for (const Articolo_Listino& a : std::initializer_list<Articolo_Listino>{
                 {"VT-1", "Vite zincata", 10.555, 0, 12, 40, 30, 20},
                 {"VT-2", "Bullone", 100, 6, 12, 40, 30, 0},
                 {"VT-3", "Dado", 1.5, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
             }) {
            Listino(a);
        }
        // The price list rows are committed before the Ordine is built, and the transaction stays
        // open for the test.
        db.commitRetaining();
        m_ordine = std::make_unique<Ordine>(*m_sessione);
    }

    void Listino(const Articolo_Listino& a) {
        db::Statement ins(
            m_sessione->Connessione(),
            QStringLiteral("INSERT INTO LISTINO (CODICE, DESCRIZIONE, UM, NETTO, QTA_CONF, PESO, "
                           "METRI_1, METRI_2, METRI_3) VALUES (:C, :D, 'PZ', :N, :Q, :P, :M1, :M2, :M3)"));
        ins.set(QStringLiteral("C"), QString::fromLatin1(a.codice));
        ins.set(QStringLiteral("D"), QString::fromLatin1(a.descrizione));
        ins.set(QStringLiteral("N"), a.netto);
        ins.set(QStringLiteral("Q"), a.qtaConf);
        ins.set(QStringLiteral("P"), a.peso);
        ins.set(QStringLiteral("M1"), a.metri1);
        ins.set(QStringLiteral("M2"), a.metri2);
        ins.set(QStringLiteral("M3"), a.metri3);
        ins.execute();
    }

    // Amount decimals and mode, weight and volume surcharges.
    void Precisione(int decimali, const QString& modo, double peso, double volume) {
        velmora::Precisione p;
        p.decimaliImporti = decimali;
        p.modoImporti = modo;
        p.percAumentoPeso = peso;
        p.percAumentoVolume = volume;
        m_sessione->Cliente().Imposta_Precisione(p);
    }

    // Adds a line for an article of the price list.
    int Aggiungi(const char* codice, double quantita) {
        const std::optional<Articolo_Ordine> articolo = m_ordine->Articolo(QString::fromLatin1(codice));
        EXPECT_TRUE(articolo.has_value()) << codice;
        // The result is 0 when the code is not in the price list; the EXPECT above has already
        // recorded that failure.
        return articolo ? m_ordine->Aggiungi_Ordine(*articolo, quantita).progr : 0;
    }

    std::unique_ptr<Gestione_Cliente> m_gestione;
    std::unique_ptr<Ordine> m_ordine;
};

}  // namespace velmora::test
