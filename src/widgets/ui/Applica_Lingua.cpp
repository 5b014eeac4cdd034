/*
 * Gives widgets a numeric caption code as a dynamic property and later fills in their texts from
 * Testi. The creation helpers return buttons and labels that are already tagged. Applica_Testi
 * walks every descendant of a root, reads each tag and sets the text in the way that suits the
 * object's kind; a tab page gets its tab caption through Tab_Of.
 */
#include "widgets/ui/Applica_Lingua.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace velmora {

namespace {

// Only the nearest tab widget above the page is tried, and it is returned only when the page is
// one of its pages, so a widget nested deeper inside a page gets nullptr.
QTabWidget* Tab_Of(QWidget* page) {
    for (QWidget* w = page->parentWidget(); w; w = w->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            return tabs->indexOf(page) >= 0 ? tabs : nullptr;
        }
    }
    return nullptr;
}

}  // namespace

QPushButton* Crea_Bottone_Tag(QWidget* parent, int tag) {
    auto* bottone = new QPushButton(parent);
    Set_Tag(bottone, tag);
    // Tag 12 gives the name "Bottone_A12".
    bottone->setObjectName(QStringLiteral("Bottone_A%1").arg(tag));
    return bottone;
}

QPushButton* Crea_Bottone_Tag(QWidget* parent, Azione_Barra azione) {
    return Crea_Bottone_Tag(parent, Tag_Azione(azione));
}

QLabel* Crea_Etichetta_Tag(QWidget* parent, int tag) {
    auto* etichetta = new QLabel(parent);
    Set_Tag(etichetta, tag);
    return etichetta;
}

void Applica_Testi(QObject* root, const Testi& testi) {
    const QList<QObject*> objects = root->findChildren<QObject*>();
    for (QObject* object : objects) {
        bool ok = false;
        const int tag = object->property(kTag).toInt(&ok);
        // A missing or non-integer property makes `ok` false; tag 0 counts as untagged.
        if (!ok || tag == 0) {
            continue;
        }
        // Buttons and labels are widgets too, so they must be tested before the last branch, which
        // handles only tab pages.
        if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            button->setText(testi.Testo_Tag(tag));
        } else if (auto* label = qobject_cast<QLabel*>(object)) {
            label->setText(testi.Testo_Tag(tag));
        } else if (auto* action = qobject_cast<QAction*>(object)) {
            action->setText(testi.Testo_Tag(tag));
        } else if (auto* widget = qobject_cast<QWidget*>(object)) {
            if (QTabWidget* tabs = Tab_Of(widget)) {
                tabs->setTabText(tabs->indexOf(widget), testi.Testo_Tag(tag));
            }
        }
    }
}

}  // namespace velmora
