#pragma once

#include <QAction>
#include <QLabel>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>
#include "orders/Modello_Ordine.h"
#include "orders/Ordine.h"
#include "orders/ui/Dialogo_Ordine_Rapido.h"
#include "session/Sessione.h"
#include "widgets/Azione_Barra.h"
#include "widgets/ui/Campo_Memo.h"


namespace velmora {

// Edits the order grid's cells: the quantity in a line box, the line note in a multi-line box
// where Enter starts a new line; Tab moves on to the next cell. It knows the editor that is
// open, so the store button can post it.
class Delegato_Ordine final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Delegato_Ordine)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // Tab and Shift+Tab post the edit and move to the next or previous cell, in the note's
    // multi-line box too.
    bool eventFilter(QObject* object, QEvent* event) override;
    // The editor of the cell being edited; none while no cell is edited.
    QWidget* Editor_Aperto() const { return m_aperto; }
    // Posts the edit in progress: the line is stored (and worked out) at once.
    void Memorizza();

    // A line that differs from the price list is shown on an amber ground.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

signals:
    void Editor_Cambiato(bool aperto) const;

private:
    mutable QPointer<QWidget> m_aperto;
};

}  // namespace velmora
