#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QTranslator>

namespace velmora {

class Cliente_Corrente;

// The translations of the program's own texts and of Qt's standard texts (buttons, the file,
// print and preview dialogs, the edit fields' menus) for the current customer's language. They
// follow the customer: every sign-in in another language installs that language's translations,
// and Qt then tells every window (QEvent::LanguageChange). English, the texts' own language, needs
// only the program's plural forms. The machine's own locale plays no part.
class Traduzioni final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Traduzioni)

public:
    explicit Traduzioni(Cliente_Corrente& cliente, QObject* parent = nullptr);
    ~Traduzioni() override;

    // Installs the translations of a language (0 Italian, 1 French, 2 English, 3 German); an
    // unknown number counts as English.
    void Installa(int lingua);
    int Lingua() const { return m_lingua; }

    // "it", "fr", "en" or "de"; empty for an unknown number.
    static QString Codice_Lingua(int lingua);
    // The folder of Qt's own translations (qtbase_xx.qm).
    static QString Cartella_Qt();
    // A text of the program's own in the given language, whatever translations are installed: for
    // the texts shown before any customer is known, in the language of the machine. `contesto` and
    // `testo` are those of the text's QT_TRANSLATE_NOOP.
    static QString Traduci(int lingua, const char* contesto, const char* testo);

private:
    void Rimuovi();

    Cliente_Corrente& m_cliente;
    int m_lingua = -1;
    std::unique_ptr<QTranslator> m_qt;
    std::unique_ptr<QTranslator> m_programma;
};

}  // namespace velmora
