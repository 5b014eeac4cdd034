/*
 * Edits the order grid's cells and keeps a line note the database cannot store from ever reaching
 * the model. createEditor gives the note column a multi-line box, and Verifica_Nota checks its
 * text on every change, colouring the box and setting its tooltip. eventFilter, Memorizza and
 * setModelData all refuse such a note, and each refusal is reported through Rifiuta only once per
 * text. If the view closes a refused editor anyway, setModelData keeps the text and cell,
 * destroyEditor reopens that cell on a later event-loop turn, and setEditorData puts the text back
 * with the first unstorable character selected.
 */
#include "orders/ui/Delegato_Ordine.h"

#include "orders/ui/Pagina_Ordine.h"
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTextCursor>
#include "platform/files/Cp1252.h"
#include <QVBoxLayout>
#include <QTimer>
#include "browser/Query_Catalogo.h"
#include "widgets/Testo_Memorizzabile.h"
#include "widgets/ui/Applica_Lingua.h"
#include "widgets/ui/Barra_Azioni.h"
#include "widgets/ui/Griglia.h"

namespace velmora {

QWidget* Delegato_Ordine::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = nullptr;
    const auto* modello = qobject_cast<const Modello_Ordine*>(index.model());
    // Only the Note_Riga column of a Modello_Ordine gets the plain-text box; any other model or
    // column gets the base class's editor.
    if (modello && modello->Campo(index.column()) == Campo_Ordine::Note_Riga) {
        auto* nota = new QPlainTextEdit(parent);
        nota->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        nota->setFrameShape(QFrame::NoFrame);
        // A character the database cannot store shows as it is typed: the box turns pink and
        // its tooltip says which character and where.
        connect(nota, &QPlainTextEdit::textChanged, nota, [this, nota] { Verifica_Nota(nota); });
        editor = nota;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    // m_aperto is a QPointer, so it reads null by itself once the editor object is deleted, even
    // if destroyEditor was not reached first.
    m_aperto = editor;
    emit Editor_Cambiato(true);
    return editor;
}

void Delegato_Ordine::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    // Any mark other than Segno_Riga::Nessuno paints the whole cell amber, whatever the column.
    if (index.data(Ruolo_Segno).toInt() != static_cast<int>(Segno_Riga::Nessuno)) {
        option->backgroundBrush = QColor(255, 214, 140);
    }
}

void Delegato_Ordine::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // It is cleared only when this is the recorded editor, so a different editor recorded in the
    // meantime stays known to Memorizza.
    if (m_aperto == editor) {
        m_aperto = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
    emit Editor_Cambiato(false);
    if (m_cellaRifiutata.isValid() && m_cellaRifiutata == index) {
        // A refused note's editor closed: it opens again on its cell with the text as typed.
        QTimer::singleShot(0, this, [this, cella = m_cellaRifiutata] {
            // The delegate's parent must be the item view; with any other parent the note is not
            // reopened.
            auto* vista = qobject_cast<QAbstractItemView*>(parent());
            if (vista && cella.isValid() && cella == m_cellaRifiutata) {
                vista->setCurrentIndex(cella);
                vista->edit(cella);
            }
        });
    }
}

bool Delegato_Ordine::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (!editor) {
        return QStyledItemDelegate::eventFilter(object, event);
    }
    const bool tab = event->type() == QEvent::KeyPress &&
                     (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab ||
                      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backtab);
    // Focus moving to a popup, such as a context menu, does not count as leaving the editor.
    const bool uscita = event->type() == QEvent::FocusOut &&
                        static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
    if (tab || uscita) {
        // A note the database cannot store stays in its editor, open, for the user to mend.
        const QString avviso = Verifica_Nota(editor);
        if (!avviso.isEmpty()) {
            // When focus is lost only because the window was deactivated, the event is still
            // swallowed but no warning is raised, so switching to another window stays silent.
            if (tab || static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason) {
                Rifiuta(editor, avviso);
            }
            // Returning true keeps the base filter from committing and closing the editor, so the
            // refused text stays in place.
            return true;
        }
    }
    if (tab) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        // The data is committed before closeEditor, while the editor still exists. The hint then
        // makes the view open the next or previous cell.
        emit commitData(editor);
        emit closeEditor(editor, tasto == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                      : QAbstractItemDelegate::EditPreviousItem);
        return true;
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

bool Delegato_Ordine::Memorizza(bool avvisaSempre) {
    // With no open editor there is nothing to post and the result is true.
    if (QWidget* editor = m_aperto) {
        const QString avviso = Verifica_Nota(editor);
        if (!avviso.isEmpty()) {
            // Clearing the remembered text makes Rifiuta report again a note whose unchanged text
            // was already reported.
            if (avvisaSempre) {
                m_ultimoAvviso.clear();
            }
            Rifiuta(editor, avviso);
            return false;
        }
        emit commitData(editor);
        // NoHint closes the editor without moving to another cell.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
    return true;
}

QString Delegato_Ordine::Verifica_Nota(QWidget* editor) const {
    // Editors other than the note box always pass, with an empty warning.
    auto* nota = qobject_cast<QPlainTextEdit*>(editor);
    if (!nota) {
        return QString();
    }
    const QString avviso = Avviso_Non_Memorizzabile(nota->toPlainText());
    // Tooltip and palette change only when the warning changes, so keystrokes that leave the same
    // warning do not reset the palette. An empty warning restores the parent's Base colour.
    if (nota->toolTip() != avviso) {
        nota->setToolTip(avviso);
        QPalette tavolozza = nota->palette();
        const QWidget* sopra = nota->parentWidget();
        tavolozza.setColor(QPalette::Base, avviso.isEmpty() && sopra ? sopra->palette().color(QPalette::Base)
                                                                     : QColor(255, 220, 220));
        nota->setPalette(tavolozza);
    }
    return avviso;
}

void Delegato_Ordine::Rifiuta(QWidget* editor, const QString& avviso) const {
    // The cast assumes a QPlainTextEdit, which holds because callers pass only editors for which
    // Verifica_Nota returned a warning.
    const QString testo = static_cast<QPlainTextEdit*>(editor)->toPlainText();
    // Texts are compared, not warnings. For example, pressing Tab twice on the same bad note emits
    // once; after one more character is typed, the next attempt emits again.
    if (testo != m_ultimoAvviso) {
        m_ultimoAvviso = testo;
        emit Testo_Rifiutato(avviso, editor);
    }
}

void Delegato_Ordine::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const QString avviso = Verifica_Nota(editor);
    if (avviso.isEmpty()) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // The view posts and closes the editor by itself when the current cell moves: the note is
    // kept here and its editor opens again once this one is gone (destroyEditor).
    m_cellaRifiutata = index;
    m_testoRifiutato = static_cast<QPlainTextEdit*>(editor)->toPlainText();
    Rifiuta(editor, avviso);
}

void Delegato_Ordine::setEditorData(QWidget* editor, const QModelIndex& index) const {
    auto* nota = qobject_cast<QPlainTextEdit*>(editor);
    // Only the first editor opened on the refused cell gets the kept text; clearing the index
    // makes later opens read the model.
    if (nota && m_cellaRifiutata.isValid() && index == m_cellaRifiutata) {
        m_cellaRifiutata = QPersistentModelIndex();
        nota->setPlainText(m_testoRifiutato);
        // The character to mend is selected.
        const qsizetype at = firstNonCp1252(m_testoRifiutato);
        if (at >= 0) {
            QTextCursor cursore = nota->textCursor();
            cursore.setPosition(static_cast<int>(at));
            // The anchor stays at the character's start, so one character ends up selected.
            cursore.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
            nota->setTextCursor(cursore);
        }
        m_testoRifiutato.clear();
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

}  // namespace velmora
