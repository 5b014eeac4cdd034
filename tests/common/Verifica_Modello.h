#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemModelTester>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace velmora::test {

// Qt's model tester on a model for as long as this object lives: every rule of the item-model
// contract it finds broken (in the model's answers, or in the signals a reset, an insertion, a
// sort or a fetch sends) is a failure of the running test, with the tester's words, and the
// test goes on.
class Verifica_Modello {
public:
    explicit Verifica_Modello(QAbstractItemModel* modello)
        : m_gestore(), m_tester(modello, QAbstractItemModelTester::FailureReportingMode::Warning) {}

private:
    // Installed before the tester is made (which checks the model at once), removed after it.
    class Gestore {
    public:
        Gestore() : m_precedente(qInstallMessageHandler(&Gestore::Messaggio)) { Precedente() = m_precedente; }
        ~Gestore() { qInstallMessageHandler(m_precedente); }
        Gestore(const Gestore&) = delete;
        Gestore& operator=(const Gestore&) = delete;

    private:
        static QtMessageHandler& Precedente() {
            static QtMessageHandler gestore = nullptr;
            return gestore;
        }
        static void Messaggio(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
            if (tipo != QtDebugMsg && tipo != QtInfoMsg && contesto.category != nullptr &&
                QLatin1String(contesto.category) == QLatin1String("qt.modeltest")) {
                ADD_FAILURE() << "QAbstractItemModelTester: " << testo.toStdString();
                return;
            }
            if (Precedente() != nullptr) {
                Precedente()(tipo, contesto, testo);
            }
        }
        QtMessageHandler m_precedente;
    };

    Gestore m_gestore;
    QAbstractItemModelTester m_tester;
};

}  // namespace velmora::test
