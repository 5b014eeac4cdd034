/*
 * Gives Boxes its default detail variants, which fold the details into the text, and makes
 * StreamBoxes print each box as one line on standard error. Confirmations get the fixed answer,
 * and input boxes are always cancelled.
 */
#include "platform/system/Boxes.h"

#include <cstdio>

namespace velmora {

namespace {
void printLine(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

QString withDetails(const QString& text, const QString& details) {
    // Empty details leave the text as it is. Otherwise "Disk full" with details "errno 28" becomes
    // "Disk full", a blank line, then "errno 28".
    return details.isEmpty() ? text : text + QStringLiteral("\n\n") + details;
}
}  // namespace

void Boxes::messageWithDetails(const QString& text, const QString& details) {
    message(withDetails(text, details));
}

void Boxes::errorWithDetails(const QString& text, const QString& details) {
    error(withDetails(text, details));
}

void StreamBoxes::message(const QString& text) {
    printLine(text);
}

void StreamBoxes::error(const QString& text) {
    printLine(QStringLiteral("Error: ") + text);
}

bool StreamBoxes::confirm(const QString& text) {
    // The printed line shows which answer was given, since nobody can click.
    printLine(text + (m_confirmAnswer ? QStringLiteral(" [OK]") : QStringLiteral(" [Cancel]")));
    return m_confirmAnswer;
}

std::optional<QString> StreamBoxes::input(const QString& title, const QString& prompt, const QString&) {
    // The initial value is ignored: with no one to type, the box is cancelled.
    printLine(title + QStringLiteral(": ") + prompt + QStringLiteral(" [Cancel]"));
    return std::nullopt;
}

}  // namespace velmora
