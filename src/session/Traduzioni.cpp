#include "session/Traduzioni.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "session/Cliente_Corrente.h"

namespace velmora {

namespace {

// The customer's language once a customer is known; before that (a first start without a
// database) English, the language the program's messages of that moment are written in, so that
// no message mixes two languages.
int Lingua_Di(const Cliente_Corrente& cliente) {
    return cliente.Record().isEmpty() ? 2 : cliente.Lingua_Corrente();
}

}  // namespace

Traduzioni::Traduzioni(Cliente_Corrente& cliente, QObject* parent) : QObject(parent), m_cliente(cliente) {
    Installa(Lingua_Di(m_cliente));
    connect(&m_cliente, &Cliente_Corrente::Cliente_Cambiato, this, [this] { Installa(Lingua_Di(m_cliente)); });
}

Traduzioni::~Traduzioni() {
    Rimuovi();
}

QString Traduzioni::Codice_Lingua(int lingua) {
    switch (lingua) {
        case 0:
            return QStringLiteral("it");
        case 1:
            return QStringLiteral("fr");
        case 2:
            return QStringLiteral("en");
        case 3:
            return QStringLiteral("de");
        default:
            return {};
    }
}

QString Traduzioni::Cartella_Qt() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

QString Traduzioni::Traduci(int lingua, const char* contesto, const char* testo) {
    const QString codice = Codice_Lingua(lingua);
    if (!codice.isEmpty() && codice != QLatin1String("en")) {
        QTranslator traduttore;
        if (traduttore.load(QStringLiteral("velmora_") + codice, QStringLiteral(":/i18n"))) {
            const QString tradotto = traduttore.translate(contesto, testo);
            if (!tradotto.isEmpty()) {
                return tradotto;
            }
        }
    }
    return QString::fromUtf8(testo);
}

void Traduzioni::Rimuovi() {
    if (m_qt) {
        QCoreApplication::removeTranslator(m_qt.get());
        m_qt.reset();
    }
    if (m_programma) {
        QCoreApplication::removeTranslator(m_programma.get());
        m_programma.reset();
    }
}

void Traduzioni::Installa(int lingua) {
    const QString codice = Codice_Lingua(lingua);
    const int nuova = codice.isEmpty() ? 2 : lingua;
    if (nuova == m_lingua) {
        return;
    }
    Rimuovi();
    m_lingua = nuova;
    // Qt's texts and the program's are written in English: English needs only the program's
    // plural forms ("1 line", "2 lines").
    const QString nomeLingua = codice.isEmpty() ? QStringLiteral("en") : codice;
    if (nomeLingua != QLatin1String("en")) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + nomeLingua, Cartella_Qt())) {
            QCoreApplication::installTranslator(qt.get());
            m_qt = std::move(qt);
        }
    }
    auto programma = std::make_unique<QTranslator>();
    if (programma->load(QStringLiteral("velmora_") + nomeLingua, QStringLiteral(":/i18n"))) {
        QCoreApplication::installTranslator(programma.get());
        m_programma = std::move(programma);
    }
}

}  // namespace velmora
