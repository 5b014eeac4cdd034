#include "orders/Modulo_Ordine.h"

#include <QStringList>

namespace velmora {

namespace {

// The fields of a line split at `separatore`; a field in double quotes may hold the separator,
// and "" in it is one quote.
QStringList Campi_Csv(QStringView linea, QChar separatore) {
    QStringList campi;
    QString campo;
    bool virgolette = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (virgolette) {
            if (c == u'"') {
                if (i + 1 < linea.size() && linea[i + 1] == u'"') {
                    campo += u'"';
                    ++i;
                } else {
                    virgolette = false;
                }
            } else {
                campo += c;
            }
        } else if (c == u'"' && campo.trimmed().isEmpty()) {
            campo.clear();
            virgolette = true;
        } else if (c == separatore) {
            campi << campo.trimmed();
            campo.clear();
        } else {
            campo += c;
        }
    }
    campi << campo.trimmed();
    return campi;
}

QString Chiave(const QString& titolo) {
    return titolo.trimmed().toCaseFolded();
}

}  // namespace

Titoli_Modulo Leggi_Titoli_Modulo(db::Connection& connessione) {
    Titoli_Modulo titoli;
    try {
        db::Statement query(connessione, QStringLiteral("SELECT LINGUA, A11, A30 FROM VELMORA_LINGUE"));
        query.open();
        while (query.next()) {
            const QString codice = Chiave(query.value(1).toString());
            const QString quantita = Chiave(query.value(2).toString());
            if (!codice.isEmpty()) {
                titoli.codice.insert(codice);
            }
            if (!quantita.isEmpty()) {
                titoli.quantita.insert(quantita);
                if (query.value(0).toInt() == 2) {
                    titoli.quantitaInglese.insert(quantita);
                }
            }
        }
    } catch (const db::DatabaseError&) {
        // No text table: the English titles below.
    }
    titoli.codice.insert(Chiave(QStringLiteral("Code")));
    titoli.quantita.insert(Chiave(QStringLiteral("Quantity")));
    titoli.quantitaInglese.insert(Chiave(QStringLiteral("Quantity")));
    return titoli;
}

std::optional<Modulo_Ordine> Riconosci_Modulo(QStringView linea, const Titoli_Modulo& titoli) {
    for (const QChar separatore : {QChar(u'\t'), QChar(u';'), QChar(u',')}) {
        if (!linea.contains(separatore)) {
            continue;
        }
        const QStringList campi = Campi_Csv(linea, separatore);
        if (campi.size() < 3) {
            // The export writes at least the code, the net price and the quantity: two titles
            // alone head a plain list of codes and quantities.
            continue;
        }
        qsizetype codice = -1;
        qsizetype quantita = -1;
        bool inglese = false;
        for (qsizetype i = 0; i < campi.size(); ++i) {
            const QString chiave = Chiave(campi[i]);
            if (codice < 0 && titoli.codice.contains(chiave)) {
                codice = i;
            } else if (quantita < 0 && titoli.quantita.contains(chiave)) {
                quantita = i;
                inglese = titoli.quantitaInglese.contains(chiave);
            }
        }
        if (codice >= 0 && quantita >= 0) {
            // "," between fields goes with the decimal point; ";" with the comma; pasted cells
            // follow the language of the titles.
            const bool punto = separatore == u',' || (separatore == u'\t' && inglese);
            return Modulo_Ordine{separatore, codice, quantita, punto};
        }
    }
    return std::nullopt;
}

Campi_Modulo Leggi_Riga_Modulo(const Modulo_Ordine& modulo, QStringView linea) {
    const QStringList campi = Campi_Csv(linea, modulo.separatore);
    Campi_Modulo riga{campi.value(modulo.colonnaCodice), campi.value(modulo.colonnaQuantita)};
    if (modulo.puntoDecimale) {
        // Thousands commas go, the point becomes the comma the quantities are read with.
        riga.quantita.remove(u',');
        riga.quantita.replace(u'.', u',');
    }
    return riga;
}

}  // namespace velmora
