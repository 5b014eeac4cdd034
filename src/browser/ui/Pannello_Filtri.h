#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include "browser/Query_Catalogo.h"
#include "browser/Liste_Filtro.h"
#include "session/Sessione.h"

namespace velmora {

// The catalogue page's filter panel: the big-group and group choices on one line, the price range
// and the apply and reset buttons on the next, so that it fits an 800 pixel window in every
// language. The lists are in the customer's language.
class Pannello_Filtri final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pannello_Filtri)

public:
    explicit Pannello_Filtri(Sessione& sessione, QWidget* parent = nullptr);

    QComboBox* Combo_Gruppone() const { return m_comboGruppone; }
    QComboBox* Combo_Gruppo() const { return m_comboGruppo; }
    QLineEdit* Prezzo_In() const { return m_prezzoIn; }
    QLineEdit* Prezzo_Fin() const { return m_prezzoFin; }

    // Fills the big groups' list (no choice) and the groups' list after it.
    void Carica_Gruppi();
    // No choice in either list, and the widest price range.
    void Azzera();
    // The choices and the prices into `filtro`, in that order: the choices made entries of their
    // lists first. A price that is no number stops there and is returned (the prices before it
    // are taken); nullptr when every field was read.
    QLineEdit* Leggi_Filtro(Filtro_Catalogo& filtro);

    // A choice's text made an entry of its list: an exact entry, the one entry containing the
    // text, or else the choice it had; an empty text is no choice.
    static void Scelta_Valida(QComboBox* combo);

signals:
    void Applica_Richiesta();
    void Azzera_Richiesta();

private:
    QComboBox* Crea_Combo(const char* nome, const QList<QPair<QString, int>>& colonne);
    // The groups' list of the big group chosen (of all without a choice); the group choice stays
    // when the new list holds it.
    void Ricarica_Gruppi();

    Sessione& m_sessione;
    Liste_Filtro m_liste;
    QComboBox* m_comboGruppone = nullptr;
    QComboBox* m_comboGruppo = nullptr;
    QLineEdit* m_prezzoIn = nullptr;
    QLineEdit* m_prezzoFin = nullptr;
};

}  // namespace velmora
