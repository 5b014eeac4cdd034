// The order grid's model and the order page, driven as a person would, offscreen.
#include "orders/ui/Pagina_Ordine.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "orders/Ordine_Test.h"
#include "widgets/Layout_Griglia.h"
#include "orders/ui/Delegato_Ordine.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

class ModelloOrdineTest : public test::Ordine_Test {};

TEST_F(ModelloOrdineTest, FetchesInBatchesAndStoresEditsThroughTheOrder) {
    for (int i = 0; i < 120; ++i) {
        Aggiungi("VT-1", 1);
    }
    Modello_Ordine modello(*m_sessione, *m_ordine);
    QAbstractItemModelTester tester(&modello, QAbstractItemModelTester::FailureReportingMode::Fatal);
    modello.Ricarica();
    EXPECT_EQ(modello.rowCount(), Modello_Ordine::kPrimoLotto);
    while (modello.canFetchMore(QModelIndex())) {
        modello.fetchMore(QModelIndex());
    }
    ASSERT_EQ(modello.rowCount(), 120);

    const int qta = modello.Colonna_Di(QStringLiteral("QTA"));
    const int importo = modello.Colonna_Di(QStringLiteral("IMPORTO"));
    const int nota = modello.Colonna_Di(QStringLiteral("NOTE_RIGA"));
    QSignalSpy cambiato(&modello, &Modello_Ordine::Ordine_Cambiato);
    QSignalSpy nonValida(&modello, &Modello_Ordine::Quantita_Non_Valida);
    ASSERT_TRUE(modello.setData(modello.index(5, qta), QStringLiteral("2,5")));
    EXPECT_EQ(modello.data(modello.index(5, qta)).toString(), QStringLiteral("2,5"));
    EXPECT_EQ(modello.data(modello.index(5, importo)).toString(), QStringLiteral("26,40"));
    EXPECT_DOUBLE_EQ(m_ordine->Riga(1001, 6)->importo.toDouble(), 26.4);
    EXPECT_EQ(cambiato.count(), 1);

    // Not a number: the line stays as it was.
    EXPECT_FALSE(modello.setData(modello.index(5, qta), QStringLiteral("2.5")));
    EXPECT_EQ(nonValida.count(), 1);
    EXPECT_DOUBLE_EQ(m_ordine->Riga(1001, 6)->qta.toDouble(), 2.5);

    // Only the note changes: the line is stored and worked out again with today's pack data.
    m_sessione->Connessione().executeImmediate(
        QStringLiteral("UPDATE LISTINO SET PESO = 24 WHERE CODICE = 'VT-1'"));
    ASSERT_TRUE(modello.setData(modello.index(5, nota), QStringLiteral("prima\nseconda")));
    const std::optional<Riga_Ordine> riga = m_ordine->Riga(1001, 6);
    EXPECT_EQ(riga->noteRiga.toString(), QStringLiteral("prima\nseconda"));
    EXPECT_DOUBLE_EQ(riga->peso.toDouble(), 60);

    // The other columns are not editable.
    EXPECT_FALSE(modello.flags(modello.index(5, importo)) & Qt::ItemIsEditable);
    EXPECT_FALSE(modello.setData(modello.index(5, importo), QStringLiteral("1")));
    // Display masks: price with the unit decimals, weight 2, volume 4.
    EXPECT_EQ(modello.data(modello.index(0, modello.Colonna_Di(QStringLiteral("PREZZO")))).toString(),
              QStringLiteral("10,56"));
    EXPECT_EQ(modello.data(modello.index(0, modello.Colonna_Di(QStringLiteral("MC")))).toString(),
              QStringLiteral("0,0240"));
    EXPECT_EQ(modello.data(modello.index(0, qta), Ruolo_Valore), QVariant(1.0));
}

TEST_F(ModelloOrdineTest, SavedLayoutsNameOnlyFieldsOfTheOrderLines) {
    QFile file(m_root + QStringLiteral("/GRIGLIA_ORD.CFG"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Form1wwDBGrid2]\r\nNOTE_RIGA=30;;Nota;;F\r\nNETTO=9;;Netto;;F\r\nSC1=5;;Sc.1;;T\r\n");
    file.close();
    const Colonne colonne =
        Carica_Layout(file.fileName(), kSezioneOrdine, Colonne_Ordine(), Campi_Ordine(), m_boxes);
    ASSERT_GE(colonne.size(), 2);
    EXPECT_EQ(colonne[0].campo, QStringLiteral("NOTE_RIGA"));
    EXPECT_EQ(colonne[1].campo, QStringLiteral("SC1"));  // NETTO is no field of an order line
    EXPECT_EQ(colonne.size(), Colonne_Ordine().size() + 1);
    // A read-only flag in the layout keeps the note from being edited.
    Modello_Ordine modello(*m_sessione, *m_ordine);
    Colonne sola = colonne;
    sola[0].solaLettura = true;
    modello.Set_Colonne(sola);
    Aggiungi("VT-1", 1);
    modello.Ricarica();
    EXPECT_FALSE(modello.flags(modello.index(0, 0)) & Qt::ItemIsEditable);
}

class PaginaOrdineTest : public test::Ordine_Test {
protected:
    void SetUp() override {
        test::Ordine_Test::SetUp();
        m_pagina = std::make_unique<Pagina_Ordine>(*m_sessione);
        m_pagina->Titoli_Griglia();
        m_pagina->resize(800, 500);
        m_pagina->show();
        QApplication::setActiveWindow(m_pagina.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pagina.get()));
        m_pagina->Apri_Ordine();
    }

    std::unique_ptr<Pagina_Ordine> m_pagina;
};

TEST_F(PaginaOrdineTest, AddingAsksForTheQuantity) {
    QSignalSpy cambiato(m_pagina.get(), &Pagina_Ordine::Ordine_Cambiato);
    // Cancelled, or blank: nothing.
    EXPECT_EQ(m_pagina->Aggiungi_Ordine(QStringLiteral("VT-1")), 0);
    m_boxes.answerInput(QStringLiteral("   "));
    EXPECT_EQ(m_pagina->Aggiungi_Ordine(QStringLiteral("VT-1")), 0);
    // Not a number: A29, no line.
    m_boxes.answerInput(QStringLiteral("2.5"));
    EXPECT_EQ(m_pagina->Aggiungi_Ordine(QStringLiteral("VT-1")), 0);
    EXPECT_EQ(m_boxes.shown().last(), fixtures::Testi_Lingua(0).value(QStringLiteral("A29")));
    EXPECT_EQ(m_ordine->Numero_Righe(), 0);
    EXPECT_EQ(cambiato.count(), 0);
    // The box: title A30, prompt A30 and ":", pre-filled "1".
    const QString titolo = fixtures::Testi_Lingua(0).value(QStringLiteral("A30"));
    EXPECT_TRUE(m_boxes.shown().contains(titolo + QLatin1Char('|') + titolo + QLatin1Char(':')));

    m_boxes.answerInput(QStringLiteral(" 2,5 "));
    EXPECT_EQ(m_pagina->Aggiungi_Ordine(QStringLiteral("VT-1")), 1);
    EXPECT_EQ(cambiato.count(), 1);
    ASSERT_EQ(m_pagina->Modello()->rowCount(), 1);
    EXPECT_EQ(m_pagina->Totale(0)->text(), QStringLiteral("26,40 € "));
    EXPECT_EQ(m_pagina->Totale(1)->text(), QStringLiteral("30,00 Kg "));
    EXPECT_EQ(m_pagina->Totale(2)->text(), QStringLiteral("0,0600 m³ "));
}

// A quantity whose line the order-saving tables could not hold is refused as one that cannot be
// read; lines that differ from the price list are shown marked and summed up when the order opens.
TEST_F(PaginaOrdineTest, TooLargeLinesAreRefusedAndDifferingLinesMarked) {
    const Traduzioni traduzioni(m_sessione->Cliente());  // the customer's language, Italian
    m_boxes.answerInput(QStringLiteral("99999999"));  // 100 each: the amount has ten digits
    EXPECT_EQ(m_pagina->Aggiungi_Ordine(QStringLiteral("VT-2")), 0);
    EXPECT_EQ(m_boxes.shown().last(), fixtures::Testi_Lingua(0).value(QStringLiteral("A29")));
    EXPECT_EQ(m_ordine->Numero_Righe(), 0);
    EXPECT_TRUE(m_boxes.errors().isEmpty());

    m_sessione->Connessione().executeImmediate(
        QStringLiteral("INSERT INTO ORDINI (CLIENTE, PROGR, CODICE, DESCRIZIONE, PREZZO, QTA) VALUES "
                       "(1001, 1, 'OLD-9', 'Articolo uscito', 3, 1)"));
    m_sessione->Connessione().commitRetaining();
    m_boxes.answerInput(QStringLiteral("2"));
    ASSERT_EQ(m_pagina->Aggiungi_Ordine(QStringLiteral("VT-3")), 2);
    QSignalSpy riepilogo(m_pagina.get(), &Pagina_Ordine::Riepilogo_Segni);
    m_pagina->Apri_Ordine();
    ASSERT_EQ(riepilogo.count(), 1);
    EXPECT_EQ(riepilogo.first().first().toString(),
              QStringLiteral("1 riga differisce dal listino (non più nel listino: 1, con altra descrizione o "
                             "altro prezzo netto: 0) ed è segnata nell'ordine."));
    // The marked line is painted on an amber ground, the other one is not.
    QStyleOptionViewItem opzione;
    Delegato_Ordine* delegato = m_pagina->Delegato();
    QTableView* griglia = m_pagina->findChild<QTableView*>(QStringLiteral("wwDBGrid2"));
    ASSERT_TRUE(griglia);
    opzione.initFrom(griglia);
    const auto sfondo = [&](int row) {
        QStyleOptionViewItem o = opzione;
        delegato->initStyleOption(&o, m_pagina->Modello()->index(row, 1));
        return o.backgroundBrush.color();
    };
    EXPECT_EQ(sfondo(0), QColor(255, 214, 140));
    EXPECT_NE(sfondo(1), QColor(255, 214, 140));
}

TEST_F(PaginaOrdineTest, DeletingALineAndTheWholeOrder) {
    Aggiungi("VT-1", 1);
    Aggiungi("VT-2", 2);
    m_pagina->Apri_Ordine();
    m_pagina->Griglia()->setCurrentIndex(m_pagina->Modello()->index(1, 0));
    m_boxes.clear();
    // Cancelled: nothing, not a word.
    m_boxes.answerConfirm(false);
    m_pagina->Elimina_Riga();
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 2);
    EXPECT_EQ(m_boxes.shown(), QStringList{fixtures::Testi_Lingua(0).value(QStringLiteral("A22"))});
    m_boxes.answerConfirm(true);
    m_pagina->Elimina_Riga();
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 1);
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);
    EXPECT_EQ(m_pagina->Totale(0)->text(), QStringLiteral("10,56 € "));

    m_pagina->Destinatario()->setPlainText(QStringLiteral("Via Roma 1"));
    m_pagina->Salva_Testata();
    QSignalSpy catalogo(m_pagina.get(), &Pagina_Ordine::Mostra_Catalogo);
    m_boxes.answerConfirm(false);
    m_pagina->Elimina_Ordine();
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);
    m_boxes.answerConfirm(true);
    m_pagina->Elimina_Ordine();
    EXPECT_EQ(m_ordine->Numero_Righe(), 0);
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 0);
    EXPECT_EQ(catalogo.count(), 1);
    EXPECT_TRUE(m_pagina->Destinatario()->Testo().isEmpty());
    EXPECT_FALSE(m_pagina->Azione(Azione_Barra::Elimina_Riga)->isEnabled());
}

TEST_F(PaginaOrdineTest, HeaderIsStoredWhenTheFocusLeavesAnEditedMemo) {
    m_pagina->Destinatario()->setFocus();
    QTest::keyClicks(m_pagina->Destinatario(), QStringLiteral("Magazzino"));
    QTest::keyClick(m_pagina->Destinatario(), Qt::Key_Return);  // a new line, not the end of the edit
    QTest::keyClicks(m_pagina->Destinatario(), QStringLiteral("Milano"));
    EXPECT_FALSE(m_ordine->Testata().destinatario.isValid());
    m_pagina->Note()->setFocus();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !m_pagina->Destinatario()->hasFocus(); }));
    EXPECT_EQ(m_ordine->Testata().destinatario.toString(), QStringLiteral("Magazzino\nMilano"));
    // Another connection sees it: it is durable.
    m_sessione->Connessione().close(false);
    m_sessione->Connetti();
    EXPECT_EQ(Scalar(QStringLiteral("SELECT DESTINATARIO FROM T_ORDINI")).toString(),
              QStringLiteral("Magazzino\nMilano"));
}

TEST_F(PaginaOrdineTest, TextTheDatabaseCannotHoldIsRefusedAndNothingChanges) {
    Aggiungi("VT-1", 1);
    m_pagina->Apri_Ordine();
    m_pagina->Destinatario()->setPlainText(QStringLiteral("Magazzino"));
    m_pagina->Salva_Testata();
    m_boxes.clear();
    // The header: the error names the character; the stored header stays, the text stays in the memo.
    m_pagina->Destinatario()->setPlainText(QStringLiteral("Łódź, ul. Piotrkowska 1"));
    m_pagina->Salva_Testata();
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("\"Ł\"")))
        << m_boxes.errors().first().toStdString();
    EXPECT_EQ(m_ordine->Testata().destinatario.toString(), QStringLiteral("Magazzino"));
    EXPECT_EQ(m_pagina->Destinatario()->Testo(), QStringLiteral("Łódź, ul. Piotrkowska 1"));
    // A line note: refused, the line as it was.
    Modello_Ordine* modello = m_pagina->Modello();
    const QModelIndex nota = modello->index(0, modello->Colonna_Di(QStringLiteral("NOTE_RIGA")));
    EXPECT_FALSE(modello->setData(nota, QStringLiteral("consegna a Łódź")));
    EXPECT_EQ(m_boxes.errors().size(), 2);
    EXPECT_TRUE(m_ordine->Riga(1001, 1)->noteRiga.isNull());
    EXPECT_TRUE(modello->data(nota).toString().isEmpty());
    // Long notes with control characters, and Windows-1252 letters, go through whole.
    const QString lunga = QString(10000, QLatin1Char('x')) + QStringLiteral("\t\x01€ è");
    EXPECT_TRUE(modello->setData(nota, lunga));
    EXPECT_EQ(m_ordine->Riga(1001, 1)->noteRiga.toString(), lunga);
}

// Typed text the database cannot store is never thrown away: it stays on screen for mending,
// the stored order stays as it was, and the message names the character and where it is, once.
TEST_F(PaginaOrdineTest, TextTheDatabaseCannotStoreStaysOnScreenForMending) {
    Aggiungi("VT-1", 1);
    Aggiungi("VT-2", 1);
    m_pagina->Apri_Ordine();
    m_boxes.clear();
    QTableView* griglia = m_pagina->Griglia();
    Modello_Ordine* modello = m_pagina->Modello();
    const QModelIndex cella = modello->index(0, modello->Colonna_Di(QStringLiteral("NOTE_RIGA")));
    griglia->setFocus();
    griglia->setCurrentIndex(cella);
    griglia->edit(cella);
    auto* memo = qobject_cast<QPlainTextEdit*>(m_pagina->Delegato()->Editor_Aperto());
    ASSERT_NE(memo, nullptr);
    const QString nota = QStringLiteral("consegna\nvia Łodz 3");
    memo->insertPlainText(nota);
    EXPECT_FALSE(memo->toolTip().isEmpty());  // marked while typing
    const auto errori = [&] {
        QCoreApplication::processEvents();
        return m_boxes.errors();
    };
    // Tab, then Tab again: the editor stays open with the text, told once.
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(memo, Qt::Key_Tab);
        ASSERT_EQ(m_pagina->Delegato()->Editor_Aperto(), memo);
        EXPECT_EQ(memo->toPlainText(), nota);
        ASSERT_EQ(errori().size(), 1);
    }
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("\"Ł\" (line 2, character 5)")))
        << m_boxes.errors().first().toStdString();
    EXPECT_TRUE(m_ordine->Riga(1001, 1)->noteRiga.isNull());
    // Another cell made current closes the editor: it opens again on the note with the text.
    griglia->setCurrentIndex(modello->index(1, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        auto* aperto = qobject_cast<QPlainTextEdit*>(m_pagina->Delegato()->Editor_Aperto());
        return aperto && aperto != memo && aperto->toPlainText() == nota;
    }));
    EXPECT_EQ(griglia->currentIndex(), cella);
    memo = qobject_cast<QPlainTextEdit*>(m_pagina->Delegato()->Editor_Aperto());
    EXPECT_EQ(memo->textCursor().selectedText(), QStringLiteral("Ł"));
    EXPECT_EQ(errori().size(), 1);
    EXPECT_TRUE(m_ordine->Riga(1001, 1)->noteRiga.isNull());
    // The store button asks for it: told again, still not stored.
    m_pagina->Memorizza_Riga();
    EXPECT_EQ(errori().size(), 2);
    EXPECT_EQ(m_pagina->Delegato()->Editor_Aperto(), memo);
    // Mended: stored as shown.
    memo->insertPlainText(QStringLiteral("L"));
    EXPECT_TRUE(memo->toolTip().isEmpty());
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_EQ(m_ordine->Riga(1001, 1)->noteRiga.toString(), QStringLiteral("consegna\nvia Lodz 3"));
    EXPECT_EQ(errori().size(), 2);

    // The header: an emoji in the notes memo. Leaving it tells once; the stored header and the
    // preview stay as they were stored, the memo keeps the text.
    m_pagina->Note()->setPlainText(QStringLiteral("Consegnare presto"));
    ASSERT_TRUE(m_pagina->Salva_Testata());
    m_pagina->Note()->setPlainText(QStringLiteral("Grazie \U0001F600!"));
    EXPECT_FALSE(m_pagina->Salva_Testata());
    EXPECT_FALSE(m_pagina->Salva_Testata());  // a page change, say: not told again
    ASSERT_EQ(errori().size(), 3);
    EXPECT_TRUE(m_boxes.errors().last().contains(QStringLiteral("\"\U0001F600\" (line 1, character 8)")))
        << m_boxes.errors().last().toStdString();
    m_pagina->Abilita_Azione(Azione_Barra::Anteprima_Ordine, true);
    QSignalSpy anteprima(m_pagina.get(), &Pagina_Ordine::Anteprima_Richiesta);
    m_pagina->Azione(Azione_Barra::Anteprima_Ordine)->trigger();
    EXPECT_EQ(anteprima.count(), 0);
    EXPECT_EQ(errori().size(), 4);  // asked for: told again
    EXPECT_EQ(m_ordine->Testata().note.toString(), QStringLiteral("Consegnare presto"));
    EXPECT_EQ(m_pagina->Note()->Testo(), QStringLiteral("Grazie \U0001F600!"));
    m_pagina->Note()->setPlainText(QStringLiteral("Grazie!"));
    m_pagina->Azione(Azione_Barra::Anteprima_Ordine)->trigger();
    EXPECT_EQ(anteprima.count(), 1);
    EXPECT_EQ(m_ordine->Testata().note.toString(), QStringLiteral("Grazie!"));
}

TEST_F(PaginaOrdineTest, GridEditingWithTheKeyboard) {
    Aggiungi("VT-1", 1);
    Aggiungi("VT-2", 1);
    m_pagina->Apri_Ordine();
    QTableView* griglia = m_pagina->Griglia();
    Modello_Ordine* modello = m_pagina->Modello();
    const int qta = modello->Colonna_Di(QStringLiteral("QTA"));
    const int nota = modello->Colonna_Di(QStringLiteral("NOTE_RIGA"));
    EXPECT_FALSE(
        m_pagina->Azione(Azione_Barra::Riga_Precedente)->isEnabled());  // first line: no previous one
    EXPECT_TRUE(m_pagina->Azione(Azione_Barra::Riga_Successiva)->isEnabled());
    EXPECT_FALSE(m_pagina->Azione(Azione_Barra::Memorizza_Riga)->isEnabled());  // nothing to store

    griglia->setFocus();
    griglia->setCurrentIndex(modello->index(0, qta));
    griglia->edit(griglia->currentIndex());
    ASSERT_NE(m_pagina->Delegato()->Editor_Aperto(), nullptr);
    EXPECT_TRUE(m_pagina->Azione(Azione_Barra::Memorizza_Riga)->isEnabled());
    auto* campo = qobject_cast<QLineEdit*>(m_pagina->Delegato()->Editor_Aperto());
    ASSERT_NE(campo, nullptr);
    campo->selectAll();
    QTest::keyClicks(campo, QStringLiteral("4"));
    // The store button posts the edit: the line is worked out and stored.
    m_pagina->Azione(Azione_Barra::Memorizza_Riga)->trigger();
    EXPECT_EQ(m_pagina->Delegato()->Editor_Aperto(), nullptr);
    EXPECT_DOUBLE_EQ(m_ordine->Riga(1001, 1)->importo.toDouble(), 42.24);
    EXPECT_EQ(m_pagina->Totale(0)->text(), QStringLiteral("142,24 € "));

    // The note: Enter starts a new line inside the editor; Tab posts it and moves on.
    griglia->setCurrentIndex(modello->index(0, nota));
    griglia->edit(griglia->currentIndex());
    auto* memo = qobject_cast<QPlainTextEdit*>(m_pagina->Delegato()->Editor_Aperto());
    ASSERT_NE(memo, nullptr);
    QTest::keyClicks(memo, QStringLiteral("uno"));
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, QStringLiteral("due"));
    EXPECT_NE(m_pagina->Delegato()->Editor_Aperto(), nullptr);
    QPointer<QPlainTextEdit> aperto(memo);
    QTest::keyClick(memo, Qt::Key_Tab);
    // The editor goes (deleted later) and the next cell may open its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return aperto.isNull(); }));
    EXPECT_EQ(m_ordine->Riga(1001, 1)->noteRiga.toString(), QStringLiteral("uno\ndue"));
}

}  // namespace
}  // namespace velmora
