/*
 * Writes whole files through QSaveFile, so an existing file is replaced only by a complete one.
 * Every failure throws std::runtime_error with Errore_File's text: the path and the device's own
 * reason.
 */
#include "output/File_Stampa.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QSaveFile>

#include "output/Dispositivo_Pdf.h"
#include "output/Righe_Stampa.h"

namespace velmora {

QString Errore_File(const QString& percorso, const QString& motivo) {
    return QCoreApplication::translate("File_Stampa", "Cannot create file \"%1\". %2").arg(percorso, motivo);
}

void Scrivi_File(const QString& percorso, const QByteArray& contenuto) {
    QSaveFile file(percorso);
    // A short write also counts as failure. Without commit, the QSaveFile's destructor discards
    // the partial file.
    if (!file.open(QIODevice::WriteOnly) || file.write(contenuto) != contenuto.size() || !file.commit()) {
        throw std::runtime_error(Errore_File(percorso, file.errorString()).toStdString());
    }
}

int Scrivi_Pdf_Ordine(const QString& percorso, const Dati_Stampa& dati) {
    QSaveFile file(percorso);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error(Errore_File(percorso, file.errorString()).toStdString());
    }
    Righe_Vettore righe(dati.righe);
    // A throw from Scrivi_Pdf leaves the file uncommitted, so nothing appears under the path.
    const int pagine = Scrivi_Pdf(file, dati, righe);
    if (!file.commit()) {
        throw std::runtime_error(Errore_File(percorso, file.errorString()).toStdString());
    }
    return pagine;
}

}  // namespace velmora
