#pragma once

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace velmora {

// minisign itself, as the supplier runs it: a key pair without a password, and signatures.
class Minisign {
public:
    explicit Minisign(const QString& cartella) : m_cartella(cartella) {}

    // The key pair `nome`; returns the public key's base64 line.
    QString Chiave(const QString& nome) {
        Esegui({QStringLiteral("-G"), QStringLiteral("-W"), QStringLiteral("-f"), QStringLiteral("-p"),
                Percorso(nome + QStringLiteral(".pub")), QStringLiteral("-s"),
                Percorso(nome + QStringLiteral(".key"))});
        QFile pub(Percorso(nome + QStringLiteral(".pub")));
        EXPECT_TRUE(pub.open(QIODevice::ReadOnly));
        return QString::fromLatin1(pub.readAll().split('\n').value(1)).trimmed();
    }
    // file.minisig beside the file, prehashed or in the legacy form.
    void Firma(const QString& file, const QString& nome, bool legacy = false) {
        QStringList argomenti{QStringLiteral("-S"), QStringLiteral("-s"),
                              Percorso(nome + QStringLiteral(".key")), QStringLiteral("-m"), file};
        if (legacy) {
            argomenti << QStringLiteral("-l");
        }
        Esegui(argomenti);
    }

private:
    QString Percorso(const QString& nome) const { return m_cartella + QLatin1Char('/') + nome; }
    static void Esegui(const QStringList& argomenti) {
        QProcess minisign;
        minisign.setStandardInputFile(QProcess::nullDevice());
        minisign.start(QStringLiteral("minisign"), argomenti);
        ASSERT_TRUE(minisign.waitForFinished(60000));
        ASSERT_EQ(minisign.exitCode(), 0) << minisign.readAllStandardError().toStdString();
    }
    QString m_cartella;
};

}  // namespace velmora
