// Sending without windows: free remote names, the connection probe, the generic upload with its
// size check, the whole send of an order, back-order requests and update notices, against a real
// pyftpdlib server on 127.0.0.1 with the supplier's folder tree.
#include "output/Invio.h"

#include <optional>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "invio_fixture.h"
#include "output/Registro_Invii.h"
#include "platform/ftp/FtpConfig.h"
#include "session/Traduzioni.h"

namespace velmora {
namespace {

using fixtures::Server_Ftp;

// Turns a QString into the std::string that gtest streams and SCOPED_TRACE accept, so failure
// messages show the names involved.
std::string Text(const QString& value) {
    return value.toStdString();
}

// Checks the pure naming helpers: Dividi_Nome splits a local name into stem and extension,
// Nome_Numerato puts "_n" between them, and the back-order and update notices get fixed names
// built from the customer number.
TEST(NomiInvio, PartsOfTheLocalNameAndTheNamesOfTheProfileCopies) {
    struct Caso {
        QString nome;
        QString radice;
        QString estensione;
        QString primo;
    };
    // Example for the fourth case: the first dot starts the extension, which keeps ten characters
    // counting the dot (".abcdefghi"), so the leftover "jkl" goes back onto the stem "x", which
    // becomes "xjkl", and number 1 gives "xjkl_1.abcdefghi".
    const QList<Caso> casi = {
        {"00123_20240305_140709.txt", "00123_20240305_140709", ".txt", "00123_20240305_140709_1.txt"},
        {"00123_20240305_140709.pdf", "00123_20240305_140709", ".pdf", "00123_20240305_140709_1.pdf"},
        // The first dot starts the extension.
        {"a.b.txt", "a", ".b.txt", "a_1.b.txt"},
        // At most ten characters of extension; the rest stays in the stem where it was.
        {"x.abcdefghijkl", "xjkl", ".abcdefghi", "xjkl_1.abcdefghi"},
        {"senza_punto", "senza_punto", "", "senza_punto_1"},
    };
    // Each case is checked three ways: stem, extension, and the first numbered name built from
    // that same split.
    for (const Caso& c : casi) {
        SCOPED_TRACE(Text(c.nome));
        const Parti_Nome parti = Dividi_Nome(c.nome);
        EXPECT_EQ(parti.radice, c.radice);
        EXPECT_EQ(parti.estensione, c.estensione);
        EXPECT_EQ(Nome_Numerato(parti, 1), c.primo);
    }
    // Numbers are written whole, with no padding: 12 gives "_12", not "_012".
    EXPECT_EQ(Nome_Numerato(Dividi_Nome(QStringLiteral("a.txt")), 12), QStringLiteral("a_12.txt"));

    // The customer number is padded to five digits (7 gives "00007"); a wider number such as
    // 123456 is kept whole, not cut.
    EXPECT_EQ(Nome_BackOrders(7), QStringLiteral("00007.INI"));
    EXPECT_EQ(Nome_BackOrders(123456), QStringLiteral("123456.INI"));
    // The moment follows the customer number as yyyyMMdd_HHmmss with zero padding, so 9:05:03 on 1
    // February 2025 gives "20250201_090503".
    EXPECT_EQ(Nome_Aggiornamento(7, QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3))),
              QStringLiteral("00007_20250201_090503.INI"));
    EXPECT_EQ(Nome_Aggiornamento(42, QDateTime(QDate(2024, 3, 4), QTime(23, 59, 59))),
              QStringLiteral("00042_20240304_235959.INI"));
}

// Nome_Remoto_Libero asks the server about numbered names from _1 upward and returns the first one
// it reports absent; each extension is numbered on its own, so .txt files already present do not
// move the PDF off _1.
TEST(NomiInvio, TheFreeNameIsTheFirstTheServerReportsAbsent) {
    Server_Ftp server;
    ASSERT_TRUE(server.Is_Ready()) << Text(server.Error_String());
    ASSERT_TRUE(server.Make_Folder(QStringLiteral("Velmora/Ordini")));
    struct Caso {
        QStringList presenti;
        QString locale;
        QString atteso;
    };
    const QList<Caso> casi = {
        {{}, "00123_20240305_140709.txt", "00123_20240305_140709_1.txt"},
        {{"00123_20240305_140709_1.txt", "00123_20240305_140709_2.txt"},
         "00123_20240305_140709.txt",
         "00123_20240305_140709_3.txt"},
        // The PDF is numbered on its own.
        {{"00123_20240305_140709_1.txt", "00123_20240305_140709_2.txt"},
         "00123_20240305_140709.pdf",
         "00123_20240305_140709_1.pdf"},
        // A gap is filled: only the name asked for counts.
        {{"00123_20240305_140709_2.pdf"}, "00123_20240305_140709.pdf", "00123_20240305_140709_1.pdf"},
        {{"a_1.b.txt"}, "a.b.txt", "a_2.b.txt"},
    };
    // One client moves into the upload folder once, and every case asks for names relative to that
    // folder.
    FtpClient ftp(server.Account());
    ftp.changeFolder(QStringLiteral("Velmora/Ordini"));
    for (const Caso& c : casi) {
        SCOPED_TRACE(Text(c.locale + " after " + c.presenti.join(',')));
        // Each case first empties the folder, so files placed by the previous case cannot change
        // which number is free.
        QDir cartella(server.Path(QStringLiteral("Velmora/Ordini")));
        for (const QString& file : cartella.entryList(QDir::Files)) {
            ASSERT_TRUE(cartella.remove(file));
        }
        for (const QString& presente : c.presenti) {
            ASSERT_TRUE(server.Put_File(QStringLiteral("Velmora/Ordini/") + presente, "earlier order"));
        }
        EXPECT_EQ(Nome_Remoto_Libero(ftp, c.locale), c.atteso);
    }
}

// With SIZE refused, the server cannot say whether a name exists; the call must throw SizeUnknown
// rather than treat the name as free, and the existing _1.txt must stay untouched.
TEST(NomiInvio, AServerThatRefusesSizeStopsTheNamingInsteadOfReusingTheFirstName) {
    Server_Ftp::Opzioni_Server options;
    options.refuseSize = true;
    Server_Ftp server(options);
    ASSERT_TRUE(server.Is_Ready()) << Text(server.Error_String());
    ASSERT_TRUE(
        server.Put_File(QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.txt"), "earlier order"));
    FtpClient ftp(server.Account());
    ftp.changeFolder(QStringLiteral("Velmora/Ordini"));
    try {
        Nome_Remoto_Libero(ftp, QStringLiteral("00123_20240305_140709.txt"));
        FAIL() << "a name was chosen without the server's answer";
    } catch (const FtpError& e) {
        EXPECT_EQ(e.kind(), FtpErrorKind::SizeUnknown);
        EXPECT_TRUE(e.message().contains(QStringLiteral("502 SIZE not implemented."))) << Text(e.message());
    }
    // The earlier file keeps its bytes, proving the naming attempt overwrote nothing.
    EXPECT_EQ(server.File_Content(QStringLiteral("Velmora/Ordini/00123_20240305_140709_1.txt")),
              QByteArray("earlier order"));
}

// A named subclass so the tests below can use TEST_F with the fixture; every test here calls
// Accedi before anything else.
class InvioTest : public test::Invio_Test {};

// Prova_Connessione is given a callback that counts how often it asks the system; a good login
// must not call it, while a refused login calls it exactly once.
TEST_F(InvioTest, TheProbeLogsInAndAsksTheSystemOnlyAfterAFailure) {
    Accedi();
    Avvia_Server();
    int richieste = 0;
    const auto chiedi = [&richieste] { ++richieste; };

    FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
    const Esito_Prova buona = Prova_Connessione(ftp, chiedi);
    EXPECT_TRUE(buona.riuscita) << Text(buona.errore);
    // The reply holds the whole dialogue: the 220 greeting first, then the 230 login answer on a
    // later line.
    EXPECT_TRUE(buona.risposta.startsWith(QStringLiteral("220 "))) << Text(buona.risposta);
    EXPECT_TRUE(buona.risposta.contains(QStringLiteral("\n230 "))) << Text(buona.risposta);
    EXPECT_EQ(richieste, 0);

    // A second Avvia_Server replaces m_server, and the old server goes with the unique_ptr; it
    // also rewrites FORNITORE.INI with the wrong password, so the new client must be built after
    // it, because readFtpAccount reads that file.
    Avvia_Server({}, {}, {QStringLiteral("Password=wrong")});
    FtpClient rifiutato(readFtpAccount(m_sessione->Cartella()));
    const Esito_Prova cattiva = Prova_Connessione(rifiutato, chiedi);
    EXPECT_FALSE(cattiva.riuscita);
    EXPECT_EQ(richieste, 1);
    // The error keeps the server's 530 code, so the refused login can be told apart from a network
    // failure.
    EXPECT_TRUE(cattiva.errore.contains(QStringLiteral("530"))) << Text(cattiva.errore);
}

// A full successful send: the local .txt and .pdf are written, both uploaded under free numbered
// names, the favourites set, and the deletion callback run exactly once.
TEST_F(InvioTest, TheWholeSendUploadsBothFilesMarksTheFavouritesAndDeletesTheOrder) {
    Accedi();
    Avvia_Server();
    // The pre-placed _1.txt is only on the server; the local order files are written by the send
    // itself.
    Ordine_Corto();
    // An earlier partial send left the text file only: the new one takes _2, the PDF _1.
    ASSERT_TRUE(m_server->Put_File(QStringLiteral("Velmora/Ordini/") + Nome_Base() + QStringLiteral("_1.txt"),
                                  "earlier"));
    // The favourites start empty, so the check after the send shows that the send set them.
    EXPECT_TRUE(Preferiti().isEmpty());

    // The deletion callback counts its calls and then deletes for real, so the test sees both how
    // often it ran and its effect.
    FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
    int cancellazioni = 0;
    const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, [&] {
        ++cancellazioni;
        return Cancella_Ordine_Inviato(*m_sessione);
    });
    // On failure remoti is empty and errore explains why, so the message is printed before
    // anything dereferences remoti.
    ASSERT_TRUE(esito.remoti.has_value()) << Text(esito.errore);
    EXPECT_EQ(esito.remoti->testo, Nome_Base() + QStringLiteral("_2.txt"));
    EXPECT_EQ(esito.remoti->pdf, Nome_Base() + QStringLiteral("_1.pdf"));
    EXPECT_TRUE(esito.cancellato);
    EXPECT_EQ(cancellazioni, 1);

    // Both files whole on the server, byte for byte; the earlier file untouched.
    EXPECT_EQ(Sul_Server(),
              QStringList({Nome_Base() + QStringLiteral("_1.pdf"), Nome_Base() + QStringLiteral("_1.txt"),
                           Nome_Base() + QStringLiteral("_2.txt")}));
    // Each remote file must match the local file byte for byte, which shows the upload neither cut
    // nor converted the data.
    EXPECT_EQ(m_server->File_Content(QStringLiteral("Velmora/Ordini/") + esito.remoti->testo),
              Leggi(esito.file->testo));
    // Each line is code;quantity;price, with comma decimals and five places; a note follows "#",
    // and lines end in CRLF, so "A1;3,00000;12,50000#a mano" comes from A1, 3.0, 12.5 and "a
    // mano".
    EXPECT_EQ(Leggi(esito.file->testo), QByteArray("A1;3,00000;12,50000#a mano\r\nA2;1,00000;2,00000\r\n"));
    EXPECT_EQ(m_server->File_Content(QStringLiteral("Velmora/Ordini/") + esito.remoti->pdf),
              Leggi(esito.file->pdf));
    // The PDF starts with the "%PDF" header; its exact bytes are only compared with the server's
    // copy.
    EXPECT_TRUE(Leggi(esito.file->pdf).startsWith("%PDF"));
    EXPECT_EQ(
        m_server->File_Content(QStringLiteral("Velmora/Ordini/") + Nome_Base() + QStringLiteral("_1.txt")),
        QByteArray("earlier"));

    // Favourites of this order only; the order gone, its files kept for the archive with the mark
    // that it reached the supplier; the mark of the send in progress gone.
    EXPECT_EQ(Preferiti(), QStringList({QStringLiteral("A1"), QStringLiteral("A2")}));
    // The order table is emptied by the deletion callback.
    EXPECT_EQ(Righe_Ordine(), 0);
    // The local files stay for the archive next to a ".inviato" mark; no in-progress mark is left.
    EXPECT_EQ(File_Ordini(),
              QStringList({Nome_Base() + QStringLiteral(".inviato"), Nome_Base() + QStringLiteral(".pdf"),
                           Nome_Base() + QStringLiteral(".txt")}));
    // The mark holds the remote names chosen, one key per line: "Testo=" for the text file and
    // "Pdf=" for the PDF.
    EXPECT_EQ(Leggi(Ordini() + QLatin1Char('/') + Nome_Base() + QStringLiteral(".inviato")),
              "Testo=" + esito.remoti->testo.toUtf8() + "\nPdf=" + esito.remoti->pdf.toUtf8() + "\n");
    // The fixture's lines carry prices of their own, so the send asked first (and was told yes).
    EXPECT_EQ(m_boxes.shown(),
              QStringList({QStringLiteral("2 lines of the order differ from the price list (0 no longer in it, 2 "
                                          "with another description or net price): they are marked in the order. "
                                          "Send the order as it stands?"),
                           QStringLiteral("Operation completed.")}));
}

// Three ways the send can fail: a missing folder, a refused login and a refused SIZE. Each must
// show one error with the server's code, then the closing message, and must leave the two order
// lines, both local files and no favourites.
TEST_F(InvioTest, AFailedSendKeepsTheOrderItsFilesAndStillShowsM1) {
    struct Caso {
        const char* cosa;
        Server_Ftp::Opzioni_Server options;
        QStringList senza;
        QStringList extra;
        QString errore;  // the start of the message shown
        QString contiene;
    };
    Server_Ftp::Opzioni_Server rifiutaSize;
    rifiutaSize.refuseSize = true;
    // The SIZE case names _1.pdf, so the PDF's free name is asked for first.
    const QList<Caso> casi = {
        {"missing upload folder",
         {},
         {QStringLiteral("Velmora/Ordini")},
         {},
         QStringLiteral("Change to folder Velmora/Ordini failed: "),
         QStringLiteral("550")},
        {"refused login",
         {},
         {},
         {QStringLiteral("Password=wrong")},
         QStringLiteral("Login to "),
         QStringLiteral("530")},
        {"server refusing SIZE",
         rifiutaSize,
         {},
         {},
         QStringLiteral("Size request for Velmora/Ordini/01001_20261210_093005_1.pdf failed: "),
         QStringLiteral("502 SIZE not implemented.")},
    };
    // The order is written once and reused; every case must leave it as it was.
    Accedi();
    Ordine_Corto();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        // Each case starts its own server with its own options, missing folders and extra config
        // lines.
        Avvia_Server(c.options, c.senza, c.extra);
        m_boxes.clear();
        FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
        // The deletion callback must never run here; if it does, the case fails.
        const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, [] {
            ADD_FAILURE() << "the order was deleted";
            return false;
        });
        EXPECT_FALSE(esito.remoti.has_value());
        EXPECT_FALSE(esito.cancellato);
        ASSERT_EQ(m_boxes.errors().size(), 1);
        EXPECT_TRUE(m_boxes.errors().first().startsWith(c.errore)) << Text(m_boxes.errors().first());
        EXPECT_TRUE(m_boxes.errors().first().contains(c.contiene)) << Text(m_boxes.errors().first());
        EXPECT_EQ(m_boxes.shown().last(), QStringLiteral("Operation completed.\nThe order was not sent to the "
                                                         "supplier: it is still in the order page."));
        EXPECT_EQ(Righe_Ordine(), 2);
        EXPECT_TRUE(Preferiti().isEmpty());
        // Two local files means the .txt and the .pdf, with no .inviato or in-progress mark.
        EXPECT_EQ(File_Ordini().size(), 2);
        // In the missing-folder case the server has no upload folder to list, so the listing is
        // checked only where the folder exists.
        if (QFileInfo::exists(m_server->Path(QStringLiteral("Velmora/Ordini")))) {
            EXPECT_TRUE(Sul_Server().isEmpty()) << Text(Sul_Server().join(','));
        }
        // Stops this case's server before the next one starts.
        m_server.reset();
        // The next case writes its files under the same name again.
        for (const QString& file : File_Ordini()) {
            // Removes every file in ORDERS so the next case starts with an empty folder.
            QFile::remove(Ordini() + QLatin1Char('/') + file);
        }
    }
}

// A server that refuses some files: the order-intake file never stands there without its PDF,
// and what the failed send stored is removed again, so the next attempt starts clean.
TEST_F(InvioTest, AServerThatRefusesAFileKeepsNoFileOfTheFailedSend) {
    // One refused pattern per case, with the error it must cause; the pattern applies to the name
    // being stored.
    const struct {
        const char* rifiuta;
        const char* errore;
    } casi[] = {
        {"*.pdf", "Upload of Velmora/Ordini/01001_20261210_093005_1.pdf failed: "},
        {"*.txt", "Renaming Velmora/Ordini/.01001_20261210_093005_1.txt.part to 01001_20261210_093005_1.txt failed: "},
    };
    Accedi();
    Ordine_Corto();
    for (const auto& c : casi) {
        SCOPED_TRACE(c.rifiuta);
        Server_Ftp::Opzioni_Server options;
        options.refuseStore = QString::fromLatin1(c.rifiuta);
        Avvia_Server(options);
        m_boxes.clear();
        FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
        // No deletion callback is passed; the send fails before it would be needed.
        const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, {});
        EXPECT_FALSE(esito.remoti.has_value());
        EXPECT_FALSE(esito.cancellato);
        ASSERT_EQ(m_boxes.errors().size(), 1);
        EXPECT_TRUE(m_boxes.errors().first().startsWith(QString::fromLatin1(c.errore)))
            << Text(m_boxes.errors().first());
        EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("550"))) << Text(m_boxes.errors().first());
        // Nothing of the send on the server, hidden files included; the order and its files kept,
        // no mark of a send in progress left.
        EXPECT_TRUE(QDir(m_server->Path(QStringLiteral("Velmora/Ordini")))
                        .entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)
                        .isEmpty())
            << Text(Sul_Server().join(','));
        EXPECT_EQ(Righe_Ordine(), 2);
        // Only the two order files remain locally; no mark of a send in progress is left.
        EXPECT_EQ(File_Ordini(),
                  QStringList({Nome_Base() + QStringLiteral(".pdf"), Nome_Base() + QStringLiteral(".txt")}));
        m_server.reset();
        for (const QString& file : File_Ordini()) {
            QFile::remove(Ordini() + QLatin1Char('/') + file);
        }
    }
}

// The sends a killed run left in progress, settled from the orders folder alone where it can
// tell: the mark that the order arrived finishes the send, a send that chose no names yet is
// dropped, one that may have arrived waits for the server.
TEST_F(InvioTest, SendsLeftInProgressAreSettledFromTheirMarks) {
    Accedi();
    Ordine_Corto();
    const QString base = Nome_Base();
    // The remote names a send would have chosen, both numbered _1.
    const Nomi_Remoti nomi{base + QStringLiteral("_1.txt"), base + QStringLiteral("_1.pdf")};
    // The local .txt lists A1 alone, while the order table holds A1 and A2; this is what makes the
    // favourites come out as A1 only below.
    for (const QString& file : {base + QStringLiteral(".txt"), base + QStringLiteral(".pdf")}) {
        QFile f(Ordini() + QLatin1Char('/') + file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("A1;3,00000;12,50000\r\n");
    }
    // Each run passes a null second argument and the real deletion, so all three outcomes below
    // follow from the marks in ORDERS alone.
    const auto completa = [this] {
        return Completa_Invii_Interrotti(*m_sessione, nullptr, [this] { return Cancella_Ordine_Inviato(*m_sessione); });
    };

    // Names chosen, nothing known: the server must be asked; without it the mark waits.
    registro_invii::Scrivi_In_Corso(Ordini(), base, nomi);
    // With names chosen and no server to ask, the send is listed as suspended and both the order
    // and its mark stay.
    Esito_Recupero esito = completa();
    EXPECT_EQ(esito.sospesi, QStringList{base});
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_TRUE(registro_invii::Leggi_In_Corso(Ordini(), base).has_value());

    // No names yet: nothing took its name on the server; the mark goes, the order stays.
    registro_invii::Scrivi_In_Corso(Ordini(), base);
    // Such a send is cancelled: its mark goes and the order keeps its two lines.
    esito = completa();
    EXPECT_EQ(esito.annullati, QStringList{base});
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_FALSE(registro_invii::Leggi_In_Corso(Ordini(), base).has_value());

    // Arrived: the order is emptied and its favourites marked, the mark of the send goes.
    registro_invii::Scrivi_In_Corso(Ordini(), base, nomi);
    // The arrival mark on top of the in-progress mark means the order reached the supplier.
    registro_invii::Scrivi_Inviato(Ordini(), base, nomi);
    esito = completa();
    EXPECT_EQ(esito.completati, QStringList{base});
    EXPECT_EQ(Righe_Ordine(), 0);
    // The favourites come from the sent text file, so only A1 is set, although the order table
    // held A2 as well.
    EXPECT_EQ(Preferiti(), QStringList{QStringLiteral("A1")});
    EXPECT_FALSE(registro_invii::Leggi_In_Corso(Ordini(), base).has_value());
    ASSERT_TRUE(registro_invii::Leggi_Inviato(Ordini(), base).has_value());
    // The arrival mark keeps the remote names it was given.
    EXPECT_EQ(registro_invii::Leggi_Inviato(Ordini(), base)->pdf, nomi.pdf);
    // Recovery shows no message boxes.
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

// With no lines, the send stops at once: esito.vuoto is set, no local file is written, nothing is
// uploaded, and the deletion callback is never called.
TEST_F(InvioTest, AnEmptyOrderIsRefusedAndNothingIsWrittenOrSent) {
    Accedi();
    Avvia_Server();
    FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
    const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, [] {
        ADD_FAILURE() << "the order was deleted";
        return false;
    });
    EXPECT_TRUE(esito.vuoto);
    EXPECT_FALSE(esito.file.has_value());
    EXPECT_FALSE(esito.remoti.has_value());
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("The order has no lines: there is nothing to send.")});
    EXPECT_TRUE(File_Ordini().isEmpty());
    EXPECT_TRUE(Sul_Server().isEmpty());
    // In the customer's language.
    Traduzioni traduzioni(m_sessione->Cliente());
    traduzioni.Installa(3);
    m_boxes.clear();
    Invia_Ordine(*m_sessione, *m_gestione, ftp, {});
    EXPECT_EQ(m_boxes.shown(),
              QStringList{QStringLiteral("Die Bestellung hat keine Zeilen: es gibt nichts zu senden.")});
}

// The fixture's lines differ from the price list; when the question is answered no, nothing is
// written locally or sent, and the order stays.
TEST_F(InvioTest, LinesThatDifferFromThePriceListAreSentOnlyWhenTheUserSaysSo) {
    Accedi();
    Avvia_Server();
    Ordine_Corto();  // its lines carry prices the price list does not give
    FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
    m_boxes.answerConfirm(false);
    const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, [] {
        ADD_FAILURE() << "the order was deleted";
        return false;
    });
    EXPECT_FALSE(esito.file.has_value());
    EXPECT_FALSE(esito.remoti.has_value());
    // Only the question is shown, with no closing message afterwards.
    ASSERT_EQ(m_boxes.shown().size(), 1);
    EXPECT_TRUE(m_boxes.shown().first().startsWith(QStringLiteral("2 lines of the order differ")));
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_TRUE(File_Ordini().isEmpty());
    EXPECT_TRUE(Sul_Server().isEmpty());
}

// Grows the local file when its upload has ended, before the size check: the server's copy no
// longer matches it.
struct Allunga final : FtpEvents {
    QString file;
    // Runs once each upload has ended; only a remote name ending in ".pdf" grows the local file,
    // adding 4 bytes ("more") before the size check compares the two sizes.
    void transferFinished(FtpDirection, const QString& remoto, qint64, bool) override {
        if (remoto.endsWith(QLatin1String(".pdf"))) {
            QFile f(file);
            if (f.open(QIODevice::Append)) {
                f.write("more");
            }
        }
    }
};

// The server keeps the bytes that were sent, while the local PDF is 4 bytes longer, so the size
// check must fail the send and leave the order alone.
TEST_F(InvioTest, AStoredSizeThatDiffersFailsTheSend) {
    Accedi();
    Avvia_Server();
    Ordine_Corto();
    FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
    Allunga allunga;
    allunga.file = Ordini() + QLatin1Char('/') + Nome_Base() + QStringLiteral(".pdf");
    ftp.setEvents(&allunga);
    const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, {});
    EXPECT_FALSE(esito.remoti.has_value());
    EXPECT_FALSE(esito.cancellato);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    // What the server holds is the final local size minus the 4 bytes added: 5000 bytes sent would
    // leave a 5004-byte local file.
    const qint64 inviati = QFileInfo(allunga.file).size() - 4;
    // The message gives the server's size first, then the local path in native separators, then
    // the local size.
    EXPECT_EQ(
        m_boxes.errors().first(),
        QStringLiteral("Upload of Velmora/Ordini/%1_1.pdf failed: the server holds %2 bytes, the local file "
                       "%3 has %4 bytes.")
            .arg(Nome_Base())
            .arg(inviati)
            .arg(QDir::toNativeSeparators(allunga.file))
            .arg(inviati + 4));
    EXPECT_EQ(Righe_Ordine(), 2);
    EXPECT_TRUE(Preferiti().isEmpty());
}

// Kills the server as soon as the PDF's bytes begin to move.
struct Uccidi final : FtpEvents {
    Server_Ftp* server = nullptr;
    // Kills the server at the first progress report with bytes done, while it still reports ready
    // and has a process id.
    void progress(const FtpProgress& progress) override {
        if (progress.done > 0 && server->Is_Ready() && server->Process_Id() != 0) {
            server->Kill();
        }
    }
};

TEST_F(InvioTest, AServerKilledDuringTheUploadFailsTheSendAndKeepsTheOrder) {
    Accedi();
    Server_Ftp::Opzioni_Server lento;
    // 32 KiB per second and the 300-line order make the PDF upload last long enough to be cut off
    // in the middle.
    lento.throttleBytesPerSecond = 32 * 1024;
    Avvia_Server(lento);
    Ordine_Lungo();
    FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
    Uccidi uccidi;
    uccidi.server = m_server.get();
    ftp.setEvents(&uccidi);
    const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, {});
    EXPECT_FALSE(esito.remoti.has_value());
    ASSERT_EQ(m_boxes.errors().size(), 1);
    // The failure is reported on _1.pdf, the first file uploaded.
    EXPECT_TRUE(m_boxes.errors().first().startsWith(
        QStringLiteral("Upload of Velmora/Ordini/%1_1.pdf failed: ").arg(Nome_Base())))
        << Text(m_boxes.errors().first());
    EXPECT_EQ(m_boxes.shown().last(), QStringLiteral("Operation completed.\nThe order was not sent to the "
                                                     "supplier: it is still in the order page."));
    // All 300 lines stay in the order.
    EXPECT_EQ(Righe_Ordine(), 300);
}

// The server only accepts TLS; the send must succeed over it and upload the PDF whole.
TEST_F(InvioTest, TheSendWorksOverTlsWhenTheSupplierRequiresIt) {
    Accedi();
    Server_Ftp::Opzioni_Server tls;
    tls.tls = true;
    tls.tlsRequired = true;
    Avvia_Server(tls);
    Ordine_Corto();
    const FtpAccount account = readFtpAccount(m_sessione->Cartella());
    // Checks that the account read from FORNITORE.INI requires TLS, so a plain-FTP success cannot
    // pass this test.
    ASSERT_TRUE(account.tlsRequired);
    FtpClient ftp(account);
    const Esito_Invio_Ordine esito = Invia_Ordine(*m_sessione, *m_gestione, ftp, {});
    ASSERT_TRUE(esito.remoti.has_value()) << Text(esito.errore);
    EXPECT_EQ(m_server->File_Content(QStringLiteral("Velmora/Ordini/") + esito.remoti->pdf),
              Leggi(esito.file->pdf));
    EXPECT_EQ(Righe_Ordine(), 0);
}

// Each of two profiles in turn is written to 01001.INI, the back-order name for customer 1001,
// both in the installation folder and on the server, replacing the previous copy each time.
TEST_F(InvioTest, BackOrderRequestsReplaceTheLocalAndTheServersCopy) {
    Accedi();
    Avvia_Server();
    const QString locale = m_root + QStringLiteral("/01001.INI");
    const QString remoto = QStringLiteral("Velmora/BackOrders/01001.INI");
    for (const QByteArray& profilo :
         {QByteArray(kProfilo), QByteArray("[Utente]\r\nNome=Anna Rossi\r\nLingua=2\r\n")}) {
        Scrivi_Profilo(profilo);
        FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
        const Esito_Upload esito = Richiesta_BackOrders(*m_sessione, ftp);
        EXPECT_TRUE(esito.riuscito) << Text(esito.errore);
        // The local copy is exactly the current profile, so the second round replaced the first.
        EXPECT_EQ(Leggi(locale), profilo);
        EXPECT_EQ(m_server->File_Content(remoto), profilo);
    }
    // Replacing leaves a single file on the server, with no numbered copies.
    EXPECT_EQ(Sul_Server(QStringLiteral("Velmora/BackOrders")), QStringList{QStringLiteral("01001.INI")});
    EXPECT_TRUE(m_boxes.shown().isEmpty()) << Text(m_boxes.shown().join('|'));
}

// Generic upload failures: each must report failure and show "Error Sending File!"; the refused
// login also shows the connection message first.
TEST_F(InvioTest, AFailedGenericUploadSaysErrorSendingFile) {
    Server_Ftp::Opzioni_Server rifiutaSize;
    rifiutaSize.refuseSize = true;
    struct Caso {
        const char* cosa;
        Server_Ftp::Opzioni_Server options;
        QStringList senza;
        QStringList extra;
        bool senzaProfilo;
        QStringList mostrati;
        QString errore;
        // Only the refused-SIZE case stores the file, and it still fails because the stored size
        // cannot be confirmed.
        bool memorizzato;  // the file is on the server all the same
    };
    const QString errore = QStringLiteral("Error Sending File!");
    const QList<Caso> casi = {
        {"missing folder",
         {},
         {QStringLiteral("Velmora/BackOrders")},
         {},
         false,
         {errore},
         QStringLiteral("Change to folder Velmora/BackOrders failed: "),
         false},
        {"refused login",
         {},
         {},
         {QStringLiteral("Password=wrong")},
         false,
         {QStringLiteral("You must have a Internet Connection to Continue!"), errore},
         QStringLiteral("Login to "),
         false},
        // Stored, but it cannot be confirmed.
        {"size refused",
         rifiutaSize,
         {},
         {},
         false,
         {errore},
         QStringLiteral(
             "Upload of Velmora/BackOrders/01001.INI failed: the stored size could not be checked."),
         true},
        {"profile missing",
         {},
         {},
         {},
         true,
         {errore},
         QStringLiteral("Upload of Velmora/BackOrders/01001.INI failed: "),
         false},
    };
    Accedi();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.cosa);
        Avvia_Server(c.options, c.senza, c.extra);
        // Removing VELMORA.INI leaves the back-order request with no profile to upload.
        if (c.senzaProfilo) {
            ASSERT_TRUE(QFile::remove(m_root + QStringLiteral("/VELMORA.INI")));
        }
        m_boxes.clear();
        FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
        const Esito_Upload esito = Richiesta_BackOrders(*m_sessione, ftp);
        EXPECT_FALSE(esito.riuscito);
        // senzaConnessione is true only where two messages are expected, which is the refused
        // login case alone.
        EXPECT_EQ(esito.senzaConnessione, c.mostrati.size() == 2);
        EXPECT_EQ(m_boxes.shown(), c.mostrati);
        EXPECT_TRUE(esito.errore.startsWith(c.errore)) << Text(esito.errore);
        // Shows whether the file reached the server even though the upload reported failure.
        EXPECT_EQ(m_server->Has_File(QStringLiteral("Velmora/BackOrders/01001.INI")), c.memorizzato);
        m_server.reset();
    }
}

// The fixed clock names the notice after customer 1001 and the moment 2025-02-01 09:05:03; the
// profile is uploaded and no local copy is kept.
TEST_F(InvioTest, TheUpdateNoticeIsNamedByTheMomentAndLeavesNoLocalCopy) {
    Accedi();
    Avvia_Server();
    m_clock.set(QDateTime(QDate(2025, 2, 1), QTime(9, 5, 3)));
    const QString nome = QStringLiteral("01001_20250201_090503.INI");
    FtpClient ftp(readFtpAccount(m_sessione->Cartella()));
    EXPECT_TRUE(Segnala_Aggiornamento(*m_sessione, ftp));
    EXPECT_EQ(m_server->File_Content(QStringLiteral("Velmora/AggUltimati/") + nome), QByteArray(kProfilo));
    EXPECT_FALSE(QFileInfo::exists(m_root + QLatin1Char('/') + nome));
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // Without the server's folder: false, the message, and still no local copy.
    QDir(m_server->Path(QStringLiteral("Velmora/AggUltimati"))).removeRecursively();
    m_clock.set(QDateTime(QDate(2025, 2, 1), QTime(9, 6, 0)));
    EXPECT_FALSE(Segnala_Aggiornamento(*m_sessione, ftp));
    // The failure shows the generic send error and no other message.
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("Error Sending File!")});
    EXPECT_FALSE(QFileInfo::exists(m_root + QStringLiteral("/01001_20250201_090600.INI")));
}

}  // namespace
}  // namespace velmora
