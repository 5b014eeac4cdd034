// velmora-make-demo: demos made side by side each get a supplier server port of their own, and
// the newer program a demo offers is this build's Velmora.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Makes a small demo in `root`/VELMORA (server folder `root`/server) and returns the port its
// FORNITORE.INI names, 0 when it names none.
int Fai_Demo(const QString& root, const QStringList& opzioni = {}) {
    QProcess processo;
    processo.start(QStringLiteral(VELMORA_MAKE_DEMO_PATH),
                   QStringList{QStringLiteral("--home"), root + QStringLiteral("/VELMORA"),
                               QStringLiteral("--articles"), QStringLiteral("40")} +
                       opzioni);
    if (!processo.waitForFinished(240000) || processo.exitCode() != 0) {
        ADD_FAILURE() << processo.readAllStandardError().toStdString();
        return 0;
    }
    QFile ini(root + QStringLiteral("/VELMORA/FORNITORE.INI"));
    if (!ini.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QRegularExpressionMatch host =
        QRegularExpression(QStringLiteral("^Host=127\\.0\\.0\\.1:(\\d+)\r$"), QRegularExpression::MultilineOption)
            .match(QString::fromLatin1(ini.readAll()));
    return host.hasMatch() ? host.captured(1).toInt() : 0;
}

// The first line the FTP server at `porta` greets with, empty when nobody answers.
QByteArray Saluto(int porta) {
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), static_cast<quint16>(porta));
    if (!socket.waitForConnected(2000)) {
        return {};
    }
    if (!socket.canReadLine() && !QTest::qWaitFor([&socket] { return socket.canReadLine(); }, 5000)) {
        return {};
    }
    return socket.readLine();
}

TEST(MakeDemo, TwoDemosRunTheirServersSideBySide) {
    QTemporaryDir a;
    QTemporaryDir b;
    const int portaA = Fai_Demo(a.path());
    const int portaB = Fai_Demo(b.path());
    ASSERT_GT(portaA, 0);
    ASSERT_GT(portaB, 0);
    EXPECT_NE(portaA, portaB);

    // Both servers at once, each on its demo's port.
    QProcess serverA;
    QProcess serverB;
    for (const auto& [server, root] : {std::pair{&serverA, a.path()}, std::pair{&serverB, b.path()}}) {
        server->start(QStringLiteral(VELMORA_MAKE_DEMO_PATH),
                      {QStringLiteral("--home"), root + QStringLiteral("/VELMORA"), QStringLiteral("--serve")});
        ASSERT_TRUE(server->waitForStarted());
    }
    for (const int porta : {portaA, portaB}) {
        SCOPED_TRACE(porta);
        QByteArray riga;
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(riga = Saluto(porta)).isEmpty(); }, 20000));
        EXPECT_TRUE(riga.startsWith("220")) << riga.toStdString();
    }
    EXPECT_EQ(serverA.state(), QProcess::Running) << serverA.readAllStandardError().toStdString();
    EXPECT_EQ(serverB.state(), QProcess::Running) << serverB.readAllStandardError().toStdString();
    for (QProcess* server : {&serverA, &serverB}) {
        server->terminate();
        EXPECT_TRUE(server->waitForFinished(10000));
    }
}

TEST(MakeDemo, PortChosenOrRefused) {
    QTcpServer libera;
    ASSERT_TRUE(libera.listen(QHostAddress::LocalHost, 0));
    const int porta = libera.serverPort();
    libera.close();
    QTemporaryDir dir;
    EXPECT_EQ(Fai_Demo(dir.path(), {QStringLiteral("--port"), QString::number(porta)}), porta);

    QProcess processo;
    processo.start(QStringLiteral(VELMORA_MAKE_DEMO_PATH),
                   {QStringLiteral("--home"), dir.filePath(QStringLiteral("ALTRO")), QStringLiteral("--port"),
                    QStringLiteral("ventuno")});
    ASSERT_TRUE(processo.waitForFinished(60000));
    EXPECT_EQ(processo.exitCode(), 2);
    EXPECT_FALSE(QDir(dir.filePath(QStringLiteral("ALTRO"))).exists());
}

}  // namespace

namespace {

QByteArray Impronta(const QString& percorso) {
    QFile file(percorso);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                                          : QByteArray();
}

TEST(MakeDemo, TheNewerProgramOfferedIsTheProgramItself) {
    // Taking the demo's program update must leave a program that starts: by default the server
    // offers the Velmora of this build, not the demo tool.
    QTemporaryDir dir;
    ASSERT_GT(Fai_Demo(dir.path()), 0);
    const QByteArray offerto = Impronta(dir.path() + QStringLiteral("/server/Velmora/UpdateExe/Velmora_New"));
    ASSERT_FALSE(offerto.isEmpty());
    EXPECT_EQ(offerto, Impronta(QStringLiteral(VELMORA_PATH)));
    EXPECT_NE(offerto, Impronta(QStringLiteral(VELMORA_MAKE_DEMO_PATH)));
}

}  // namespace
