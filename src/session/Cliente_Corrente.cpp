/*
 * Reads and checks the price settings from T_PROGR and holds the current customer. Each change of
 * customer, language or price-list date emits Cliente_Cambiato. New settings rebuild the display
 * masks and emit Precisione_Cambiata.
 */
#include "session/Cliente_Corrente.h"

namespace velmora {

namespace {

int Decimali_Validi(const QVariant& value, const char* colonna) {
    bool ok = false;
    const int decimali = value.toInt(&ok);
    // A null is refused explicitly instead of being read as 0. For example, 16 or -1 raise an
    // error naming the column and the value.
    if (value.isNull() || !ok || decimali < 0 || decimali > 15) {
        throw db::DatabaseError(QStringLiteral("T_PROGR.%1 is %2: the number of decimals must be 0 to 15")
                                    .arg(QString::fromLatin1(colonna),
                                         value.isNull() ? QStringLiteral("null") : value.toString()));
    }
    return decimali;
}

}  // namespace

Precisione Leggi_Precisione(const db::Statement& progr) {
    Precisione p;
    // Unit decimals are checked before amount decimals. The first bad column throws, so no partial
    // settings are returned.
    p.decimaliUnitari = Decimali_Validi(progr.value("DIV_DEC_AR_UN"), "DIV_DEC_AR_UN");
    p.modoUnitari = progr.value("DIV_TP_AR_UN").toString();
    p.decimaliImporti = Decimali_Validi(progr.value("DIV_DEC_AR_IMP"), "DIV_DEC_AR_IMP");
    p.modoImporti = progr.value("DIV_TP_AR_IMP").toString();
    // The percentages are not checked; a null reads as 0.
    p.percAumentoPeso = progr.value("PERC_AUMEN_PESO").toDouble();
    p.percAumentoVolume = progr.value("PERC_AUMEN_VOLUME").toDouble();
    return p;
}

void Cliente_Corrente::Azzera() {
    m_codice = 0;
    m_zona.clear();
    emit Cliente_Cambiato();
}

// The record must be stored before the zone and language are read from it through Campo.
void Cliente_Corrente::Carica(int codice, const QVariantHash& record) {
    m_record = record;
    m_codice = codice;
    m_zona = Campo("CLI_ZONA").toString();
    m_lingua = Campo("CLI_LINGUA").toInt();
    emit Cliente_Cambiato();
}

void Cliente_Corrente::Imposta_Lingua(int lingua) {
    m_lingua = lingua;
    emit Cliente_Cambiato();
}

void Cliente_Corrente::Imposta_Data_Listino(const QDate& data) {
    m_dataListino = data;
    emit Cliente_Cambiato();
}

void Cliente_Corrente::Imposta_Precisione(const velmora::Precisione& precisione) {
    m_precisione = precisione;
    // The masks follow the new decimals, for example 3 unit decimals give ",0.000".
    m_maschere = Maschere::Imposta_Formati(precisione.decimaliUnitari, precisione.decimaliImporti);
    emit Precisione_Cambiata();
}

}  // namespace velmora
