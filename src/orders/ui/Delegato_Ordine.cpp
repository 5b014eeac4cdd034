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
#include <QVBoxLayout>
#include "browser/Query_Catalogo.h"
#include "widgets/ui/Applica_Lingua.h"
#include "widgets/ui/Barra_Azioni.h"
#include "widgets/ui/Griglia.h"

namespace velmora {

QWidget* Delegato_Ordine::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
    QWidget* editor = nullptr;
    const auto* modello = qobject_cast<const Modello_Ordine*>(index.model());
    if (modello && modello->Campo(index.column()) == Campo_Ordine::Note_Riga) {
        auto* nota = new QPlainTextEdit(parent);
        nota->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        nota->setFrameShape(QFrame::NoFrame);
        editor = nota;
    } else {
        editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    m_aperto = editor;
    emit Editor_Cambiato(true);
    return editor;
}

void Delegato_Ordine::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (index.data(Ruolo_Segno).toInt() != static_cast<int>(Segno_Riga::Nessuno)) {
        option->backgroundBrush = QColor(255, 214, 140);
    }
}

void Delegato_Ordine::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (m_aperto == editor) {
        m_aperto = nullptr;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
    emit Editor_Cambiato(false);
}

bool Delegato_Ordine::eventFilter(QObject* object, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(event)->key();
        if (tasto == Qt::Key_Tab || tasto == Qt::Key_Backtab) {
            emit commitData(editor);
            emit closeEditor(editor, tasto == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                          : QAbstractItemDelegate::EditPreviousItem);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void Delegato_Ordine::Memorizza() {
    if (QWidget* editor = m_aperto) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

}  // namespace velmora
