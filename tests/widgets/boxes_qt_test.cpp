// The Qt boxes as the windows show them: the technical text of a failure kept apart under the
// box's details, its plain words in the box itself.
#include <functional>

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "widgets/ui/Boxes_Qt.h"

namespace velmora {
namespace {

struct Box_Vista {
    QString testo;
    QString dettagli;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
};

// Reads the box that `mostra` opens, then closes it as a person would.
Box_Vista Leggi_Box(const std::function<void()>& mostra) {
    Box_Vista vista;
    QTimer cerca;
    cerca.setInterval(10);
    QObject::connect(&cerca, &QTimer::timeout, [&vista] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            vista = {box->text(), box->detailedText(), box->icon()};
            box->accept();
        }
    });
    cerca.start();
    mostra();
    return vista;
}

TEST(BoxesQt, TheDetailsOfAFailureGoUnderTheBoxsDetailsPart) {
    Boxes_Qt boxes;
    const QString frase = QStringLiteral("The supplier's server could not be reached.");
    const QString tecnico = QStringLiteral("Login to 127.0.0.1:2121 failed: Couldn't connect to server.");
    const Box_Vista errore = Leggi_Box([&] { boxes.errorWithDetails(frase, tecnico); });
    EXPECT_EQ(errore.testo, frase);
    EXPECT_EQ(errore.dettagli, tecnico);
    EXPECT_EQ(errore.icona, QMessageBox::Critical);
    const Box_Vista messaggio = Leggi_Box([&] { boxes.messageWithDetails(frase, tecnico); });
    EXPECT_EQ(messaggio.testo, frase);
    EXPECT_EQ(messaggio.dettagli, tecnico);
    EXPECT_EQ(messaggio.icona, QMessageBox::NoIcon);
}

TEST(BoxesQt, BoxesWithoutTheirOwnDetailsPartPutTheDetailsAfterTheText) {
    ScriptedBoxes registrati;
    Boxes& comune = registrati;
    // The scripted boxes keep text and details apart, as the windows do.
    comune.errorWithDetails(QStringLiteral("plain"), QStringLiteral("technical"));
    EXPECT_EQ(registrati.errors(), QStringList{QStringLiteral("plain")});
    EXPECT_EQ(registrati.details(), QStringList{QStringLiteral("technical")});

    // A Boxes without an implementation of its own shows both, the details after a blank line.
    class Solo_Testo final : public Boxes {
    public:
        QStringList visti;
        void message(const QString& text) override { visti << text; }
        void error(const QString& text) override { visti << QStringLiteral("E:") + text; }
        bool confirm(const QString&) override { return true; }
        std::optional<QString> input(const QString&, const QString&, const QString&) override { return {}; }
    } solo;
    solo.errorWithDetails(QStringLiteral("plain"), QStringLiteral("technical"));
    solo.messageWithDetails(QStringLiteral("plain"), QString());
    EXPECT_EQ(solo.visti, QStringList({QStringLiteral("E:plain\n\ntechnical"), QStringLiteral("plain")}));
}

}  // namespace
}  // namespace velmora
