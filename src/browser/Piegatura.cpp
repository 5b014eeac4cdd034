#include "browser/Piegatura.h"

#include <vector>

#include "platform/files/Cp1252.h"

namespace velmora {

namespace {

bool Segno_Combinante(char32_t c) {
    const QChar::Category categoria = QChar::category(c);
    return categoria == QChar::Mark_NonSpacing || categoria == QChar::Mark_SpacingCombining ||
           categoria == QChar::Mark_Enclosing;
}

}  // namespace

QString Piega_Testo(const QString& testo) {
    const QString scomposto = testo.normalized(QString::NormalizationForm_D);
    QString piegato;
    piegato.reserve(scomposto.size());
    for (const char32_t c : scomposto.toUcs4()) {
        if (Segno_Combinante(c)) {
            continue;
        }
        // QChar's mapping is the simple one (one character for one): "ß" has none.
        const char32_t maiuscola = QChar::toUpper(c);
        piegato.append(QString::fromUcs4(&maiuscola, 1));
    }
    return piegato;
}

const Alfabeto_Piegato& Alfabeto_Piegato::Istanza() {
    static const Alfabeto_Piegato kAlfabeto;
    return kAlfabeto;
}

Alfabeto_Piegato::Alfabeto_Piegato() {
    // What each byte's character folds to.
    std::array<char32_t, 256> piegati{};
    QHash<char32_t, bool> usati;
    for (int b = 0; b < 256; ++b) {
        const char byte = static_cast<char>(b);
        const QString carattere = fromCp1252(&byte, 1);
        const QList<uint> piegato = Piega_Testo(carattere).toUcs4();
        // Never otherwise for Windows-1252; a character that folded to nothing or to more would
        // keep itself, so that lengths stay.
        piegati[static_cast<size_t>(b)] = piegato.size() == 1 ? piegato.front() : carattere.front().unicode();
        usati.insert(piegati[static_cast<size_t>(b)], true);
    }
    // Bytes whose own character no folded text holds (the small letters): room for the folded
    // characters that Windows-1252 lacks.
    std::vector<char> liberi;
    for (int b = 255; b >= 0; --b) {
        const char byte = static_cast<char>(b);
        if (!usati.contains(fromCp1252(&byte, 1).front().unicode())) {
            liberi.push_back(byte);
        }
    }
    for (size_t b = 0; b < 256; ++b) {
        const char32_t c = piegati[b];
        auto it = m_byte.constFind(c);
        if (it == m_byte.cend()) {
            char byte = 0;
            bool tenuto = false;
            const QByteArray proprio = toCp1252(QString::fromUcs4(&c, 1), &tenuto);
            if (tenuto && proprio.size() == 1) {
                byte = proprio[0];
            } else {
                byte = liberi.back();
                liberi.pop_back();
            }
            it = m_byte.insert(c, byte);
        }
        m_piega[b] = *it;
        m_alfanumerico[static_cast<unsigned char>(*it)] = QChar::isLetter(c) || QChar::isDigit(c);
    }
}

std::optional<QByteArray> Alfabeto_Piegato::Codifica(const QString& piegato) const {
    QByteArray byte;
    byte.reserve(piegato.size());
    for (const char32_t c : piegato.toUcs4()) {
        const auto it = m_byte.constFind(c);
        if (it == m_byte.cend()) {
            return std::nullopt;
        }
        byte.append(*it);
    }
    return byte;
}

}  // namespace velmora
