#include "widgets/ui/Boxes_Qt.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>

namespace velmora {

namespace {
const QString kTitle = QStringLiteral("Velmora");

// A short message would make a box narrower than its own title, which the window manager then
// cuts ("Ve…ra") or drops: the box is made wide enough for the title and the title bar's buttons.
void Titolo_Intero(QMessageBox& box) {
    auto* griglia = qobject_cast<QGridLayout*>(box.layout());
    if (!griglia) {
        return;
    }
    constexpr int kPulsantiTitolo = 140;
    const int larghezza = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kPulsantiTitolo;
    griglia->addItem(new QSpacerItem(larghezza, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                     griglia->rowCount(), 0, 1, griglia->columnCount());
}

// A box with OK; the technical text, when there is one, under its "Show Details..." button,
// whose caption comes with Qt's own translations.
void Mostra(QMessageBox::Icon icona, const QString& testo, const QString& dettagli, QWidget* padre) {
    QMessageBox box(icona, kTitle, testo, QMessageBox::Ok, padre);
    box.setDetailedText(dettagli);
    Titolo_Intero(box);
    box.exec();
}
}  // namespace

void Boxes_Qt::messageWithDetails(const QString& text, const QString& details) {
    Mostra(QMessageBox::NoIcon, text, details, m_parent);
}

void Boxes_Qt::errorWithDetails(const QString& text, const QString& details) {
    Mostra(QMessageBox::Critical, text, details, m_parent);
}

void Boxes_Qt::message(const QString& text) {
    Mostra(QMessageBox::NoIcon, text, QString(), m_parent);
}

void Boxes_Qt::error(const QString& text) {
    Mostra(QMessageBox::Critical, text, QString(), m_parent);
}

bool Boxes_Qt::confirm(const QString& text) {
    QMessageBox box(QMessageBox::Question, QCoreApplication::translate("Boxes_Qt", "Confirm"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, m_parent);
    box.setDefaultButton(QMessageBox::Ok);
    Titolo_Intero(box);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> Boxes_Qt::input(const QString& title, const QString& prompt, const QString& initial) {
    bool ok = false;
    const QString text = QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, initial, &ok);
    if (!ok) {
        return std::nullopt;
    }
    return text;
}

}  // namespace velmora
