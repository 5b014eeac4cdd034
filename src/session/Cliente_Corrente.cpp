#include "session/Cliente_Corrente.h"

namespace velmora {

namespace {

int decimaliValidi(const QVariant& value, const char* colonna) {
    bool ok = false;
    const int decimali = value.toInt(&ok);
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
    p.decimaliUnitari = decimaliValidi(progr.value("DIV_DEC_AR_UN"), "DIV_DEC_AR_UN");
    p.modoUnitari = progr.value("DIV_TP_AR_UN").toString();
    p.decimaliImporti = decimaliValidi(progr.value("DIV_DEC_AR_IMP"), "DIV_DEC_AR_IMP");
    p.modoImporti = progr.value("DIV_TP_AR_IMP").toString();
    p.percAumentoPeso = progr.value("PERC_AUMEN_PESO").toDouble();
    p.percAumentoVolume = progr.value("PERC_AUMEN_VOLUME").toDouble();
    return p;
}

void Cliente_Corrente::Azzera() {
    m_codice = 0;
    m_zona.clear();
    emit clienteCambiato();
}

void Cliente_Corrente::Carica(int codice, const QVariantHash& record) {
    m_record = record;
    m_codice = codice;
    m_zona = campo("CLI_ZONA").toString();
    m_lingua = campo("CLI_LINGUA").toInt();
    emit clienteCambiato();
}

void Cliente_Corrente::Imposta_Lingua(int lingua) {
    m_lingua = lingua;
    emit clienteCambiato();
}

void Cliente_Corrente::Imposta_Data_Listino(const QDate& data) {
    m_dataListino = data;
    emit clienteCambiato();
}

void Cliente_Corrente::Imposta_Precisione(const Precisione& precisione) {
    m_precisione = precisione;
    m_maschere = Maschere::Imposta_Formati(precisione.decimaliUnitari, precisione.decimaliImporti);
    emit precisioneCambiata();
}

}  // namespace velmora
