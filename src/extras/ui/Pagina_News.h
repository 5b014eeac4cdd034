#pragma once

#include <QLabel>
#include <QPixmap>
#include <QTableView>
#include <QWidget>

#include "extras/Notizie.h"
#include "session/Sessione.h"
#include "extras/Modello_News.h"

namespace velmora {

// The news page: a read-only grid of the news in the customer's language (date, and the note
// wrapped over several lines in rows about seven times the normal height, which the user may
// resize), and below it, across the whole width and 148 pixels high, the picture of the current
// row, centred and scaled to fit with its proportions kept. A double-click on the picture opens
// its file with the system's viewer.
//
// The page reads the table only in Apri_News and keeps the rows in memory: no file of the news
// folder stays open, so there is no table to close before the folder is emptied or the program
// ends.
class Pagina_News final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pagina_News)

public:
    static constexpr int kAltezzaImmagine = 148;

    explicit Pagina_News(Sessione& sessione, QWidget* parent = nullptr);

    QTableView* Griglia() const { return m_griglia; }
    QLabel* Immagine() const { return m_immagine; }
    Modello_News* Modello() const { return m_modello; }
    // The picture shown now, at its own size; null when the box is empty.
    const QPixmap& Foto() const { return m_foto; }

    // Opening the news, each time the page becomes the active page: without NEWS.DBF the
    // message "No News!" and the signal Mostra_Catalogo (false); otherwise the rows of the current
    // language, the first one current with its picture. A damaged table is shown in the standard
    // error box and leaves the page empty (false).
    bool Apri_News();
    // Empties the grid and the picture box.
    void Chiudi_News();
    // Svuota_News for the update: the page is emptied, then every file of the news folder is
    // deleted. Returns the files that could not be deleted.
    QStringList Svuota_News();
    // Opens the current row's picture with the system's viewer (the double-click on the picture):
    // nothing when the row names no picture, a message when its file is not there.
    void Apri_Immagine();

signals:
    // There is no news table: the catalogue becomes the active page again.
    void Mostra_Catalogo();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Riga_Cambiata();
    void Mostra_Foto();

    Sessione& m_sessione;
    Modello_News* m_modello = nullptr;
    QTableView* m_griglia = nullptr;
    QLabel* m_immagine = nullptr;
    QPixmap m_foto;
};

}  // namespace velmora
