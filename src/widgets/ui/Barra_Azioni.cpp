/*
 * Holds a wrapping row of tool buttons. Each added action gets a text-only, auto-raised button
 * that takes its text and behaviour from that action.
 */
#include "widgets/ui/Barra_Azioni.h"

#include "widgets/ui/Riga_Flessibile.h"

namespace velmora {

Barra_Azioni::Barra_Azioni(QWidget* parent) : QWidget(parent), m_riga(new Riga_Flessibile(this, 0)) {
    m_riga->setContentsMargins(2, 2, 2, 2);
}

QToolButton* Barra_Azioni::Aggiungi(QAction* azione, bool visibile) {
    auto* bottone = new QToolButton(this);
    bottone->setDefaultAction(azione);
    bottone->setAutoRaise(true);
    bottone->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bottone->setVisible(visibile);
    azione->setVisible(visibile);
    m_riga->addWidget(bottone);
    return bottone;
}

}  // namespace velmora
