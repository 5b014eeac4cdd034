#pragma once

#include <deque>
#include <functional>
#include <memory>

#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>

#include "orders/Ordine.h"
#include "orders/Rapido.h"
#include "orders/Modello_Rapido.h"
#include "session/Sessione.h"

namespace velmora {

// The quick order dialog of the order page. The user pastes or types lines (Enter reads a typed
// line; a scanner's barcode ends with Enter too), or imports a text or CSV file; every line goes
// into the preview with the article found and its state, and nothing is stored until Add. Code,
// quantity and note can be corrected in the preview and lines removed; Add stores every line that
// can be added in one durable step, and the others stay for copying out or mending.
//
// A long text is read a part at a time from the event loop, so the dialog answers while it reads;
// past a short wait it shows its progress and a Cancel button. Adding many lines shows its
// progress the same way.
class Dialogo_Ordine_Rapido final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Dialogo_Ordine_Rapido)

public:
    enum class Tasto { Incolla, Importa, Copia, Rimuovi, Annulla, Aggiungi, Chiudi };

    Dialogo_Ordine_Rapido(Sessione& sessione, Ordine& ordine, QWidget* parent = nullptr);
    ~Dialogo_Ordine_Rapido() override;

    Modello_Rapido* Modello() const { return m_modello; }
    QTableView* Tabella() const { return m_tabella; }
    QLineEdit* Linea() const { return m_linea; }
    QPushButton* Bottone(Tasto b) const;
    QProgressBar* Progresso() const { return m_progresso; }
    QLabel* Riepilogo() const { return m_riepilogo; }
    QLabel* Avviso() const { return m_avviso; }

    // Reads lines into the preview, after those already there; while a read runs, later texts
    // wait their turn. A text of more than kMassimoLinee lines is refused with a message.
    void Leggi_Testo(const QString& testo);
    // Reads a text or CSV file into the preview; a file that cannot be read is told.
    void Importa_File(const QString& percorso);
    // The Import button: asks for a file (Set_Scelta_File) and reads it.
    void Importa();
    // The Paste button and Ctrl+V: the clipboard's text.
    void Incolla();
    // Whether lines are being read (or waiting to be) or added.
    bool Occupato() const { return m_lettura != nullptr || !m_coda.empty() || m_aggiunta; }
    // Stops the read in progress and drops the lines it read, and the texts waiting.
    void Annulla_Lettura();
    // Add: the lines that can be added are stored in one durable step and leave the preview;
    // the others stay. Returns how many were stored (-1 when the database refused them all).
    // The dialog closes when no line is left.
    int Aggiungi();
    void Rimuovi_Selezionate();
    // Puts the selected lines (all when none is selected) on the clipboard as code and
    // quantity separated by a tab, one a line.
    void Copia_Selezionate();

    // Who chooses the file to import: the system's file dialog unless set otherwise.
    void Set_Scelta_File(std::function<QString()> scelta) { m_sceltaFile = std::move(scelta); }
    // How long a read or an add runs before its progress shows (500 ms).
    void Set_Attesa_Progresso(int ms) { m_attesaProgresso = ms; }

    void reject() override;

signals:
    // A read has ended (finished, refused or cancelled) and no other waits.
    void Lettura_Conclusa();
    // Lines were stored: how many, and the number of the first.
    void Righe_Aggiunte(int quante, int primoProgr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Costruisci();
    void Applica_Testi();
    void Avvia_Prossima();
    void Passo();
    void Concludi_Lettura();
    void Aggiorna_Stato();
    void Larghezza_Descrizione();

    Sessione& m_sessione;
    Rapido m_rapido;
    Modello_Rapido* m_modello = nullptr;
    QTableView* m_tabella = nullptr;
    QLineEdit* m_linea = nullptr;
    QLabel* m_istruzioni = nullptr;
    QLabel* m_riepilogo = nullptr;
    QLabel* m_avviso = nullptr;
    QProgressBar* m_progresso = nullptr;
    QPushButton* m_bottoni[7] = {};

    std::deque<QString> m_coda;
    std::unique_ptr<Lettura_Rapida> m_lettura;
    int m_inizioLettura = 0;  // the first row of the read in progress
    int m_prossimoNumero = 1;
    QElapsedTimer m_orologio;
    QTimer m_passo;
    bool m_aggiunta = false;
    int m_attesaProgresso = 500;
    std::function<QString()> m_sceltaFile;
};

}  // namespace velmora
