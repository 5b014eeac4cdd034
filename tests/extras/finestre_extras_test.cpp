// The news page, the contact dialog and the catalogue's buttons that reach the supplier, driven
// as a user drives them; the shell and the boxes are the session's test doubles.
#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QUrl>
#include <QUrlQuery>

#include "browser/ui/Pagina_Catalogo.h"
#include "extras/Extras_Test.h"
#include "extras/ui/Extras_Fornitore.h"
#include "extras/ui/Dialogo_Contatti.h"
#include "extras/ui/Pagina_News.h"

namespace velmora {
namespace {

// The main window's pages as far as the extras see them: catalogue, two other pages, news.
class Finestre_Extras : public test::Sessione_Extras {
protected:
    void SetUp() override {
        test::Sessione_Extras::SetUp();
        m_pagine = std::make_unique<QTabWidget>();
        m_pagine->resize(900, 700);
        m_catalogo = new Pagina_Catalogo(*m_sessione, m_pagine.get());
        m_news = new Pagina_News(*m_sessione, m_pagine.get());
        m_pagine->addTab(m_catalogo, QStringLiteral("Catalogo"));
        m_pagine->addTab(new QWidget(m_pagine.get()), QStringLiteral("Ordine"));
        m_pagine->addTab(new QWidget(m_pagine.get()), QStringLiteral("Archivio"));
        m_pagine->addTab(m_news, QStringLiteral("News"));
        m_extras = new Extras_Fornitore(*m_sessione, m_pagine.get(), m_catalogo, m_news, m_pagine.get());
        m_pagine->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pagine.get()));
    }

    void TearDown() override { m_pagine.reset(); }

    QString News(const QString& nome) const { return m_root + QStringLiteral("/NEWS/") + nome; }
    int Riga() const { return m_news->Griglia()->currentIndex().row(); }
    QString Nota_Corrente() const {
        const Notizia* n = m_news->Modello()->Notizia(Riga());
        return n ? n->nota.left(2) : QString();
    }
    void Vai_A(int row) { m_news->Griglia()->setCurrentIndex(m_news->Modello()->index(row, 1)); }

    // Opens the contact dialog from the toolbar; `dentro` runs while it is open, then it closes.
    void Con_Contatti(const std::function<void(Dialogo_Contatti*)>& dentro) {
        bool aperto = false;
        const QMetaObject::Connection c = QObject::connect(m_extras, &Extras_Fornitore::Contatti_Aperti,
                                                           m_extras, [&](Dialogo_Contatti* dialogo) {
                                                               aperto = true;
                                                               EXPECT_TRUE(dialogo->isVisible());
                                                               dentro(dialogo);
                                                               dialogo->Ok()->click();
                                                           });
        m_catalogo->Azione(Azione_Barra::Mostra_Contatti)->trigger();
        QObject::disconnect(c);
        EXPECT_TRUE(aperto);
    }

    std::unique_ptr<QTabWidget> m_pagine;
    Pagina_Catalogo* m_catalogo = nullptr;
    Pagina_News* m_news = nullptr;
    Extras_Fornitore* m_extras = nullptr;
};

TEST_F(Finestre_Extras, NewsPageShowsTheLanguagesRowsAndTheirPictures) {
    test::Prepara_News(m_root);
    Carica(1002, 1);
    QAbstractItemModelTester tester(m_news->Modello(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    m_pagine->setCurrentWidget(m_news);
    ASSERT_EQ(m_news->Modello()->rowCount(), 5);
    EXPECT_EQ(Riga(), 0);
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // The grid as designed: read-only, whole rows, money green, blank titles, tall resizable rows.
    QTableView* griglia = m_news->Griglia();
    EXPECT_EQ(griglia->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(griglia->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(griglia->palette().color(QPalette::Base), QColor(192, 220, 192));
    EXPECT_EQ(griglia->verticalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    EXPECT_EQ(griglia->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    const int normale = griglia->fontMetrics().height() + 4;
    EXPECT_NEAR(griglia->rowHeight(0), normale * 6.94, 1.0);
    EXPECT_GT(griglia->columnWidth(1), griglia->columnWidth(0) * 5);
    EXPECT_TRUE(griglia->wordWrap());

    // The first row's picture, 400 x 100, fitted into the box with its proportions.
    QLabel* box = m_news->Immagine();
    EXPECT_TRUE(m_news->rect().contains(QRect(box->mapTo(m_news, QPoint(0, 0)), box->size())));
    ASSERT_FALSE(m_news->Foto().isNull());
    EXPECT_EQ(m_news->Foto().size(), QSize(400, 100));
    const QPixmap mostrata = box->pixmap();
    ASSERT_FALSE(mostrata.isNull());
    EXPECT_NEAR(double(mostrata.width()) / mostrata.height(), 4.0, 0.05);
    EXPECT_TRUE(mostrata.width() <= box->width() && mostrata.height() <= box->height());
    EXPECT_TRUE(mostrata.width() == box->contentsRect().width() ||
                mostrata.height() == box->contentsRect().height());

    // A row without picture, and one whose file is missing: an empty box, no message.
    for (int r : {1, 2}) {
        Vai_A(r);
        EXPECT_TRUE(m_news->Foto().isNull()) << r;
        EXPECT_TRUE(box->pixmap().isNull()) << r;
    }
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // A file that is no picture: the error box names it, the box is empty, the grid goes on.
    Vai_A(3);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().startsWith(News(QStringLiteral("rotta.jpg"))))
        << m_boxes.errors().first().toStdString();
    EXPECT_TRUE(m_news->Foto().isNull());
    griglia->setFocus();
    QTest::keyClick(griglia, Qt::Key_Down);
    EXPECT_EQ(Riga(), 4);
    EXPECT_EQ(m_news->Foto().size(), QSize(100, 200));
    EXPECT_NEAR(double(box->pixmap().width()) / box->pixmap().height(), 0.5, 0.05);

    // A double-click on the picture opens its file through the shell, exactly that path.
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(m_shell.opened(), QStringList{News(QStringLiteral("blu.bmp"))});
    // A row without a picture opens nothing; one whose file is missing says so.
    Vai_A(1);
    QTest::mouseDClick(box, Qt::LeftButton);
    Vai_A(2);
    m_boxes.clear();
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(m_shell.opened().size(), 1);
    EXPECT_EQ(m_boxes.shown(),
              QStringList{QStringLiteral("Unable to open %1!").arg(News(QStringLiteral("manca.jpg")))});

    // Leaving the page and coming back reads the table again from its first row.
    m_pagine->setCurrentIndex(1);
    m_pagine->setCurrentWidget(m_news);
    EXPECT_EQ(Riga(), 0);
    EXPECT_EQ(Nota_Corrente(), QStringLiteral("F1"));
    EXPECT_EQ(m_news->Foto().size(), QSize(400, 100));
}

TEST_F(Finestre_Extras, NewsPageWithoutTableOrWithADamagedOne) {
    // No table: "No News!" and back to the catalogue.
    m_pagine->setCurrentIndex(2);
    m_pagine->setCurrentWidget(m_news);
    EXPECT_EQ(m_boxes.shown(), QStringList{QStringLiteral("No News!")});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return m_pagine->currentWidget() == static_cast<QWidget*>(m_catalogo); }));
    EXPECT_EQ(m_news->Modello()->rowCount(), 0);

    // A damaged table: the error box, an empty page that stays the active page.
    test::Prepara_News(m_root);
    Carica(1002, 1);
    m_pagine->setCurrentWidget(m_news);
    ASSERT_EQ(m_news->Modello()->rowCount(), 5);
    m_pagine->setCurrentWidget(m_catalogo);
    test::Scrivi_File(News(QStringLiteral("NEWS.DBF")), QByteArray(700, '\x03'));
    m_boxes.clear();
    m_pagine->setCurrentWidget(m_news);
    EXPECT_EQ(m_boxes.errors().size(), 1);
    EXPECT_EQ(m_news->Modello()->rowCount(), 0);
    EXPECT_TRUE(m_news->Foto().isNull());
    QTest::qWait(0);
    EXPECT_EQ(m_pagine->currentWidget(), static_cast<QWidget*>(m_news));

    // A language without rows: an empty list and an empty picture box, no message.
    test::Prepara_News(m_root);
    Carica(1003, 2);
    m_boxes.clear();
    m_pagine->setCurrentWidget(m_catalogo);
    m_pagine->setCurrentWidget(m_news);
    EXPECT_EQ(m_news->Modello()->rowCount(), 0);
    EXPECT_TRUE(m_news->Immagine()->pixmap().isNull());
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(Finestre_Extras, UpdateEmptiesTheNewsAndShowsTheNewOnes) {
    test::Prepara_News(m_root);
    Carica(1002, 1);
    m_pagine->setCurrentWidget(m_news);
    ASSERT_EQ(m_news->Modello()->rowCount(), 5);

    // Svuota_News: the page lets go and every file of the folder goes.
    EXPECT_TRUE(m_extras->Svuota_News().isEmpty());
    EXPECT_EQ(m_news->Modello()->rowCount(), 0);
    EXPECT_TRUE(m_news->Immagine()->pixmap().isNull());
    EXPECT_TRUE(QDir(m_root + QStringLiteral("/NEWS")).entryList(QDir::Files).isEmpty());

    // New news arrive; Mostra_News on the page that is already active reads them.
    test::Scrivi_News(News(QStringLiteral("NEWS.DBF")),
                     {{QStringLiteral("2026-12-01"), QStringLiteral("N1 Nouvelle"), QString(), 1, 1},
                      {QStringLiteral("2026-12-02"), QStringLiteral("N2 Encore"), QString(), 2, 1}});
    m_extras->Mostra_News();
    EXPECT_EQ(m_news->Modello()->rowCount(), 2);
    EXPECT_EQ(Nota_Corrente(), QStringLiteral("N1"));

    // From another page it becomes the active page and reads them from the first row.
    Vai_A(1);
    m_pagine->setCurrentWidget(m_catalogo);
    m_extras->Mostra_News();
    EXPECT_EQ(m_pagine->currentWidget(), static_cast<QWidget*>(m_news));
    EXPECT_EQ(Nota_Corrente(), QStringLiteral("N1"));
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(Finestre_Extras, ToolbarButtonsOpenTheLinksOfTheLanguage) {
    Fornitore("[Fornitore]\nEmail=ordini@velmora.example\n");
    test::Scrivi_File(m_root + QStringLiteral("/readme.html"), "<html></html>");
    for (int lingua = 0; lingua < 4; ++lingua) {
        Carica(1001, lingua);
        const qsizetype prima = m_shell.opened().size();
        for (Azione_Barra azione :
             {Azione_Barra::Mail_Fornitore, Azione_Barra::Apri_Link_1003, Azione_Barra::Apri_Link_1002,
              Azione_Barra::Apri_Link_1004, Azione_Barra::Apri_Guida}) {
            m_catalogo->Azione(azione)->trigger();
        }
        EXPECT_EQ(m_shell.opened().mid(prima),
                  (QStringList{QStringLiteral("mailto:ordini@velmora.example"), Testo(lingua, "A1003"),
                               Testo(lingua, "A1002"), Testo(lingua, "A1004"),
                               m_root + QStringLiteral("/readme.html")}))
            << lingua;
    }
    EXPECT_TRUE(m_boxes.shown().isEmpty());

    // Without the user guide, or with an empty link: a message, nothing for the shell.
    QFile::remove(m_root + QStringLiteral("/readme.html"));
    m_sessione->Testi().Imposta(0, {{QStringLiteral("A1003"), QStringLiteral("   ")}});
    const qsizetype prima = m_shell.opened().size();
    m_catalogo->Azione(Azione_Barra::Apri_Guida)->trigger();
    m_catalogo->Azione(Azione_Barra::Apri_Link_1003)->trigger();
    EXPECT_EQ(m_shell.opened().size(), prima);
    EXPECT_EQ(m_boxes.shown(),
              (QStringList{QStringLiteral("Unable to open %1!").arg(m_root + QStringLiteral("/README.HTML")),
                           QStringLiteral("No address is set for this link!")}));

    // Unusable settings: the error box says which, the shell gets nothing.
    m_boxes.clear();
    Fornitore("[Fornitore]\nEmail=ordini@velmora.example&body=x\n");
    m_catalogo->Azione(Azione_Barra::Mail_Fornitore)->trigger();
    EXPECT_EQ(m_shell.opened().size(), prima);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("Email=ordini@velmora.example&body=x")));
}

TEST_F(Finestre_Extras, ContactDialogShowsTheSalesContactAndOpensItsLinks) {
    Fornitore(
        "[Fornitore]\nEmail=ordini@velmora.example\nRagioneSociale=Velmora Forniture S.p.A.\n"
        "Indirizzo=Via Europa 12\nCitta=24040 Bergamo\nTelefono=035 5550100\nFax=035 5550199\n");
    for (int lingua = 0; lingua < 4; ++lingua) {
        Carica(1001, lingua);
        m_catalogo->Azione(Azione_Barra::Mostra_Contatti)->setText(Testo(lingua, "A56"));
        Con_Contatti([&](Dialogo_Contatti* d) {
            EXPECT_EQ(d->windowTitle(), Testo(lingua, "A56"));
            EXPECT_EQ(d->Riquadro()->title(), Testo(lingua, "A75"));
            EXPECT_EQ(d->Etichetta_Nome()->text(), Testo(lingua, "A72"));
            EXPECT_EQ(d->Etichetta_Telefono()->text(), Testo(lingua, "A73"));
            EXPECT_EQ(d->Etichetta_Email()->text(), Testo(lingua, "A74"));
            EXPECT_EQ(d->Bottone_Sito()->text(), Testo(lingua, "A76"));
            EXPECT_EQ(d->Bottone_Sito()->toolTip(), Testo(lingua, "A1001"));
            EXPECT_EQ(d->Bottone_Azienda()->text(), Testo(lingua, "A77"));
            EXPECT_EQ(d->Bottone_Azienda()->toolTip(), Testo(lingua, "A1004"));
            EXPECT_EQ(d->Ragione_Sociale()->text(), QStringLiteral("Velmora Forniture S.p.A."));
            EXPECT_EQ(d->Indirizzo()->text(), QStringLiteral("Via Europa 12"));
            EXPECT_EQ(d->Citta()->text(), QStringLiteral("24040 Bergamo"));
            EXPECT_EQ(d->Telefono_Fax()->text(), QStringLiteral("Tel. 035 5550100  Fax 035 5550199"));
            EXPECT_EQ(d->Nome()->text(), QStringLiteral("Giulia Bianchi"));
            EXPECT_EQ(d->Telefono()->text(), QStringLiteral("+39 035 555 0101"));
            EXPECT_EQ(d->Bottone_Email()->text(), QStringLiteral("giulia.bianchi@velmora.example"));
            EXPECT_GE(d->width(), 369);
            EXPECT_GE(d->height(), 324);
            EXPECT_FALSE(d->Logo()->pixmap().isNull());
            // Every caption whole.
            for (QPushButton* b : {d->Bottone_Sito(), d->Bottone_Azienda(), d->Bottone_Email()}) {
                EXPECT_GE(b->width(), b->fontMetrics().horizontalAdvance(b->text()))
                    << b->text().toStdString();
            }
            const qsizetype prima = m_shell.opened().size();
            d->Bottone_Email()->click();
            d->Bottone_Sito()->click();
            d->Bottone_Azienda()->click();
            EXPECT_EQ(m_shell.opened().mid(prima),
                      (QStringList{QStringLiteral("mailto:giulia.bianchi@velmora.example"),
                                   Testo(lingua, "A1001"), Testo(lingua, "A1004")}));
        });
    }

    // No sales contact, or one without an address: the supplier's address on the button.
    struct Caso {
        int cliente;
        QString nome;
        QString telefono;
    };
    for (const Caso& caso : {Caso{1002, QStringLiteral("Marc Lefèvre"), QStringLiteral("+39 035 555 0102")},
                             Caso{1003, QString(), QString()}, Caso{1004, QString(), QString()}}) {
        Carica(caso.cliente, 2);
        Con_Contatti([&](Dialogo_Contatti* d) {
            EXPECT_EQ(d->Nome()->text(), caso.nome) << caso.cliente;
            EXPECT_EQ(d->Telefono()->text(), caso.telefono) << caso.cliente;
            EXPECT_EQ(d->Bottone_Email()->text(), QStringLiteral("ordini@velmora.example")) << caso.cliente;
            d->Bottone_Email()->click();
            EXPECT_EQ(m_shell.opened().last(), QStringLiteral("mailto:ordini@velmora.example"));
        });
    }
    EXPECT_TRUE(m_boxes.shown().isEmpty());
}

TEST_F(Finestre_Extras, ContactDialogLogoAndFailures) {
    // The supplier's logo, fitted into the box; an unreadable one is said and replaced.
    test::Scrivi_Immagine(m_root + QStringLiteral("/Marchio.png"), QSize(178, 93), Qt::darkGreen);
    Fornitore("[Fornitore]\nLogo=MARCHIO.PNG\n");
    Con_Contatti([](Dialogo_Contatti* d) {
        EXPECT_EQ(d->Logo()->pixmap().size(), QSize(89, 46));
        EXPECT_EQ(d->Fornitore().mailFornitore, QStringLiteral("orders@supplier.example"));
        EXPECT_EQ(d->Ragione_Sociale()->text(), QStringLiteral("Velmora"));
        EXPECT_FALSE(d->Indirizzo()->isVisible());
    });
    EXPECT_TRUE(m_boxes.shown().isEmpty());
    test::Scrivi_File(m_root + QStringLiteral("/Marchio.png"), "no picture");
    Con_Contatti([](Dialogo_Contatti* d) { EXPECT_EQ(d->Logo()->pixmap().size(), QSize(89, 93)); });
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("Marchio.png")));

    // A failing lookup is said once; the dialog opens with the supplier's address.
    m_boxes.clear();
    Fornitore("[Fornitore]\n");
    m_sessione->Connessione().executeImmediate(QStringLiteral("DROP TABLE T_DIPEND"));
    m_sessione->Connessione().commitRetaining();
    Con_Contatti([](Dialogo_Contatti* d) {
        EXPECT_EQ(d->Bottone_Email()->text(), QStringLiteral("orders@supplier.example"));
        EXPECT_TRUE(d->Nome()->text().isEmpty());
    });
    EXPECT_EQ(m_boxes.errors().size(), 1);

    // Texts the language lacks: the error box, and no dialog.
    m_boxes.clear();
    m_sessione->Testi().Imposta(0, {{QStringLiteral("A56"), QStringLiteral("Contatti")}});
    bool aperto = false;
    QObject::connect(m_extras, &Extras_Fornitore::Contatti_Aperti, m_extras, [&aperto](Dialogo_Contatti* d) {
        aperto = true;
        d->reject();
    });
    m_catalogo->Azione(Azione_Barra::Mostra_Contatti)->trigger();
    EXPECT_FALSE(aperto);
    ASSERT_EQ(m_boxes.errors().size(), 1);
    EXPECT_TRUE(m_boxes.errors().first().contains(QStringLiteral("A75")))
        << m_boxes.errors().first().toStdString();
}

TEST_F(Finestre_Extras, ArticleRequestFromTheCataloguesMenu) {
    Fornitore("[Fornitore]\nEmail=ordini@velmora.example\n");
    Carica(1001, 3);
    m_boxes.answerInput(QStringLiteral("4"));
    emit m_catalogo->Mail_Articolo(QStringLiteral("VT-0001"));
    ASSERT_EQ(m_shell.opened().size(), 1);
    const QUrl url(m_shell.opened().first(), QUrl::StrictMode);
    EXPECT_EQ(url.path(), QStringLiteral("giulia.bianchi@velmora.example"));
    const QString corpo = QUrlQuery(url).queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded);
    EXPECT_TRUE(corpo.contains(QStringLiteral("ob 4 Stück des Artikels VT-0001  lieferbar")))
        << corpo.toStdString();
    EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("Subject"), QUrl::FullyDecoded), Testo(3, "A81"));

    // Unusable settings: the error box, no mail.
    Fornitore("[Fornitore]\nEmail=x\n");
    m_boxes.clear();
    emit m_catalogo->Mail_Articolo(QStringLiteral("VT-0001"));
    EXPECT_EQ(m_shell.opened().size(), 1);
    EXPECT_EQ(m_boxes.errors().size(), 1);
}

}  // namespace
}  // namespace velmora
