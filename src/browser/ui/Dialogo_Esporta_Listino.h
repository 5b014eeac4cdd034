#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>

#include "browser/Modello_Catalogo.h"
#include "session/Sessione.h"
#include "widgets/Colonne.h"

namespace velmora {

// The price list to a spreadsheet file: which rows (those the grid shows, with its search, filter
// and order, or the whole price list), which format (XLSX or CSV) and the file's name. OK writes
// the file; past half a second a progress bar with Cancel shows how far it has got, and Cancel
// leaves no file under the chosen name.
class Dialogo_Esporta_Listino final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Esporta_Listino)

public:
    // `colonne`: the grid's columns as it shows them now.
    Dialogo_Esporta_Listino(Sessione& sessione, Modello_Catalogo& modello, Colonne colonne,
                            QWidget* parent = nullptr);

    QRadioButton* Righe_Mostrate() const { return m_mostrate; }
    QRadioButton* Intero_Listino() const { return m_intero; }
    QRadioButton* Formato_Xlsx() const { return m_xlsx; }
    QRadioButton* Formato_Csv() const { return m_csv; }
    QLineEdit* Percorso() const { return m_percorso; }
    QPushButton* Sfoglia() const { return m_sfoglia; }
    QDialogButtonBox* Bottoni() const { return m_bottoni; }

    // Writes the file as chosen: true when it is written; false when cancelled, or when it
    // failed (the error box says why).
    bool Esporta();

signals:
    // The progress bar of an export is about to be used (tests answer it through this).
    void Progresso_Aperto(QProgressDialog* progresso);

protected:
    void accept() override;

private:
    void Scegli_File();
    // The name with the extension of the chosen format when it has none.
    QString Nome_File() const;

    Sessione& m_sessione;
    Modello_Catalogo& m_modello;
    Colonne m_colonne;
    QRadioButton* m_mostrate = nullptr;
    QRadioButton* m_intero = nullptr;
    QRadioButton* m_xlsx = nullptr;
    QRadioButton* m_csv = nullptr;
    QLineEdit* m_percorso = nullptr;
    QPushButton* m_sfoglia = nullptr;
    QDialogButtonBox* m_bottoni = nullptr;
};

}  // namespace velmora
