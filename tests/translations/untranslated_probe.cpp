// A text that no translation file holds: the translations check must name it.
#include <QCoreApplication>

QString Testo_Senza_Traduzione() {
    return QCoreApplication::translate("Prova", "A text nobody has translated");
}
