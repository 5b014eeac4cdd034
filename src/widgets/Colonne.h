#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velmora {

// One column of a grid's column list: field name, display width in characters, title,
// read-only flag and an optional group name.
struct Colonna {
    QString campo;
    int larghezza = 10;
    QString titolo;
    bool solaLettura = false;
    QString gruppo;

    bool operator==(const Colonna&) const = default;
};
using Colonne = QList<Colonna>;

// The read-only flag as column lists and layout files write it: "T" read-only; "F", empty or
// anything else editable. Written back always as "T" or "F".
bool Sola_Lettura_Da_Testo(const QString& testo);
QString Testo_Da_Sola_Lettura(bool solaLettura);

// The title a grid shows: a "campo" marker whose text is not known yet shows as nothing rather
// than as the raw marker.
QString Titolo_Mostrato(const QString& titolo);

// A grid's designed column list is written as entries "field<TAB>width<TAB>title<TAB>flag"
// (more tab-separated fields may follow; the fifth is the group).
Colonne Colonne_Da_Lista(const QStringList& voci);
QStringList Lista_Da_Colonne(const Colonne& colonne);

}  // namespace velmora
