/*
 * Builds the sign-in password dialog from painted pictures: a key, a flag icon for each of the
 * four languages, a validator that turns letters into capitals and a looping copy animation. OK or
 * Cancel emits Accedi only once, because m_accessoAvviato blocks every later press. OK also swaps
 * the buttons for the animation. The sign-in runs while the dialog stays open and reports back
 * through Password_Errata, Avanza_Animazione and Accesso_Terminato. A double-click on the key
 * fills in the administrator password, but only when the marker file exists.
 */
#include "shell/ui/Dialogo_Password.h"

#include <QEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace velmora {

// A small looping picture of pages flying from one folder to another, shown while the sign-in
// copies the customer's prices.
class Animazione_Copia final : public QWidget {
public:
    // Once Avvia starts the timer, it moves the frame every 60 ms. Passo moves the same counter by
    // hand for work that blocks the event loop. Both wrap over frames 0 to 19.
    explicit Animazione_Copia(QWidget* parent) : QWidget(parent) {
        setFixedHeight(40);
        m_timer.setInterval(60);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_passo = (m_passo + 1) % 20;
            update();
        });
    }
    void Avvia() { m_timer.start(); }
    void Passo() {
        m_passo = (m_passo + 1) % 20;
        update();
    }
    bool Attiva() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const auto cartella = [&p](QRectF r) {
            p.setBrush(QColor(240, 200, 80));
            p.setPen(QColor(150, 110, 20));
            p.drawRect(r);
        };
        cartella(QRectF(8, 12, 34, 24));
        cartella(QRectF(width() - 42, 12, 34, 24));
        // t runs from 0 to 1 over the 20 frames. At the dialog's width of 271, x goes from 30 to
        // 221. y follows a parabola: it is 16 at both ends and 2 at t = 0.5, so the page arcs
        // upward between the folders.
        const double t = m_passo / 19.0;
        const double x = 30 + t * (width() - 80);
        const double y = 16 - 14 * (1 - (2 * t - 1) * (2 * t - 1));
        p.setBrush(Qt::white);
        p.setPen(Qt::darkGray);
        p.drawRect(QRectF(x, y, 14, 18));
    }

private:
    QTimer m_timer;
    int m_passo = 0;
};

namespace {

// Any position other than 0, 1 or 2 draws the horizontal tricolour. Positions 0 and 1 share one
// branch and pick their row of colours by `lingua`.
QPixmap Bandiera(int lingua) {
    QPixmap pix(20, 14);
    QPainter p(&pix);
    switch (lingua) {
        case 0:    // Italiano
        case 1: {  // Française
            const QColor colori[2][3] = {{QColor(0, 146, 70), Qt::white, QColor(206, 43, 55)},
                                         {QColor(0, 85, 164), Qt::white, QColor(239, 65, 53)}};
            for (int i = 0; i < 3; ++i) {
                // Each stripe is a third of 20 pixels plus one, so the fractional edges overlap
                // and leave no gap.
                p.fillRect(QRectF(i * 20.0 / 3, 0, 20.0 / 3 + 1, 14), colori[lingua][i]);
            }
            break;
        }
        case 2: {  // English
            p.fillRect(pix.rect(), QColor(1, 33, 105));
            p.setPen(QPen(Qt::white, 4));
            p.drawLine(0, 0, 20, 14);
            p.drawLine(0, 14, 20, 0);
            p.setPen(QPen(QColor(200, 16, 46), 1.5));
            p.drawLine(0, 0, 20, 14);
            p.drawLine(0, 14, 20, 0);
            // The straight white and red crosses are painted after the diagonals so they lie on
            // top of them.
            p.fillRect(QRect(8, 0, 4, 14), Qt::white);
            p.fillRect(QRect(0, 5, 20, 4), Qt::white);
            p.fillRect(QRect(9, 0, 2, 14), QColor(200, 16, 46));
            p.fillRect(QRect(0, 6, 20, 2), QColor(200, 16, 46));
            break;
        }
        default: {  // German
            const QColor colori[3] = {Qt::black, QColor(221, 0, 0), QColor(255, 206, 0)};
            for (int i = 0; i < 3; ++i) {
                p.fillRect(QRectF(0, i * 14.0 / 3, 20, 14.0 / 3 + 1), colori[i]);
            }
            break;
        }
    }
    return pix;
}

QPixmap Immagine_Chiave() {
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(120, 90, 10), 2));
    p.setBrush(QColor(230, 190, 60));
    p.drawEllipse(QRectF(3, 3, 13, 13));
    p.drawLine(QPointF(14, 14), QPointF(28, 28));
    p.drawLine(QPointF(22, 22), QPointF(25, 19));
    p.drawLine(QPointF(25, 25), QPointF(28, 22));
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(7, 7, 4, 4));
    return pix;
}

// Turns every letter into a capital as it is typed.
class Maiuscole final : public QValidator {
public:
    using QValidator::QValidator;
    // Every input is Acceptable: nothing is refused, the text is only changed to capitals.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

}  // namespace

Dialogo_Password::Dialogo_Password(QString markerAmministratore, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_marker(std::move(markerAmministratore)) {
    // The object name stays the one scripts and accessibility tools have always found it by.
    setObjectName(QStringLiteral("TF_Form_Password"));
    setWindowTitle(QStringLiteral("Password"));
    setModal(true);
    setFixedSize(287, 150);

    m_chiave = new QLabel(this);
    m_chiave->setObjectName(QStringLiteral("Chiave"));
    m_chiave->setPixmap(Immagine_Chiave());
    m_chiave->setGeometry(8, 8, 32, 32);
    // This filter lets eventFilter catch double-clicks on the key label.
    m_chiave->installEventFilter(this);

    auto* etichetta = new QLabel(QStringLiteral("Enter Password"), this);
    etichetta->setGeometry(50, 6, 120, 16);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Edit_Password"));
    m_password->setGeometry(50, 22, 140, 22);
    m_password->setEchoMode(QLineEdit::Normal);
    m_password->setValidator(new Maiuscole(m_password));

    auto* etichettaLingua = new QLabel(QStringLiteral("Language"), this);
    etichettaLingua->setGeometry(50, 48, 120, 16);
    m_lingua = new QComboBox(this);
    m_lingua->setObjectName(QStringLiteral("Lingua"));
    m_lingua->setEditable(false);
    m_lingua->setGeometry(50, 64, 140, 22);
    const QString nomi[4] = {QStringLiteral("Italiano"), QStringLiteral("Française"),
                             QStringLiteral("English"), QStringLiteral("German")};
    for (int i = 0; i < 4; ++i) {
        m_lingua->addItem(QIcon(Bandiera(i)), nomi[i]);
    }
    m_lingua->setCurrentIndex(0);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setGeometry(200, 22, 78, 24);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_annulla = new QPushButton(QStringLiteral("Cancel"), this);
    m_annulla->setGeometry(200, 52, 78, 24);
    connect(m_ok, &QPushButton::clicked, this, &Dialogo_Password::Premi_Ok);
    connect(m_annulla, &QPushButton::clicked, this, &Dialogo_Password::Premi_Annulla);

    // Hidden until OK is pressed; after Cancel it stays hidden.
    m_animazione = new Animazione_Copia(this);
    m_animazione->setGeometry(8, 90, 271, 40);
    m_animazione->hide();

    m_barra = new QProgressBar(this);
    m_barra->setObjectName(QStringLiteral("ProgressBar_Listino"));
    m_barra->setRange(0, 100);
    m_barra->setValue(0);
    m_barra->setTextVisible(false);
    m_barra->setGeometry(0, 136, 287, 14);
}

bool Dialogo_Password::Animazione_Attiva() const {
    // This is false after Cancel or before OK, because the widget is hidden or its timer has not
    // started.
    return m_animazione->isVisible() && m_animazione->Attiva();
}

void Dialogo_Password::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    m_password->setFocus();
}

bool Dialogo_Password::eventFilter(QObject* watched, QEvent* event) {
    // Every double-click on the key is consumed, with or without the marker file, so the label
    // never handles it itself.
    if (watched == m_chiave && event->type() == QEvent::MouseButtonDblClick) {
        if (QFileInfo::exists(m_marker)) {
            m_password->setText(QString::fromLatin1(kPasswordAmministratore));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Dialogo_Password::Premi_Ok() {
    // A second OK or Cancel after the sign-in has started does nothing.
    if (m_accessoAvviato) {
        return;
    }
    m_accessoAvviato = true;
    // The buttons go away so the sign-in running in Accedi's handler cannot be started again or
    // cancelled halfway.
    m_ok->hide();
    m_annulla->hide();
    m_animazione->show();
    m_animazione->Avvia();
    // The signal is sent last, after the screen has changed. Its handler may run long and may
    // close the dialog before it returns.
    emit Accedi(m_password->text(), m_lingua->currentIndex());
}

void Dialogo_Password::Premi_Annulla() {
    if (m_accessoAvviato) {
        return;
    }
    m_accessoAvviato = true;
    // Cancel is signalled as an Accedi with an empty password and language 0.
    emit Accedi(QString(), 0);
}

void Dialogo_Password::reject() {
    // Closing the dialog before OK is pressed is a Cancel: the program ends and nothing in the
    // database changes. After a sign-in that stopped on an error, closing lets start-up go on.
    if (!m_accessoAvviato) {
        // The Accedi handler may already have closed the dialog through Accesso_Terminato.
        // QDialog::reject then runs only if the dialog is still shown.
        Premi_Annulla();
        if (isVisible()) {
            QDialog::reject();
        }
        return;
    }
    QDialog::reject();
}

void Dialogo_Password::Password_Errata() {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Velmora"), QStringLiteral("Invalid Password!"),
                    QMessageBox::Ok, this);
    box.exec();
    // After the box is dismissed, the dialog closes through accept.
    Accesso_Terminato();
}

void Dialogo_Password::Avanza_Animazione() {
    m_animazione->Passo();
}

void Dialogo_Password::Accesso_Terminato() {
    // This may be called after the dialog has already closed, for example after Cancel; the
    // visibility check keeps it from accepting twice.
    if (isVisible()) {
        accept();
    }
}

void Dialogo_Password::Imposta_Lingua(int lingua) {
    // Positions outside the list, such as -1 or 4, leave the current choice untouched.
    if (lingua >= 0 && lingua < m_lingua->count()) {
        m_lingua->setCurrentIndex(lingua);
    }
}

}  // namespace velmora
