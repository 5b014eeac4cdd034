// The quick order's preview model, its dialog and the order page's button, driven as a person
// would, offscreen.
#include "orders/ui/Dialogo_Ordine_Rapido.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "orders/Ordine_Test.h"
#include "orders/ui/Pagina_Ordine.h"
#include "platform/files/Cp1252.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

int Col(Colonna_Rapida c) {
    return static_cast<int>(c);
}

class ModelloRapidoTest : public test::Ordine_Test {
protected:
    void SetUp() override {
        test::Ordine_Test::SetUp();
        m_traduzioni = std::make_unique<Traduzioni>(m_sessione->Cliente());
        m_traduzioni->Installa(0);
        m_rapido = std::make_unique<Rapido>(*m_sessione, *m_ordine);
        m_modello = std::make_unique<Modello_Rapido>(*m_sessione, *m_rapido);
        m_tester = std::make_unique<QAbstractItemModelTester>(
            m_modello.get(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void Leggi(const QString& testo) {
        m_rapido->Leggi_Ordine();
        Lettura_Rapida lettura(*m_rapido, testo);
        std::vector<Riga_Rapida> righe;
        while (!lettura.Finita()) {
            lettura.Avanza(2, righe);
        }
        m_modello->Accoda(std::move(righe));
        m_modello->Segna_Stati();
    }

    QString Cella(int row, Colonna_Rapida c) const {
        return m_modello->data(m_modello->index(row, Col(c))).toString();
    }
    Stato_Rapido Stato(int row) const {
        return static_cast<Stato_Rapido>(m_modello->index(row, 0).data(Ruolo_Stato).toInt());
    }

    std::unique_ptr<Traduzioni> m_traduzioni;
    std::unique_ptr<Rapido> m_rapido;
    std::unique_ptr<Modello_Rapido> m_modello;
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

TEST_F(ModelloRapidoTest, CellsEditsAndRemovalsKeepTheStatesRight) {
    Leggi(QStringLiteral("VT-1;3\nXX-1;2\nVT-2;abc\nVT-1;1\n"));
    ASSERT_EQ(m_modello->rowCount(), 4);
    EXPECT_EQ(m_modello->columnCount(), Modello_Rapido::kColonne);
    EXPECT_EQ(m_modello->headerData(Col(Colonna_Rapida::Codice), Qt::Horizontal).toString(),
              fixtures::Testi_Lingua(0).value(QStringLiteral("A11")));
    EXPECT_EQ(m_modello->headerData(Col(Colonna_Rapida::Stato), Qt::Horizontal).toString(),
              QStringLiteral("Stato"));
    // The article found, the price with its mask, the amount as the line would be stored.
    EXPECT_EQ(Cella(0, Colonna_Rapida::Linea), QStringLiteral("1"));
    EXPECT_EQ(Cella(0, Colonna_Rapida::Descrizione), QStringLiteral("Vite zincata"));
    EXPECT_EQ(Cella(0, Colonna_Rapida::Um), QStringLiteral("PZ"));
    EXPECT_EQ(Cella(0, Colonna_Rapida::Prezzo), QStringLiteral("10,56"));
    EXPECT_EQ(Cella(0, Colonna_Rapida::Importo), QStringLiteral("31,68"));
    EXPECT_EQ(m_modello->index(0, Col(Colonna_Rapida::Quantita)).data(Ruolo_Valore),
              QVariant(3.0));
    EXPECT_EQ(Cella(0, Colonna_Rapida::Stato), QStringLiteral("Ripetuto nell'elenco"));
    EXPECT_EQ(Stato(1), Stato_Rapido::Codice_Sconosciuto);
    EXPECT_EQ(Cella(1, Colonna_Rapida::Stato), QStringLiteral("Codice sconosciuto"));
    EXPECT_TRUE(Cella(1, Colonna_Rapida::Descrizione).isEmpty());
    EXPECT_EQ(Stato(2), Stato_Rapido::Quantita_Errata);
    EXPECT_EQ(Cella(2, Colonna_Rapida::Quantita), QStringLiteral("abc"));
    EXPECT_EQ(m_modello->index(2, Col(Colonna_Rapida::Stato)).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Quantità non valida\nVT-2;abc"));
    EXPECT_FALSE(m_modello->flags(m_modello->index(0, Col(Colonna_Rapida::Importo))) & Qt::ItemIsEditable);
    EXPECT_FALSE(m_modello->setData(m_modello->index(0, Col(Colonna_Rapida::Importo)), QStringLiteral("1")));

    // Correcting the unknown code: found, and the amount follows.
    QSignalSpy cambiato(m_modello.get(), &Modello_Rapido::Cambiato);
    ASSERT_TRUE(
        m_modello->setData(m_modello->index(1, Col(Colonna_Rapida::Codice)), QStringLiteral(" vt-3 ")));
    EXPECT_EQ(Stato(1), Stato_Rapido::Trovato);
    EXPECT_EQ(Cella(1, Colonna_Rapida::Codice), QStringLiteral("VT-3"));
    EXPECT_EQ(Cella(1, Colonna_Rapida::Importo), QStringLiteral("3,00"));
    EXPECT_GE(cambiato.count(), 1);
    // Correcting the quantity with the decimal comma.
    ASSERT_TRUE(
        m_modello->setData(m_modello->index(2, Col(Colonna_Rapida::Quantita)), QStringLiteral("2,5")));
    EXPECT_EQ(Stato(2), Stato_Rapido::Trovato);
    EXPECT_EQ(Cella(2, Colonna_Rapida::Quantita), QStringLiteral("2,5"));
    EXPECT_EQ(Cella(2, Colonna_Rapida::Importo), QStringLiteral("250,00"));
    EXPECT_EQ(m_modello->data(m_modello->index(2, Col(Colonna_Rapida::Quantita)), Qt::EditRole).toString(),
              QStringLiteral("2,5"));
    const Conteggio_Rapido c = m_modello->Conta();
    EXPECT_EQ(c.aggiungibili, 4);
    EXPECT_EQ(c.scartate, 0);
    EXPECT_EQ(c.ripetute, 2);

    // Changing one of two VT-1 lines to VT-2: neither VT-1 nor VT-2 repeat... VT-2 now does.
    ASSERT_TRUE(m_modello->setData(m_modello->index(3, Col(Colonna_Rapida::Codice)), QStringLiteral("VT-2")));
    EXPECT_EQ(Stato(0), Stato_Rapido::Trovato);
    EXPECT_EQ(Stato(2), Stato_Rapido::Ripetuto);
    EXPECT_EQ(Stato(3), Stato_Rapido::Ripetuto);
    // Removing lines in any order, runs of neighbours included.
    m_modello->Rimuovi({3, 0, 3});
    ASSERT_EQ(m_modello->rowCount(), 2);
    EXPECT_EQ(Cella(0, Colonna_Rapida::Codice), QStringLiteral("VT-3"));
    EXPECT_EQ(Stato(1), Stato_Rapido::Trovato);
    m_modello->Svuota();
    EXPECT_EQ(m_modello->rowCount(), 0);
}

// The order page with the order test's price list, shown and active.
class DialogoRapidoTest : public test::Ordine_Test {
protected:
    void SetUp() override {
        test::Ordine_Test::SetUp();
        m_traduzioni = std::make_unique<Traduzioni>(m_sessione->Cliente());
        m_traduzioni->Installa(0);
        m_pagina = std::make_unique<Pagina_Ordine>(*m_sessione);
        m_pagina->Titoli_Griglia();
        m_pagina->resize(800, 500);
        m_pagina->show();
        QApplication::setActiveWindow(m_pagina.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_pagina.get()));
        m_pagina->Apri_Ordine();
    }

    static void Attendi(Dialogo_Ordine_Rapido* dialogo) { QTRY_VERIFY_WITH_TIMEOUT(!dialogo->Occupato(), 120000); }

    std::unique_ptr<Traduzioni> m_traduzioni;
    std::unique_ptr<Pagina_Ordine> m_pagina;
};

TEST_F(DialogoRapidoTest, FiftyLinesFromASpreadsheetTwoCorrectedThenAdded) {
    // The toolbar button carries the text of its code, and Ctrl+Shift+V opens the dialog.
    EXPECT_EQ(m_pagina->Azione_Rapido()->text(), QStringLiteral("Ordine rapido"));
    m_pagina->Griglia()->setFocus();
    QTest::keyClick(m_pagina->Griglia(), Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
    Dialogo_Ordine_Rapido* dialogo = m_pagina->Dialogo_Rapido();
    ASSERT_NE(dialogo, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogo));
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Ordine rapido"));
    EXPECT_EQ(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Aggiungi)->text(),
              QStringLiteral("Aggiungi all'ordine"));
    EXPECT_EQ(m_pagina->Apri_Ordine_Rapido(), dialogo);  // the same dialog again

    Aggiungi("VT-3", 2);
    // Fifty lines as a spreadsheet puts them on the clipboard: a header, tabs, two wrong codes.
    QString testo = QStringLiteral("Codice\tQuantità\n");
    const char* codici[] = {"VT-1", "VT-2", "VT-3"};
    for (int i = 0; i < 50; ++i) {
        const QString codice = i == 10   ? QStringLiteral("VT_1")
                               : i == 30 ? QStringLiteral("VT-22")
                                         : QString::fromLatin1(codici[i % 3]);
        testo += codice + QLatin1Char('\t') + QString::number(i % 4 + 1) + QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(testo);
    // Pasted into the line box, many lines go into the preview.
    dialogo->Linea()->setFocus();
    QTest::keyClick(dialogo->Linea(), Qt::Key_V, Qt::ControlModifier);
    Attendi(dialogo);
    Modello_Rapido* modello = dialogo->Modello();
    QAbstractItemModelTester tester(modello, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(modello->rowCount(), 50);
    EXPECT_TRUE(dialogo->Linea()->text().isEmpty());
    EXPECT_TRUE(dialogo->Avviso()->isVisible());
    EXPECT_TRUE(dialogo->Avviso()->text().contains(QStringLiteral("Codice")));
    EXPECT_EQ(modello->Conta().scartate, 2);
    EXPECT_EQ(dialogo->Riepilogo()->text().left(30), QStringLiteral("48 righe da aggiungere, 2 non "));
    EXPECT_EQ(m_ordine->Numero_Righe(), 1);  // nothing stored before Add

    // Two codes corrected in the grid with the keyboard.
    QTableView* tabella = dialogo->Tabella();
    for (const auto& [row, giusto] : {std::pair{10, "VT-1"}, std::pair{30, "VT-2"}}) {
        tabella->setFocus();
        tabella->setCurrentIndex(modello->index(row, Col(Colonna_Rapida::Codice)));
        QTest::keyClick(tabella, Qt::Key_F2);
        auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(box, nullptr);
        box->selectAll();
        QTest::keyClicks(box, QString::fromLatin1(giusto));
        QTest::keyClick(box, Qt::Key_Return);
        // The editor goes once the edit is posted.
        QTRY_VERIFY(tabella->viewport()->findChildren<QLineEdit*>().isEmpty());
        EXPECT_EQ(modello->index(row, Col(Colonna_Rapida::Codice)).data().toString(),
                  QString::fromLatin1(giusto));
    }
    EXPECT_EQ(modello->Conta().scartate, 0);
    EXPECT_EQ(modello->Conta().inOrdine, 16);

    QSignalSpy aggiunte(dialogo, &Dialogo_Ordine_Rapido::Righe_Aggiunte);
    QSignalSpy cambiato(m_pagina.get(), &Pagina_Ordine::Ordine_Cambiato);
    QTest::mouseClick(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Aggiungi), Qt::LeftButton);
    ASSERT_EQ(aggiunte.count(), 1);
    EXPECT_EQ(aggiunte.first().at(0).toInt(), 50);
    EXPECT_EQ(aggiunte.first().at(1).toInt(), 2);
    EXPECT_EQ(m_ordine->Numero_Righe(), 51);
    EXPECT_EQ(m_ordine->Riga(1001, 12)->codice, QStringLiteral("VT-1"));  // the corrected line 11
    // Every line was added: the dialog closes; the page shows the lines, the totals and the mark.
    QTRY_VERIFY(m_pagina->Dialogo_Rapido() == nullptr);
    EXPECT_EQ(cambiato.count(), 1);
    EXPECT_EQ(m_pagina->Griglia()->currentIndex().row(), 1);
    EXPECT_EQ(m_pagina->Totale(0)->text(), m_ordine->Calcola_Totali().testoImporto);
    EXPECT_NE(m_pagina->Totale(0)->text(), QStringLiteral("3,00 € "));
}

TEST_F(DialogoRapidoTest, LinesNotAddedStayAndADatabaseErrorStoresNothing) {
    Dialogo_Ordine_Rapido* dialogo = m_pagina->Apri_Ordine_Rapido();
    // Lines typed, each read with Enter as a scanner ends its barcode.
    dialogo->Linea()->setFocus();
    for (const char* riga : {"VT-1 2", "ZZ-9;1", "VT-2;1,00000;5,00000#nota \xCE\xA9"}) {
        dialogo->Linea()->setText(QString::fromUtf8(riga));
        QTest::keyClick(dialogo->Linea(), Qt::Key_Return);
    }
    Attendi(dialogo);
    Modello_Rapido* modello = dialogo->Modello();
    ASSERT_EQ(modello->rowCount(), 3);
    EXPECT_EQ(modello->index(2, Col(Colonna_Rapida::Linea)).data().toString(), QStringLiteral("3"));
    EXPECT_FALSE(dialogo->Tabella()->isColumnHidden(Col(Colonna_Rapida::Nota)));

    // The database refuses the note: nothing stored, every line still there, the error told.
    m_boxes.clear();
    EXPECT_EQ(dialogo->Aggiungi(), -1);
    EXPECT_EQ(m_ordine->Numero_Righe(), 0);
    EXPECT_EQ(modello->rowCount(), 3);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Aggiungi)->isEnabled());

    // The note mended: the two good lines go in, the unknown code stays to be copied out.
    ASSERT_TRUE(modello->setData(modello->index(2, Col(Colonna_Rapida::Nota)), QStringLiteral("nota")));
    EXPECT_EQ(dialogo->Aggiungi(), 2);
    EXPECT_EQ(m_ordine->Numero_Righe(), 2);
    EXPECT_EQ(m_ordine->Riga(1001, 2)->noteRiga.toString(), QStringLiteral("nota"));
    ASSERT_EQ(modello->rowCount(), 1);
    EXPECT_EQ(m_pagina->Dialogo_Rapido(), dialogo);
    EXPECT_EQ(dialogo->Avviso()->text(), QStringLiteral("2 righe aggiunte all'ordine."));
    EXPECT_FALSE(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Aggiungi)->isEnabled());
    dialogo->Tabella()->setFocus();
    QTest::keyClick(dialogo->Tabella(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ZZ-9\t1\n"));
    dialogo->Tabella()->selectRow(0);
    QTest::keyClick(dialogo->Tabella(), Qt::Key_Delete);
    EXPECT_EQ(modello->rowCount(), 0);
    // Closing keeps nothing else: the order is as Add left it.
    QTest::mouseClick(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Chiudi), Qt::LeftButton);
    QTRY_VERIFY(m_pagina->Dialogo_Rapido() == nullptr);
    EXPECT_EQ(m_ordine->Numero_Righe(), 2);
}

TEST_F(DialogoRapidoTest, ImportingFilesOfEveryKind) {
    Dialogo_Ordine_Rapido* dialogo = m_pagina->Apri_Ordine_Rapido();
    QTemporaryDir dir;
    const auto scrivi = [&dir](const char* nome, const QByteArray& byte) {
        QFile file(dir.filePath(QString::fromLatin1(nome)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(byte);
        return file.fileName();
    };
    // A CSV in Windows-1252 with a header, chosen through the Import button.
    const QString csv =
        scrivi("ordine.csv", toCp1252(QStringLiteral("Codice;Quantità;Descrizione\r\nVT-1;2;Vite\r\n"
                                                     "vt-2;1,5;Bullone\r\n")));
    dialogo->Set_Scelta_File([csv] { return csv; });
    QTest::mouseClick(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Importa), Qt::LeftButton);
    Attendi(dialogo);
    ASSERT_EQ(dialogo->Modello()->rowCount(), 2);
    EXPECT_EQ(dialogo->Modello()->Righe()[1].linea.numero, 3);
    EXPECT_DOUBLE_EQ(*dialogo->Modello()->Righe()[1].quantita, 1.5);
    // UTF-8 with a mark, comma-separated: the lines go on after those there, numbered on.
    dialogo->Importa_File(scrivi("b.csv", QByteArray("\xEF\xBB\xBF") + "VT-3,4\n"));
    Attendi(dialogo);
    ASSERT_EQ(dialogo->Modello()->rowCount(), 3);
    EXPECT_EQ(dialogo->Modello()->Righe()[2].linea.numero, 4);
    // Not text, missing: told, nothing read.
    m_boxes.clear();
    dialogo->Importa_File(scrivi("foglio.xlsx", QByteArray("PK\x03\x04\0\0\0\0", 8)));
    dialogo->Importa_File(dir.filePath(QStringLiteral("manca.csv")));
    ASSERT_EQ(m_boxes.shown().size(), 2);
    EXPECT_EQ(m_boxes.shown()[0], QDir::toNativeSeparators(dir.filePath(QStringLiteral("foglio.xlsx"))) +
                                      QStringLiteral(" non è un file di testo."));
    EXPECT_TRUE(m_boxes.shown()[1].startsWith(QStringLiteral("Impossibile leggere")));
    EXPECT_EQ(dialogo->Modello()->rowCount(), 3);
    // The chooser cancelled: nothing.
    dialogo->Set_Scelta_File([] { return QString(); });
    dialogo->Importa();
    EXPECT_FALSE(dialogo->Occupato());
    EXPECT_EQ(dialogo->Modello()->rowCount(), 3);
}

TEST_F(DialogoRapidoTest, AVeryLongPasteIsReadInPartsWithProgressAndCanBeCancelled) {
    Dialogo_Ordine_Rapido* dialogo = m_pagina->Apri_Ordine_Rapido();
    dialogo->Set_Attesa_Progresso(0);
    QString testo;
    testo.reserve(200000 * 8);
    for (int i = 0; i < 200000; ++i) {
        testo += i % 2 ? QStringLiteral("VT-1;2\n") : QStringLiteral("VT-3\n");
    }
    // The event loop runs between the parts: a timer set now fires long before the end.
    bool timerScattato = false;
    int righeAlTimer = -1;
    QTimer::singleShot(0, dialogo, [&] {
        timerScattato = true;
        righeAlTimer = dialogo->Modello()->rowCount();
    });
    QSignalSpy conclusa(dialogo, &Dialogo_Ordine_Rapido::Lettura_Conclusa);
    dialogo->Leggi_Testo(testo);
    EXPECT_TRUE(dialogo->Occupato());
    EXPECT_LT(dialogo->Modello()->rowCount(), 200000);
    QTRY_VERIFY(timerScattato);
    EXPECT_LT(righeAlTimer, 200000);
    QTRY_VERIFY(dialogo->Progresso()->isVisible());
    EXPECT_TRUE(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Annulla)->isVisible());
    EXPECT_FALSE(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Aggiungi)->isEnabled());
    EXPECT_TRUE(conclusa.wait(120000));
    EXPECT_EQ(dialogo->Modello()->rowCount(), 200000);
    EXPECT_FALSE(dialogo->Progresso()->isVisible());
    EXPECT_EQ(dialogo->Modello()->Conta().ripetute, 200000);

    // Cancelled in the middle: that read's lines go, the earlier ones stay.
    dialogo->Leggi_Testo(testo);
    QTRY_VERIFY(dialogo->Modello()->rowCount() > 200000);
    QTest::mouseClick(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Annulla), Qt::LeftButton);
    EXPECT_FALSE(dialogo->Occupato());
    EXPECT_EQ(dialogo->Modello()->rowCount(), 200000);

    // Beyond the limit: told plainly, nothing read.
    m_boxes.clear();
    dialogo->Leggi_Testo(QString(kMassimoLinee + 1, QLatin1Char('\n')));
    EXPECT_FALSE(dialogo->Occupato());
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown()[0].startsWith(QStringLiteral("Il testo ha 500.001 righe")));
    EXPECT_EQ(dialogo->Modello()->rowCount(), 200000);
}

TEST_F(DialogoRapidoTest, OrderAgainAsksForAnotherCustomersOrderAndTellsAMissingFile) {
    QTemporaryDir dir;
    const QString propria = dir.filePath(QStringLiteral("01001_20261110_120000.txt"));
    const QString altrui = dir.filePath(QStringLiteral("00777_20261110_120000.txt"));
    for (const QString& percorso : {propria, altrui}) {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("VT-1;2,00000;1,00000\r\nVT-OLD;1,00000;3,00000\r\n");
    }
    // Missing: told, no dialog.
    m_pagina->Ordina_Di_Nuovo(dir.filePath(QStringLiteral("01001_20990101_000000.txt")));
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown()[0].startsWith(QStringLiteral("Manca il file d'ordine")));
    EXPECT_EQ(m_pagina->Dialogo_Rapido(), nullptr);
    // Another customer's order: only when the user agrees.
    m_boxes.clear();
    m_boxes.answerConfirm(false);
    m_pagina->Ordina_Di_Nuovo(altrui);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral(
                                   "Questo ordine è del cliente 777. Leggere i suoi articoli ai prezzi del "
                                   "cliente 1001?")});
    EXPECT_EQ(m_pagina->Dialogo_Rapido(), nullptr);
    // The customer's own: no question; today's price in the preview, the old code unknown.
    m_boxes.clear();
    m_pagina->Ordina_Di_Nuovo(propria);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    Dialogo_Ordine_Rapido* dialogo = m_pagina->Dialogo_Rapido();
    ASSERT_NE(dialogo, nullptr);
    Attendi(dialogo);
    ASSERT_EQ(dialogo->Modello()->rowCount(), 2);
    EXPECT_EQ(dialogo->Modello()->index(0, Col(Colonna_Rapida::Prezzo)).data().toString(),
              QStringLiteral("10,56"));
    EXPECT_EQ(dialogo->Modello()->index(0, Col(Colonna_Rapida::Importo)).data().toString(),
              QStringLiteral("21,12"));
    EXPECT_EQ(dialogo->Modello()->Righe()[1].stato, Stato_Rapido::Codice_Sconosciuto);
    // The working tables about to be dropped: the dialog and its statements go.
    m_pagina->Rilascia();
    EXPECT_EQ(m_pagina->Dialogo_Rapido(), nullptr);
}

TEST_F(DialogoRapidoTest, TheProgramsOwnTextsFollowTheInstalledLanguage) {
    // French: the program's own texts from its translations, the supplier's codes from its table.
    m_sessione->Testi().Imposta(1, fixtures::Testi_Lingua(1));
    m_traduzioni->Installa(1);
    m_pagina->Titoli_Griglia();
    EXPECT_EQ(m_pagina->Azione_Rapido()->text(), QStringLiteral("Commande rapide"));
    Dialogo_Ordine_Rapido* dialogo = m_pagina->Apri_Ordine_Rapido();
    EXPECT_EQ(dialogo->Bottone(Dialogo_Ordine_Rapido::Tasto::Importa)->text(),
              QStringLiteral("Importer un fichier..."));
    EXPECT_EQ(dialogo->Modello()->headerData(Col(Colonna_Rapida::Prezzo), Qt::Horizontal).toString(),
              QStringLiteral("Prix"));
    dialogo->Leggi_Testo(QStringLiteral("ZZ"));
    Attendi(dialogo);
    EXPECT_EQ(dialogo->Modello()->index(0, Col(Colonna_Rapida::Stato)).data().toString(),
              QStringLiteral("Code inconnu"));
    // English is the texts' own language: no translation, and one line is one line.
    m_traduzioni->Installa(2);
    EXPECT_EQ(dialogo->Modello()->index(0, Col(Colonna_Rapida::Stato)).data().toString(),
              QStringLiteral("Unknown code"));
    EXPECT_EQ(QCoreApplication::translate("velmora::Dialogo_Ordine_Rapido", "%Ln lines added to the order.",
                                          nullptr, 1),
              QStringLiteral("1 line added to the order."));
}

}  // namespace
}  // namespace velmora
