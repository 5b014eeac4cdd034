#pragma once

#include <optional>

#include <QString>
#include <QStringList>

namespace velmora {

// The names under which the two files of an order were stored on the supplier's server.
struct Nomi_Remoti {
    QString testo;
    QString pdf;
};

// The marks of the sends, small files beside each order's PDF in the orders folder. They live in
// the folder, not in the database, so that they outlast a database replacement:
//
//  - base + ".invio": a send of that order is in progress. Written before anything is uploaded,
//    written again with the remote names before the text file takes its name on the server, and
//    removed once the send is finished either way. One left behind by a run that was killed is
//    finished by the next start (Completa_Invii_Interrotti).
//  - base + ".inviato": the order reached the supplier. Written the moment both files were
//    verified on the server, with their remote names; the archive shows it.
//
// Both are text in UTF-8, "Testo=" and "Pdf=" lines, written to a temporary file that is forced to
// disk and then renamed into place (the folder forced to disk too), so a mark is whole or absent.
namespace registro_invii {

QString Percorso_In_Corso(const QString& cartella, const QString& nome);
QString Percorso_Inviato(const QString& cartella, const QString& nome);

// Records the send in progress, with the remote names once known. Throws std::runtime_error
// when the mark cannot be written: then nothing may be uploaded.
void Scrivi_In_Corso(const QString& cartella, const QString& nome,
                     const std::optional<Nomi_Remoti>& remoti = std::nullopt);
// The send in progress of an order: nothing when there is no mark; the remote names when the
// mark holds them.
std::optional<std::optional<Nomi_Remoti>> Leggi_In_Corso(const QString& cartella, const QString& nome);
// The base names of every send in progress, in name order.
QStringList In_Corso(const QString& cartella);
void Togli_In_Corso(const QString& cartella, const QString& nome);

// Records that the order reached the supplier. Throws std::runtime_error when it cannot.
void Scrivi_Inviato(const QString& cartella, const QString& nome, const Nomi_Remoti& remoti);
// The remote names of an order that reached the supplier; nothing when it is not known to have.
std::optional<Nomi_Remoti> Leggi_Inviato(const QString& cartella, const QString& nome);

}  // namespace Registro_Invii

}  // namespace velmora
