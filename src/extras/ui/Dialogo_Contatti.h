#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "extras/Collegamenti.h"
#include "extras/Dati_Fornitore.h"
#include "session/Sessione.h"

namespace velmora {

// The contact dialog: the supplier's logo, company name, street, town,
// telephone and fax; two large buttons with the links of A1001 (caption A76) and A1004 (caption
// A77); the frame A75 with the customer's sales contact (name, direct telephone and an e-mail
// button that writes to them); an OK button. Fixed border, at least 369 x 324, centred on the
// screen. It is modal to the main window but not kept above every other window: the mail
// program and the browser its buttons open must be able to come to the front, and so must any
// message box it shows.
class Dialogo_Contatti final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Contatti)

public:
    explicit Dialogo_Contatti(Sessione& sessione, QWidget* parent = nullptr);

    // Steps 2 to 4 of Mostra_Contatti: the title, the supplier's data and picture, the texts of
    // the frame, labels and buttons, and the buttons' links. Throws db::DatabaseError for a code
    // without its text column and Errore_Fornitore for unusable supplier settings; a logo that
    // cannot be read is shown in the standard error box and replaced by the program's own.
    void Prepara(const QString& titolo);
    // The contact lookup for the customer: name, telephone and the e-mail button, or
    // Mail_Fornitore on the button. A failing query is shown in the standard error box and
    // leaves the supplier's address.
    void Cerca_Contatto();

    const Dati_Fornitore& Fornitore() const { return m_fornitore; }
    const Contatto_Vendite& Contatto() const { return m_contatto; }
    QLabel* Logo() const { return m_logo; }
    QLabel* Ragione_Sociale() const { return m_ragioneSociale; }
    QLabel* Indirizzo() const { return m_indirizzo; }
    QLabel* Citta() const { return m_citta; }
    QLabel* Telefono_Fax() const { return m_telefonoFax; }
    QPushButton* Bottone_Sito() const { return m_sito; }                // A76, link of A1001
    QPushButton* Bottone_Azienda() const { return m_azienda; }          // A77, link of A1004
    QGroupBox* Riquadro() const { return m_riquadro; }                 // A75
    QLabel* Etichetta_Nome() const { return m_etichettaNome; }          // A72
    QLabel* Etichetta_Telefono() const { return m_etichettaTelefono; }  // A73
    QLabel* Etichetta_Email() const { return m_etichettaEmail; }        // A74
    QLabel* Nome() const { return m_nome; }
    QLabel* Telefono() const { return m_telefono; }
    QPushButton* Bottone_Email() const { return m_email; }
    QPushButton* Ok() const { return m_ok; }
    // The address the e-mail button writes to (its caption, without the escaping of "&").
    const QString& Email() const { return m_indirizzoEmail; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Costruisci();
    void Carica_Logo();
    void Apri(const QString& destinazione);

    Sessione& m_sessione;
    Dati_Fornitore m_fornitore;
    Contatto_Vendite m_contatto;
    QString m_indirizzoEmail;
    QLabel* m_logo = nullptr;
    QLabel* m_ragioneSociale = nullptr;
    QLabel* m_indirizzo = nullptr;
    QLabel* m_citta = nullptr;
    QLabel* m_telefonoFax = nullptr;
    QPushButton* m_sito = nullptr;
    QPushButton* m_azienda = nullptr;
    QGroupBox* m_riquadro = nullptr;
    QLabel* m_etichettaNome = nullptr;
    QLabel* m_etichettaTelefono = nullptr;
    QLabel* m_etichettaEmail = nullptr;
    QLabel* m_nome = nullptr;
    QLabel* m_telefono = nullptr;
    QPushButton* m_email = nullptr;
    QPushButton* m_ok = nullptr;
};

}  // namespace velmora
