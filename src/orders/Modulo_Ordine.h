#pragma once

#include <optional>

#include <QSet>
#include <QString>
#include <QStringView>

#include "platform/db/Database.h"

namespace velmora {

// A price list exported as an order form (a spreadsheet's CSV, or its cells pasted), read back by
// the quick order: its title row says where the code and the quantity stand.

// The titles the export gives the code column (A11) and the quantity column (A30), in every
// language of the text table, compared without regard to case; `quantitaInglese` the English
// ones, whose forms use the decimal point.
struct Titoli_Modulo {
    QSet<QString> codice;
    QSet<QString> quantita;
    QSet<QString> quantitaInglese;
};

// Reads the titles of every language; without the text table (or those columns) the English
// "Code" and "Quantity" only.
Titoli_Modulo Leggi_Titoli_Modulo(db::Connection& connessione);

// Where an order form's columns stand, and how its numbers are written.
struct Modulo_Ordine {
    QChar separatore;
    qsizetype colonnaCodice = 0;
    qsizetype colonnaQuantita = 0;
    bool puntoDecimale = false;
};

// The form a title row announces: split at a tab, ";" or "," (tried in this order; fields may
// stand in double quotes), it has at least three fields, a code title and a quantity title. None
// for any other line (a header of two fields heads a plain list of codes and quantities).
std::optional<Modulo_Ordine> Riconosci_Modulo(QStringView linea, const Titoli_Modulo& titoli);

// The code and the quantity of a row of the form, without blanks around; the quantity with the
// decimal comma (a form with the decimal point has its point turned into a comma).
struct Campi_Modulo {
    QString codice;
    QString quantita;
};
Campi_Modulo Leggi_Riga_Modulo(const Modulo_Ordine& modulo, QStringView linea);

}  // namespace velmora
