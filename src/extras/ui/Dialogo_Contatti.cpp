/*
 * Builds the modal contact dialog: the supplier's logo and details at the top, two buttons that
 * open the links held in their tooltips, a frame with the customer's sales contact and a mail
 * button, and OK. Costruisci lays the widgets out once, from the constructor. Prepara then fills
 * them from the session's texts and the supplier settings and loads the logo, and Cerca_Contatto
 * overwrites the mail button with the contact's address. Cerca_Contatto falls back to
 * m_fornitore's address, so Prepara runs first.
 */
#include "extras/ui/Dialogo_Contatti.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

namespace velmora {

namespace {

constexpr QSize kAreaMinima(369, 324);
constexpr QSize kLogo(89, 93);
constexpr QSize kBottoneGrande(180, 43);
constexpr QSize kBottoneEmail(216, 26);
constexpr QColor kVerdeScuro(40, 96, 56);
constexpr QColor kVerdeDenaro(192, 220, 192);

// A caption shows "&" as a mnemonic unless it is doubled.
QString Testo_Bottone(QString testo) {
    // For example "R&D" becomes "R&&D", which the button shows as "R&D" with no letter underlined.
    return testo.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The program's own logo, when the supplier gives none: the company's initial on a green card.
QPixmap Logo_Proprio(const QString& ragioneSociale) {
    QPixmap pixmap(kLogo);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kVerdeScuro, 3));
    painter.setBrush(kVerdeDenaro);
    painter.drawRoundedRect(QRectF(2, 2, kLogo.width() - 4, kLogo.height() - 4), 12, 12);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(52);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(kVerdeScuro);
    // The first character after trimming, in upper case; a blank company name shows "V" instead.
    const QString iniziale = ragioneSociale.trimmed().left(1).toUpper();
    painter.drawText(pixmap.rect(), Qt::AlignCenter, iniziale.isEmpty() ? QStringLiteral("V") : iniziale);
    return pixmap;
}

enum class Icona { Persona, Telefono, Busta };

// The small pictures before the three rows of the contact frame.
QPixmap Disegna_Icona(Icona tipo) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(kVerdeScuro, 1.5));
    painter.setBrush(kVerdeDenaro);
    switch (tipo) {
        case Icona::Persona:
            painter.drawEllipse(QRectF(5, 1.5, 6, 6));
            // Angles are in sixteenths of a degree: 180 * 16 draws the upper half of the circle
            // below the head.
            painter.drawChord(QRectF(2, 8.5, 12, 12), 0, 180 * 16);
            break;
        case Icona::Telefono: {
            QPainterPath cornetta;
            cornetta.moveTo(3, 2);
            cornetta.lineTo(6, 2);
            cornetta.lineTo(7, 5.5);
            cornetta.lineTo(5.5, 7);
            cornetta.quadTo(7, 9.5, 9, 10.5);
            cornetta.lineTo(10.5, 9);
            cornetta.lineTo(14, 10);
            cornetta.lineTo(14, 13);
            cornetta.quadTo(4, 14, 3, 2);
            painter.drawPath(cornetta);
            break;
        }
        case Icona::Busta:
            painter.drawRect(QRectF(1.5, 3.5, 13, 9));
            painter.drawPolyline(QPolygonF({QPointF(1.5, 3.5), QPointF(8, 9), QPointF(14.5, 3.5)}));
            break;
    }
    return pixmap;
}

QLabel* Figura(Icona tipo, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(Disegna_Icona(tipo));
    // Fixed at the pixmap's size, so the grid column of pictures stays 16 pixels wide.
    label->setFixedSize(16, 16);
    return label;
}

}  // namespace

Dialogo_Contatti::Dialogo_Contatti(Sessione& sessione, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_sessione(sessione) {
    // The object name stays the one scripts and accessibility tools have always found it by.
    setObjectName(QStringLiteral("TF_Form_Contatti"));
    setModal(true);
    Costruisci();
}

void Dialogo_Contatti::Costruisci() {
    // A fixed border: the designed client area, or more when the texts of a language need it.
    auto* esterno = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take its layout's size hint and keep it, so the user cannot
    // resize it; the area's minimum of 369 by 324 is the smallest it can be.
    esterno->setSizeConstraint(QLayout::SetFixedSize);
    esterno->setContentsMargins(0, 0, 0, 0);
    auto* area = new QWidget(this);
    area->setMinimumSize(kAreaMinima);
    esterno->addWidget(area);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    // The supplier: logo and four lines.
    auto* testata = new QHBoxLayout;
    testata->setSpacing(10);
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("Logo"));
    m_logo->setFixedSize(kLogo);
    m_logo->setAlignment(Qt::AlignCenter);
    // Aligned to the top, so the logo is not centred vertically when the text lines are taller
    // than it.
    testata->addWidget(m_logo, 0, Qt::AlignTop);
    auto* righe = new QVBoxLayout;
    righe->setSpacing(2);
    m_ragioneSociale = new QLabel(this);
    m_ragioneSociale->setObjectName(QStringLiteral("Ragione_Sociale"));
    QFont grande = m_ragioneSociale->font();
    grande.setPixelSize(18);
    grande.setBold(true);
    m_ragioneSociale->setFont(grande);
    m_indirizzo = new QLabel(this);
    m_citta = new QLabel(this);
    m_telefonoFax = new QLabel(this);
    for (QLabel* riga : {m_ragioneSociale, m_indirizzo, m_citta, m_telefonoFax}) {
        riga->setTextInteractionFlags(Qt::TextSelectableByMouse);
        righe->addWidget(riga);
    }
    // The stretch keeps the four lines together at the top when the logo is taller than they are.
    righe->addStretch(1);
    testata->addLayout(righe, 1);
    layout->addLayout(testata);

    // The two links.
    auto* collegamenti = new QHBoxLayout;
    m_sito = new QPushButton(this);
    m_sito->setObjectName(QStringLiteral("Bottone_A76"));
    m_azienda = new QPushButton(this);
    m_azienda->setObjectName(QStringLiteral("Bottone_A77"));
    for (QPushButton* bottone : {m_sito, m_azienda}) {
        bottone->setMinimumSize(kBottoneGrande);
        // Not auto-default, so Enter reaches OK, the only default button, whichever link button
        // has focus.
        bottone->setAutoDefault(false);
        QFont font = bottone->font();
        font.setBold(true);
        bottone->setFont(font);
        collegamenti->addWidget(bottone, 1);
    }
    layout->addLayout(collegamenti);

    // The sales contact.
    m_riquadro = new QGroupBox(this);
    m_riquadro->setObjectName(QStringLiteral("Riquadro_A75"));
    auto* griglia = new QGridLayout(m_riquadro);
    griglia->setHorizontalSpacing(8);
    // Only the value column grows; the pictures and the labels keep their natural width.
    griglia->setColumnStretch(2, 1);
    m_etichettaNome = new QLabel(m_riquadro);
    m_etichettaTelefono = new QLabel(m_riquadro);
    m_etichettaEmail = new QLabel(m_riquadro);
    m_nome = new QLabel(m_riquadro);
    m_nome->setObjectName(QStringLiteral("Nome_Contatto"));
    m_telefono = new QLabel(m_riquadro);
    m_telefono->setObjectName(QStringLiteral("Telefono_Contatto"));
    for (QLabel* valore : {m_nome, m_telefono}) {
        QFont font = valore->font();
        font.setBold(true);
        valore->setFont(font);
        valore->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    m_email = new QPushButton(m_riquadro);
    m_email->setObjectName(QStringLiteral("Bottone_Email"));
    m_email->setMinimumSize(kBottoneEmail);
    m_email->setAutoDefault(false);
    griglia->addWidget(Figura(Icona::Persona, m_riquadro), 0, 0);
    griglia->addWidget(m_etichettaNome, 0, 1);
    griglia->addWidget(m_nome, 0, 2);
    griglia->addWidget(Figura(Icona::Telefono, m_riquadro), 1, 0);
    griglia->addWidget(m_etichettaTelefono, 1, 1);
    griglia->addWidget(m_telefono, 1, 2);
    griglia->addWidget(Figura(Icona::Busta, m_riquadro), 2, 0);
    griglia->addWidget(m_etichettaEmail, 2, 1);
    griglia->addWidget(m_email, 2, 2, Qt::AlignLeft);
    layout->addWidget(m_riquadro);
    layout->addStretch(1);

    auto* fondo = new QHBoxLayout;
    fondo->addStretch(1);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("Bottone_OK"));
    m_ok->setDefault(true);
    fondo->addWidget(m_ok);
    layout->addLayout(fondo);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // The mail button opens a bare mailto: link of whatever m_indirizzoEmail holds at the moment
    // of the click, so it follows whichever of Prepara and Cerca_Contatto ran last.
    connect(m_email, &QPushButton::clicked, this, [this] { Apri(Link_Mail(m_indirizzoEmail)); });
    // The link buttons open their tooltip text, which Prepara sets, trimmed, from the session's
    // texts.
    connect(m_sito, &QPushButton::clicked, this, [this] { Apri(m_sito->toolTip()); });
    connect(m_azienda, &QPushButton::clicked, this, [this] { Apri(m_azienda->toolTip()); });
}

void Dialogo_Contatti::Prepara(const QString& titolo) {
    setWindowTitle(titolo);
    m_fornitore = Leggi_Dati_Fornitore(m_sessione.Cartella());
    const Testi& testi = m_sessione.Testi();
    m_riquadro->setTitle(testi.Testo(QStringLiteral("A75")));
    m_etichettaNome->setText(testi.Testo(QStringLiteral("A72")));
    m_etichettaTelefono->setText(testi.Testo(QStringLiteral("A73")));
    m_etichettaEmail->setText(testi.Testo(QStringLiteral("A74")));
    m_azienda->setText(Testo_Bottone(testi.Testo(QStringLiteral("A77"))));
    m_azienda->setToolTip(testi.Testo(QStringLiteral("A1004")).trimmed());
    m_sito->setText(Testo_Bottone(testi.Testo(QStringLiteral("A76"))));
    m_sito->setToolTip(testi.Testo(QStringLiteral("A1001")).trimmed());

    m_ragioneSociale->setText(m_fornitore.ragioneSociale);
    m_indirizzo->setText(m_fornitore.indirizzo);
    m_citta->setText(m_fornitore.citta);
    QStringList numeri;
    if (!m_fornitore.telefono.isEmpty()) {
        numeri << tr("Tel. %1").arg(m_fornitore.telefono);
    }
    if (!m_fornitore.fax.isEmpty()) {
        numeri << tr("Fax %1").arg(m_fornitore.fax);
    }
    m_telefonoFax->setText(numeri.join(QStringLiteral("  ")));
    // An empty line is hidden so the remaining lines close up; the company name stays even when it
    // is empty.
    for (QLabel* riga : {m_indirizzo, m_citta, m_telefonoFax}) {
        riga->setVisible(!riga->text().isEmpty());
    }
    m_indirizzoEmail = m_fornitore.mailFornitore;
    m_email->setText(Testo_Bottone(m_indirizzoEmail));
    Carica_Logo();
}

void Dialogo_Contatti::Carica_Logo() {
    // The drawn logo is set first, so that a missing or unreadable file leaves it in place.
    m_logo->setPixmap(Logo_Proprio(m_fornitore.ragioneSociale));
    if (!QFileInfo(m_fornitore.logo).isFile()) {
        return;
    }
    QImageReader lettore(m_fornitore.logo);
    const QImage immagine = lettore.read();
    if (immagine.isNull()) {
        // The message gives the file's path and the reason the reader reports.
        m_sessione.Boxes().error(QStringLiteral("%1: %2").arg(m_fornitore.logo, lettore.errorString()));
        return;
    }
    m_logo->setPixmap(
        QPixmap::fromImage(immagine).scaled(kLogo, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Dialogo_Contatti::Cerca_Contatto() {
    // Reset before the query, so that a failing lookup leaves an empty name and telephone and the
    // supplier's address.
    m_contatto = Contatto_Vendite();
    m_contatto.email = m_fornitore.mailFornitore;
    try {
        // Qualified with the namespace because the member function of the same name hides the free
        // one.
        m_contatto = velmora::Cerca_Contatto(m_sessione.Connessione(), m_sessione.Cliente().Codice_Cliente(),
                                             m_fornitore.mailFornitore);
    } catch (const db::DatabaseError& e) {
        // The error is shown but not thrown on, so the frame is still filled with the fallback
        // contact.
        m_sessione.Boxes().error(e.text());
    }
    m_nome->setText(m_contatto.nome);
    m_telefono->setText(m_contatto.telefono);
    m_indirizzoEmail = m_contatto.email;
    m_email->setText(Testo_Bottone(m_indirizzoEmail));
}

void Dialogo_Contatti::Apri(const QString& destinazione) {
    Apri_Collegamento(m_sessione.Shell(), m_sessione.Boxes(), destinazione);
}

void Dialogo_Contatti::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Only a show the program asks for centres the dialog, not one the window system sends on its
    // own, such as restoring a minimized window. The frame is moved so its centre meets the centre
    // of the screen's available area.
    if (!event->spontaneous()) {
        // With no screen of its own yet, the primary screen is used; without either, the dialog
        // stays where it is.
        const QScreen* schermo = screen() ? screen() : QGuiApplication::primaryScreen();
        if (schermo) {
            QRect area = frameGeometry();
            area.moveCenter(schermo->availableGeometry().center());
            move(area.topLeft());
        }
    }
}

}  // namespace velmora
