#pragma once

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariantHash>

#include "platform/db/Database.h"
#include "session/Formati.h"

namespace velmora {

// Decimals and mode letters of the roundings, and the surcharges of weight and volume, as read
// from the single row of T_PROGR.
struct Precisione {
    int decimaliUnitari = 2;                    // DIV_DEC_AR_UN
    QString modoUnitari = QStringLiteral("M");  // DIV_TP_AR_UN
    int decimaliImporti = 2;                    // DIV_DEC_AR_IMP
    QString modoImporti = QStringLiteral("M");  // DIV_TP_AR_IMP
    double percAumentoPeso = 0;                 // PERC_AUMEN_PESO
    double percAumentoVolume = 0;               // PERC_AUMEN_VOLUME
};

// Reads the price settings from the current row of "SELECT * FROM T_PROGR". A number of
// decimals outside 0..15 (or null) is an error (db::DatabaseError) that names the value.
Precisione Leggi_Precisione(const db::Statement& progr);

// The customer the run serves: code, zone, language, the T_AN4 row, the date of the last
// price-list build and the price settings with the display masks that follow from them. Each
// change is signalled, so pages follow the customer without being told by hand.
class Cliente_Corrente final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Cliente_Corrente)

public:
    explicit Cliente_Corrente(QObject* parent = nullptr) : QObject(parent) {}

    int Codice_Cliente() const { return m_codice; }
    const QString& Zona_Cliente() const { return m_zona; }
    int Lingua_Corrente() const { return m_lingua; }
    // Read from the customer's row whenever it is needed, never copied.
    int Listino_Cliente() const { return Campo("CLI_LISTINO").toInt(); }
    // A column of the customer's T_AN4 row; null until a customer is loaded.
    QVariant Campo(const char* colonna) const { return m_record.value(QString::fromLatin1(colonna)); }
    const QVariantHash& Record() const { return m_record; }
    // The two quantity-band buttons are shown exactly when CLI_SC_QTA is "T".
    bool Fasce_Visibili() const { return Campo("CLI_SC_QTA").toString() == QLatin1String("T"); }
    // The date of the last price-list build; 01/01/1900 when the database records none.
    const QDate& Data_Listino() const { return m_dataListino; }
    const velmora::Precisione& Precisione() const { return m_precisione; }
    const velmora::Maschere& Maschere() const { return m_maschere; }

    // No customer: code 0 and no zone (the row and the language stay until the next one loads).
    void Azzera();
    // A customer loaded from its T_AN4 row (column names in capitals).
    void Carica(int codice, const QVariantHash& record);
    void Imposta_Lingua(int lingua);
    void Imposta_Data_Listino(const QDate& data);
    // New price settings; the display masks follow (Imposta_Formati).
    void Imposta_Precisione(const velmora::Precisione& precisione);

signals:
    void Cliente_Cambiato();
    void Precisione_Cambiata();

private:
    int m_codice = 0;
    QString m_zona;
    int m_lingua = 0;
    QVariantHash m_record;
    QDate m_dataListino = QDate(1900, 1, 1);
    velmora::Precisione m_precisione;
    velmora::Maschere m_maschere = Maschere::Imposta_Formati(2, 2);
};

}  // namespace velmora
