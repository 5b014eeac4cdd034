// The upload dialogs driven as a person would, offscreen, against a real pyftpdlib server: the
// send-order dialog from the send button to the deleted order, its progress display on a
// throttled line, Cancel during a transfer, failures that keep the order, the silent back-order
// request and the update notice.
#include "output/ui/Dialogo_Spedisci.h"

#include <cstdlib>
#include <optional>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFontInfo>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include "common/Disposizione.h"
#include "invio_fixture.h"
#include "orders/ui/Pagina_Ordine.h"
#include "output/ui/Dialogo_Invia_File.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;

std::string Text(const QString& value) {
    return value.toStdString();
}

// Counts the paint events a widget receives.
class ContaPaint final : public QObject {
public:
    int paint = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paint;
        }
        return false;
    }
};

class SpedisciTest : public test::Invio_Test {
protected:
    void TearDown() override { m_chiudi.stop(); }

    // Closes every print preview that opens, as a person would after looking at it.
    void Chiudi_Anteprime() {
        m_chiudi.setInterval(20);
        QObject::connect(&m_chiudi, &QTimer::timeout, [this] {
            if (auto* anteprima = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                ++m_anteprime;
                m_righeOrdineAllAnteprima = Righe_Ordine();
                anteprima->reject();
            }
        });
        m_chiudi.start();
    }

    // The order page on the signed-in tables, and Invia_Ordine as its send button runs it.
    Dialogo_Spedisci* Invia() {
        if (!m_pagina) {
            m_pagina = std::make_unique<Pagina_Ordine>(*m_sessione);
            m_pagina->Apri_Ordine();
        }
        m_inviato.reset();
        return Invia_Ordine(
            *m_sessione, *m_gestione, &m_finestra, [this] { return m_pagina->Cancella_Ordine(); },
            [this](bool inviato) { m_inviato = inviato; });
    }

    // Replaces a written order file with 4 MB of bytes.
    static void Ingrandisci(const QString& percorso) {
        QFile file(percorso);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray blocco(64 * 1024, Qt::Uninitialized);
        for (int i = 0; i < 64; ++i) {
            blocco.fill(static_cast<char>('A' + i % 26));
            ASSERT_EQ(file.write(blocco), blocco.size());
        }
    }

    QWidget m_finestra;
    std::unique_ptr<Pagina_Ordine> m_pagina;
    std::optional<bool> m_inviato;
    QTimer m_chiudi;
    int m_anteprime = 0;
    int m_righeOrdineAllAnteprima = -1;
};

TEST_F(SpedisciTest, TheDialogsHaveTheirLayout) {
    Accedi();
    Dialogo_Spedisci dialogo(*m_sessione);
    dialogo.Imposta_Titolo(QStringLiteral("Sending the order"));
    // One fixed size, on top of the other windows.
    EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize());
    EXPECT_TRUE(dialogo.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialogo.windowTitle(), QStringLiteral("Sending the order"));
    // The title again as the dialog's caption, larger than its other texts and shown whole.
    EXPECT_EQ(dialogo.Etichetta()->text(), QStringLiteral("Sending the order"));
    EXPECT_GT(QFontInfo(dialogo.Etichetta()->font()).pixelSize(),
              QFontInfo(dialogo.Bottone_Ok()->font()).pixelSize());
    EXPECT_TRUE(test::Testo_Intero(dialogo.Etichetta(), dialogo.Etichetta()->text()));
    // Every control in sight and none over another; OK (the default) and Cancel side by side under
    // the caption, centred, with their captions whole; the overall bar over the whole width right
    // above the status bar, which closes the dialog at the bottom and holds the file's bar.
    test::Controlla_Disposizione(&dialogo, {dialogo.Etichetta(), dialogo.Bottone_Ok(), dialogo.Bottone_Annulla(),
                                            dialogo.Barra_Totale(), dialogo.Barra_Stato()});
    EXPECT_TRUE(dialogo.Bottone_Ok()->isDefault());
    EXPECT_TRUE(test::Testo_Intero(dialogo.Bottone_Ok(), dialogo.Bottone_Ok()->text()));
    EXPECT_TRUE(test::Testo_Intero(dialogo.Bottone_Annulla(), dialogo.Bottone_Annulla()->text()));
    const QRect ok = dialogo.Bottone_Ok()->geometry();
    const QRect annulla = dialogo.Bottone_Annulla()->geometry();
    EXPECT_EQ(ok.top(), annulla.top());
    EXPECT_LT(ok.right(), annulla.left());
    EXPECT_GT(ok.top(), dialogo.Etichetta()->geometry().bottom());
    EXPECT_LE(std::abs((ok.left() + annulla.right() + 1) - dialogo.width()), 2);
    const QRect totale = dialogo.Barra_Totale()->geometry();
    const QRect stato = dialogo.Barra_Stato()->geometry();
    EXPECT_EQ(totale.width(), dialogo.width());
    EXPECT_GT(totale.top(), ok.bottom());
    EXPECT_EQ(totale.bottom() + 1, stato.top());
    EXPECT_EQ(stato.bottom(), dialogo.height() - 1);
    EXPECT_EQ(dialogo.Barra_Totale()->maximum(), 100);
    EXPECT_EQ(dialogo.Barra_File()->parentWidget(), dialogo.Barra_Stato());
    EXPECT_TRUE(dialogo.Barra_Stato()->rect().contains(dialogo.Barra_File()->geometry()));
    // The status panel shows a speed text whole, even a large one.
    const QString veloce = Progresso_Trasferimento::Testo_Velocita(FtpDirection::Download, 99999.99);
    EXPECT_TRUE(test::Testo_Intero(dialogo.Pannello_Stato(), veloce));

    // The dialog of the other uploads looks the same.
    Dialogo_Invia_File generico(*m_sessione);
    EXPECT_EQ(generico.size(), dialogo.size());
    EXPECT_EQ(generico.Bottone_Ok()->geometry(), ok);
    EXPECT_EQ(generico.Bottone_Annulla()->geometry(), annulla);
}

TEST_F(SpedisciTest, OkSendsBothFilesThenFavouritesPreviewDeletionAndM1) {
    Accedi();
    Avvia_Server();
    Ordine_Corto();
    Chiudi_Anteprime();
    Dialogo_Spedisci* dialogo = Invia();
    ASSERT_NE(dialogo, nullptr);
    EXPECT_TRUE(dialogo->isVisible());
    EXPECT_EQ(dialogo->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dialogo->parentWidget(), &m_finestra);
    EXPECT_EQ(dialogo->windowTitle(), QStringLiteral("Sending the order"));
    EXPECT_EQ(dialogo->Nome_Base(), Nome_Base());
    // The files are written before the dialog opens, the send recorded as in progress; nothing
    // is sent before OK.
    EXPECT_EQ(File_Ordini(), QStringList({Nome_Base() + QStringLiteral(".invio"), Nome_Base() + QStringLiteral(".pdf"),
                                         Nome_Base() + QStringLiteral(".txt")}));
    EXPECT_TRUE(Sul_Server().isEmpty());

    QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_inviato.has_value(); }, 60000));
    EXPECT_TRUE(*m_inviato);
    EXPECT_EQ(Sul_Server(),
              QStringList({Nome_Base() + QStringLiteral("_1.pdf"), Nome_Base() + QStringLiteral("_1.txt")}));
    EXPECT_EQ(
        m_server->File_Content(QStringLiteral("Velmora/Ordini/") + Nome_Base() + QStringLiteral("_1.txt")),
        Leggi(Ordini() + QLatin1Char('/') + Nome_Base() + QStringLiteral(".txt")));
    EXPECT_EQ(
        m_server->File_Content(QStringLiteral("Velmora/Ordini/") + Nome_Base() + QStringLiteral("_1.pdf")),
        Leggi(Ordini() + QLatin1Char('/') + Nome_Base() + QStringLiteral(".pdf")));
    // The order left the tables before the preview (of the order as it was) opened.
    EXPECT_EQ(m_anteprime, 1);
    EXPECT_EQ(m_righeOrdineAllAnteprima, 0);
    EXPECT_EQ(File_Ordini(), QStringList({Nome_Base() + QStringLiteral(".inviato"), Nome_Base() + QStringLiteral(".pdf"),
                                         Nome_Base() + QStringLiteral(".txt")}));
    EXPECT_EQ(Preferiti(), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
    EXPECT_EQ(Righe_Ordine(), 0);
    EXPECT_EQ(m_pagina->Modello()->rowCount(), 0);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Operation completed.")});
    // The dialog is freed after use.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_finestra.findChild<Dialogo_Spedisci*>() == nullptr; }));
}

TEST_F(SpedisciTest, AThrottledSendShowsItsProgressAndCancelStopsItAtOnce) {
    Accedi();
    Server_Ftp::Opzioni_Server lento;
    lento.throttleBytesPerSecond = 256 * 1024;
    Avvia_Server(lento);
    Ordine_Lungo(100);
    const QString testo = Ordini() + QLatin1Char('/') + Nome_Base() + QStringLiteral(".txt");
    const QString pdf = Ordini() + QLatin1Char('/') + Nome_Base() + QStringLiteral(".pdf");
    Chiudi_Anteprime();
    Dialogo_Spedisci* dialogo = Invia();
    ASSERT_NE(dialogo, nullptr);
    // A PDF far larger than what the sockets of both sides buffer, so that its bytes are seen to
    // move at the line's pace: many seconds on this line.
    Ingrandisci(pdf);
    const qint64 dimensioneTesto = QFileInfo(testo).size();
    const qint64 dimensionePdf = QFileInfo(pdf).size();

    FtpRunner* runner = dialogo->Esecutore();
    ASSERT_NE(runner, nullptr);
    // What the dialog shows at each event, read after the dialog has handled it.
    struct Istante {
        QString remoto;
        QString stato;
        int file, massimoFile, totale, massimoTotale;
    };
    QList<Istante> istanti;
    QString remoto;
    QStringList fineTrasferimenti;
    QObject::connect(runner, &FtpRunner::transferStarted, dialogo,
                     [&remoto](FtpDirection, const QString& percorso, qint64) { remoto = percorso; });
    QObject::connect(runner, &FtpRunner::progress, dialogo, [&](qint64, qint64, double) {
        istanti << Istante{remoto,
                           dialogo->Pannello_Stato()->text(),
                           dialogo->Barra_File()->value(),
                           dialogo->Barra_File()->maximum(),
                           dialogo->Barra_Totale()->value(),
                           dialogo->Barra_Totale()->maximum()};
    });
    QObject::connect(runner, &FtpRunner::transferFinished, dialogo,
                     [&](FtpDirection, const QString& percorso, qint64, bool) {
                         fineTrasferimenti
                             << percorso + QStringLiteral(": ") + dialogo->Pannello_Stato()->text();
                     });
    ContaPaint paint;
    dialogo->Barra_Totale()->installEventFilter(&paint);
    int battiti = 0;
    QTimer battito;
    QObject::connect(&battito, &QTimer::timeout, [&battiti] { ++battiti; });
    battito.start(10);

    QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
    EXPECT_FALSE(dialogo->Bottone_Ok()->isEnabled());
    const auto pdfInViaggio = [&] {
        int eventi = 0;
        for (const Istante& i : istanti) {
            eventi += i.remoto.endsWith(QLatin1String(".pdf")) && i.file > 0;
        }
        return eventi >= 5;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return pdfInViaggio() || m_inviato.has_value(); }, 60000));
    ASSERT_FALSE(m_inviato.has_value()) << "the transfer ended before it could be watched";

    // The PDF goes first (the order-intake file only once it is there); the window kept running
    // and repainting.
    EXPECT_TRUE(fineTrasferimenti.isEmpty()) << Text(fineTrasferimenti.join(QLatin1Char(',')));
    const QRegularExpression velocita(QStringLiteral("^Upload speed \\d+,\\d\\d KB/s$"));
    int velocitaViste = 0;
    for (const Istante& i : istanti) {
        SCOPED_TRACE(Text(i.remoto + " " + i.stato));
        velocitaViste += velocita.match(i.stato).hasMatch();
        EXPECT_EQ(i.massimoTotale, dimensioneTesto + dimensionePdf);
        if (i.remoto.endsWith(QLatin1String(".pdf"))) {
            EXPECT_EQ(i.massimoFile, dimensionePdf);
            EXPECT_EQ(i.totale, i.file);
        } else {
            EXPECT_EQ(i.massimoFile, dimensioneTesto);
            EXPECT_EQ(i.totale, dimensionePdf + i.file);
        }
    }
    EXPECT_GE(velocitaViste, 5);
    for (qsizetype k = 1; k < istanti.size(); ++k) {
        EXPECT_GE(istanti[k].totale, istanti[k - 1].totale);
    }
    EXPECT_GT(battiti, 20);
    EXPECT_GT(paint.paint, 3);

    // Cancel: the transfer stops and the dialog closes with Cancel. The half-second figure is
    // measured by bench_ftp; here only a bound no sound build comes near.
    QElapsedTimer orologio;
    qint64 chiusoDopo = -1;
    QObject::connect(dialogo, &QDialog::finished, dialogo, [&](int) { chiusoDopo = orologio.elapsed(); });
    orologio.start();
    QTest::mouseClick(dialogo->Bottone_Annulla(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_inviato.has_value(); }, 60000));
    EXPECT_GE(chiusoDopo, 0);
    EXPECT_LT(chiusoDopo, 2000);
    EXPECT_FALSE(*m_inviato);
    EXPECT_EQ(m_anteprime, 0);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Operation completed.\nThe order was not sent to the supplier: it is still in the order page.")});
    EXPECT_EQ(Righe_Ordine(), 100);
    EXPECT_TRUE(Preferiti().isEmpty());
    // The server never received the whole PDF, and no order-intake file.
    const QString pdfRemoto = QStringLiteral("Velmora/Ordini/") + Nome_Base() + QStringLiteral("_1.pdf");
    EXPECT_LT(QFileInfo(m_server->Path(pdfRemoto)).size(), dimensionePdf);
    EXPECT_EQ(Sul_Server(), QStringList{Nome_Base() + QStringLiteral("_1.pdf")});
    // The send stays recorded with its names, and the next start (or send) removes what it left.
    EXPECT_EQ(File_Ordini().size(), 3);
    m_boxes.clear();
    const Esito_Recupero recupero = Completa_Invii_Interrotti(*m_sessione, [] {
        ADD_FAILURE() << "the order was deleted";
        return false;
    });
    EXPECT_EQ(recupero.annullati, QStringList{Nome_Base()});
    EXPECT_TRUE(Sul_Server().isEmpty()) << Text(Sul_Server().join(QLatin1Char(',')));
    EXPECT_EQ(File_Ordini().size(), 2);
    EXPECT_EQ(Righe_Ordine(), 100);
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(SpedisciTest, FailuresAreShownTheDialogStaysOpenAndCancelKeepsTheOrder) {
    enum class Guasto { Nessuno, Uccidi, Congela };
    struct Caso {
        const char* cosa;
        qint64 throttle;
        QStringList senza;
        QStringList extra;
        Guasto guasto;
        QString inizio;
        QString contiene;
    };
    const QList<Caso> casi = {
        {"missing upload folder",
         0,
         {QStringLiteral("Velmora/Ordini")},
         {},
         Guasto::Nessuno,
         QStringLiteral("Change to folder Velmora/Ordini failed: "),
         QStringLiteral("550")},
        {"refused login",
         0,
         {},
         {QStringLiteral("Password=wrong")},
         Guasto::Nessuno,
         QStringLiteral("Login to "),
         QStringLiteral("530")},
        {"server killed during the upload",
         256 * 1024,
         {},
         {},
         Guasto::Uccidi,
         QStringLiteral("Upload of Velmora/Ordini/01001_20261210_093005_1."),
         QStringLiteral(" failed: ")},
        // A stopped server answers nothing: the idle limit (2 s here) ends the wait.
        {"frozen server",
         256 * 1024,
         {},
         {QStringLiteral("Timeout=2")},
         Guasto::Congela,
         QStringLiteral("Upload of Velmora/Ordini/01001_20261210_093005_1."),
         QStringLiteral("Timeout was reached")},
    };
    Accedi();
    Ordine_Corto();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        Server_Ftp::Opzioni_Server options;
        options.throttleBytesPerSecond = c.throttle;
        Avvia_Server(options, c.senza, c.extra);
        m_boxes.clear();
        Dialogo_Spedisci* dialogo = Invia();
        ASSERT_NE(dialogo, nullptr);
        if (c.guasto != Guasto::Nessuno) {
            Ingrandisci(Ordini() + QLatin1Char('/') + Nome_Base() + QStringLiteral(".pdf"));
        }
        FtpRunner* runner = dialogo->Esecutore();
        ASSERT_NE(runner, nullptr);
        bool guastato = false;
        QObject::connect(runner, &FtpRunner::progress, dialogo, [&](qint64 fatti, qint64, double) {
            if (fatti > 0 && !guastato && c.guasto != Guasto::Nessuno) {
                guastato = true;
                if (c.guasto == Guasto::Uccidi) {
                    m_server->Kill();
                } else {
                    m_server->Freeze();
                }
            }
        });
        QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.errors().isEmpty(); }, 90000));
        EXPECT_EQ(guastato, c.guasto != Guasto::Nessuno);
        ASSERT_EQ(m_boxes.errors().size(), 1);
        // The technical text goes under the box's details.
        ASSERT_EQ(m_boxes.details().size(), 1);
        EXPECT_TRUE(m_boxes.details().first().startsWith(c.inizio)) << Text(m_boxes.details().first());
        EXPECT_TRUE(m_boxes.details().first().contains(c.contiene)) << Text(m_boxes.details().first());
        EXPECT_FALSE(m_boxes.errors().first().contains(c.inizio)) << Text(m_boxes.errors().first());
        // The dialog waits for another OK or Cancel.
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_TRUE(dialogo->Bottone_Ok()->isEnabled());
        EXPECT_FALSE(m_inviato.has_value());
        QTest::mouseClick(dialogo->Bottone_Annulla(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_inviato.has_value(); }, 60000));
        EXPECT_FALSE(*m_inviato);
        EXPECT_EQ(m_boxes.shown().last(), QStringLiteral("Operation completed.\nThe order was not sent to the supplier: it is still in the order page."));
        EXPECT_EQ(Righe_Ordine(), 2);
        // A server that went away keeps what the send stored: its mark stays for the next start.
        EXPECT_EQ(File_Ordini().size(), c.guasto == Guasto::Nessuno ? 2 : 3);
        if (c.guasto == Guasto::Congela) {
            m_server->Thaw();
        }
        m_server.reset();
        // The next case writes its files under the same name again.
        for (const QString& file : File_Ordini()) {
            QFile::remove(Ordini() + QLatin1Char('/') + file);
        }
    }
    EXPECT_TRUE(Preferiti().isEmpty());
}

TEST_F(SpedisciTest, AFailedConnectionSaysInTheCustomersLanguageWhatHappenedAndWhatToDo) {
    struct Caso {
        const char* cosa;
        QStringList extra;  // lines for FORNITORE.INI
        bool chiuso;        // the server is gone: nothing listens on its port
        QString stato;      // the status line after the failure
        QString frase;      // the start of the plain words
        QString consiglio;  // what to do
        QString tecnico;    // in the details
    };
    const QList<Caso> casi = {
        {"closed port", {}, true, QStringLiteral("Nessuna connessione al server."),
         QStringLiteral("Non è stato possibile raggiungere il server del fornitore"),
         QStringLiteral("collegato a internet"), QStringLiteral("Couldn't connect to server")},
        {"refused login", {QStringLiteral("Password=wrong")}, false, QStringLiteral("Accesso rifiutato."),
         QStringLiteral("Il server del fornitore non ha accettato"), QStringLiteral("chiamare il fornitore"),
         QStringLiteral("530")},
    };
    Accedi();
    Ordine_Corto();
    QTranslator italiano;
    ASSERT_TRUE(italiano.load(QStringLiteral("velmora_it"), QStringLiteral(":/i18n")));
    QCoreApplication::installTranslator(&italiano);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        Avvia_Server({}, {}, c.extra);
        const QString indirizzo = m_server->Host_And_Port();
        if (c.chiuso) {
            m_server.reset();
        }
        m_boxes.clear();
        Dialogo_Spedisci* dialogo = Invia();
        ASSERT_NE(dialogo, nullptr);
        // The buttons speak the customer's language too.
        EXPECT_EQ(dialogo->Bottone_Annulla()->text(), QStringLiteral("Annulla"));
        QStringList stati;
        QObject::connect(dialogo->Esecutore(), &FtpRunner::status, dialogo,
                         [&stati](const QString& testo) { stati << testo; });
        QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.errors().isEmpty(); }, 60000));
        // The status line showed the connecting step, and no longer does.
        ASSERT_FALSE(stati.isEmpty());
        EXPECT_TRUE(stati.first().contains(indirizzo)) << Text(stati.first());
        EXPECT_EQ(dialogo->Pannello_Stato()->text(), c.stato);
        EXPECT_TRUE(test::Testo_Intero(dialogo->Pannello_Stato(), c.stato));
        // Plain words first, the technical text (library message, host) under the details.
        ASSERT_EQ(m_boxes.errors().size(), 1);
        const QString errore = m_boxes.errors().first();
        EXPECT_TRUE(errore.startsWith(c.frase)) << Text(errore);
        EXPECT_TRUE(errore.contains(c.consiglio)) << Text(errore);
        EXPECT_FALSE(errore.contains(indirizzo)) << Text(errore);
        ASSERT_EQ(m_boxes.details().size(), 1);
        EXPECT_TRUE(m_boxes.details().first().contains(indirizzo)) << Text(m_boxes.details().first());
        EXPECT_TRUE(m_boxes.details().first().contains(c.tecnico)) << Text(m_boxes.details().first());
        // The dialog waits for another OK or Cancel; the order stays.
        EXPECT_TRUE(dialogo->isVisible());
        EXPECT_TRUE(dialogo->Bottone_Ok()->isEnabled());
        QTest::mouseClick(dialogo->Bottone_Annulla(), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_inviato.has_value(); }, 60000));
        EXPECT_FALSE(*m_inviato);
        EXPECT_EQ(Righe_Ordine(), 2);
        m_server.reset();
        for (const QString& file : File_Ordini()) {
            QFile::remove(Ordini() + QLatin1Char('/') + file);
        }
    }
    QCoreApplication::removeTranslator(&italiano);
}

TEST_F(SpedisciTest, OkAgainAfterAFailureSendsUnderTheNextFreeNames) {
    Accedi();
    Avvia_Server();
    Ordine_Corto();
    // Something in the way of the PDF's first name: its upload fails, and the order-intake file
    // never goes.
    ASSERT_TRUE(
        m_server->Make_Folder(QStringLiteral("Velmora/Ordini/") + Nome_Base() + QStringLiteral("_1.pdf")));
    Chiudi_Anteprime();
    Dialogo_Spedisci* dialogo = Invia();
    ASSERT_NE(dialogo, nullptr);
    QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_boxes.errors().isEmpty(); }, 60000));
    ASSERT_EQ(m_boxes.details().size(), 1);
    EXPECT_TRUE(m_boxes.details().first().startsWith(
        QStringLiteral("Upload of Velmora/Ordini/%1_1.pdf failed: ").arg(Nome_Base())))
        << Text(m_boxes.details().first());
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_TRUE(Sul_Server().isEmpty()) << Text(Sul_Server().join(QLatin1Char(',')));

    ASSERT_TRUE(
        QDir(m_server->Path(QStringLiteral("Velmora/Ordini/") + Nome_Base() + QStringLiteral("_1.pdf")))
            .removeRecursively());
    QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_inviato.has_value() || m_boxes.errors().size() > 1; }, 60000));
    ASSERT_EQ(m_boxes.errors().size(), 1) << Text(m_boxes.errors().last());
    ASSERT_TRUE(m_inviato.has_value());
    EXPECT_TRUE(*m_inviato);
    // One order-intake file: the failed attempt left none.
    EXPECT_EQ(Sul_Server(),
              QStringList({Nome_Base() + QStringLiteral("_1.pdf"), Nome_Base() + QStringLiteral("_1.txt")}));
    EXPECT_EQ(Righe_Ordine(), 0);
    EXPECT_EQ(m_boxes.shown().last(), QStringLiteral("Operation completed."));
}

TEST_F(SpedisciTest, AnOrderTheSupplierHasIsDeletedEvenWhenThePreviewFails) {
    Accedi();
    Avvia_Server();
    Ordine_Corto();
    Chiudi_Anteprime();
    Dialogo_Spedisci* dialogo = Invia();
    ASSERT_NE(dialogo, nullptr);
    // The printout's heading text goes missing after the files were written.
    QHash<QString, QString> testi = fixtures::Testi_Lingua(2);
    testi.remove(QStringLiteral("A28"));
    m_sessione->Testi().Imposta(2, testi);
    QTest::mouseClick(dialogo->Bottone_Ok(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_inviato.has_value(); }, 60000));
    EXPECT_TRUE(*m_inviato);
    EXPECT_EQ(m_anteprime, 0);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("A28"))) << Text(m_boxes.errors().first());
    EXPECT_EQ(m_boxes.shown().last(), QStringLiteral("Operation completed."));
    EXPECT_EQ(Sul_Server().size(), 2);
    EXPECT_EQ(Righe_Ordine(), 0);
    EXPECT_EQ(Preferiti(), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
}

TEST_F(SpedisciTest, WhenTheFilesCannotBeWrittenNothingIsSent) {
    Accedi();
    Avvia_Server();
    Ordine_Corto();
    ASSERT_TRUE(QDir(Ordini()).removeRecursively());
    EXPECT_EQ(Invia(), nullptr);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("ORDERS")))
        << Text(m_boxes.errors().first());
    // No dialog, no M1: the send ended before it.
    EXPECT_EQ(m_boxes.shown().size(), 1);
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_TRUE(Sul_Server().isEmpty());
}

TEST_F(SpedisciTest, AnEmptyOrderIsRefusedWithoutWritingOrSending) {
    Accedi();
    Avvia_Server();
    EXPECT_EQ(Invia(), nullptr);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("The order has no lines: there is nothing to send.")});
    EXPECT_TRUE(m_boxes.errors().isEmpty());
    EXPECT_TRUE(File_Ordini().isEmpty());
    EXPECT_TRUE(Sul_Server().isEmpty());
}

TEST_F(SpedisciTest, TheBackOrderRequestRunsWithoutAWindowAndEndsWithM2) {
    Accedi();
    Avvia_Server();
    std::optional<bool> esito;
    Dialogo_Invia_File* richiesta =
        Richiesta_BackOrders(*m_sessione, &m_finestra, [&esito](bool ok) { esito = ok; });
    ASSERT_NE(richiesta, nullptr);
    EXPECT_FALSE(richiesta->isVisible());
    // A second press while the first request is on its way does nothing.
    EXPECT_EQ(Richiesta_BackOrders(*m_sessione, &m_finestra), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return esito.has_value(); }, 60000));
    EXPECT_TRUE(*esito);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Back-order request sent.")});
    EXPECT_EQ(m_server->File_Content(QStringLiteral("Velmora/BackOrders/01001.INI")), QByteArray(kProfilo));
    EXPECT_EQ(Leggi(m_root + QStringLiteral("/01001.INI")), QByteArray(kProfilo));

    // Without the server's folder: "Error Sending File!" and no M2.
    QDir(m_server->Path(QStringLiteral("Velmora/BackOrders"))).removeRecursively();
    m_boxes.clear();
    esito.reset();
    // The first request is over: a new one starts.
    ASSERT_NE(Richiesta_BackOrders(*m_sessione, &m_finestra, [&esito](bool ok) { esito = ok; }), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return esito.has_value(); }, 60000));
    EXPECT_FALSE(*esito);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Error Sending File!")});
}

TEST_F(SpedisciTest, TheUpdateNoticeForWindowsLeavesNoLocalCopy) {
    Accedi();
    Avvia_Server();
    m_clock.set(QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3)));
    std::optional<bool> esito;
    Segnala_Aggiornamento(*m_sessione, &m_finestra, [&esito](bool ok) { esito = ok; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return esito.has_value(); }, 60000));
    EXPECT_TRUE(*esito);
    EXPECT_EQ(m_server->File_Content(QStringLiteral("Velmora/AggUltimati/01001_20250201_090503.INI")),
              QByteArray(kProfilo));
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/01001_20250201_090503.INI")));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

}  // namespace
}  // namespace velmora
