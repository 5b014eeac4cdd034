#pragma once

#include <vector>

#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/files/Dbase.h"
#include "platform/files/InstallFolder.h"
#include "widgets/Ruoli_Dati.h"

// The supplier's news: NEWS.DBF with its memo file in the NEWS folder of the installation
// folder, and the pictures it names. The program only reads them.
namespace velmora {

// One news item of NEWS.DBF.
struct Notizia {
    QDate data;        // DATA; invalid when blank
    QString nota;      // NOTA, the memo text as stored (line breaks CR LF)
    QString immagine;  // IMMAGINE without blanks at either end
    // The picture's full path in the news folder, the name found without regard to case; empty
    // when IMMAGINE is blank or is not a plain file name (a folder part, "." or "..") and so
    // cannot name a file inside the news folder.
    QString pathImmagine;
};

// The fields of NEWS.DBF as the supplier writes it: DATA D, NOTA M, IMMAGINE C 254, PROGR N 9,
// LINGUA N 9.
QList<dbase::Field> Campi_News();

// The news folder and the news table, names found without regard to case.
QString Cartella_News(const InstallFolder& cartella);
QString Tabella_News(const InstallFolder& cartella);

// Path_Immagine of a row: the news folder, "/", IMMAGINE trimmed at both ends.
QString Path_Immagine_News(const QString& cartellaNews, const QString& immagine);

// The rows of NEWS.DBF whose LINGUA equals `lingua`, in the order they are stored in the file
// (PROGR plays no part). The table is opened read-only and closed again before this returns, so
// nothing holds the news folder afterwards. A missing table raises dbase::DbaseError of kind
// NotFound; a damaged one, or one without the fields DATA, NOTA, IMMAGINE and LINGUA, kind
// Damaged.
std::vector<Notizia> Leggi_News(const InstallFolder& cartella, int lingua);

// Svuota_News: deletes every file of the news folder ("*.*"; sub-folders stay). A file that
// cannot be deleted is skipped without a message; their paths are returned. A missing or empty
// folder does nothing.
QStringList Svuota_News(const InstallFolder& cartella);

}  // namespace velmora
