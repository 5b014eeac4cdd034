/*
 * GoogleTest printers for QString, QStringList and QVariant, used when an assertion on these
 * values fails.
 */
#pragma once

#include <ostream>

#include <QString>
#include <QStringList>
#include <QVariant>

// GoogleTest prints these as text, so a failing comparison shows what differs.
inline void PrintTo(const QString& testo, std::ostream* os) {
    *os << '"' << testo.toStdString() << '"';
}

inline void PrintTo(const QStringList& lista, std::ostream* os) {
    *os << '{';
    // Each item after the first goes on its own indented line.
    for (qsizetype i = 0; i < lista.size(); ++i) {
        *os << (i ? ",\n  \"" : "\"") << lista[i].toStdString() << '"';
    }
    *os << '}';
}

// The type name tells a null from the text "<null>".
inline void PrintTo(const QVariant& valore, std::ostream* os) {
    *os << (valore.isNull() ? std::string("<null>") : valore.toString().toStdString()) << " ("
        << valore.typeName() << ')';
}
