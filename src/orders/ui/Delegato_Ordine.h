#pragma once

#include <QAction>
#include <QLabel>
#include <QPersistentModelIndex>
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
    // Posts the edit in progress: the line is stored (and worked out) at once. A note the
    // database cannot store is not posted: it stays in its open editor and Testo_Rifiutato
    // tells why; then false.
    // `avvisaSempre`: the user asked for it, so a note refused before is told again.
    bool Memorizza(bool avvisaSempre = false);
    // A note the database cannot store never reaches the model; should its editor close all the
    // same (the current cell moved), it opens again on the same cell with the text as typed.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;

    // A line that differs from the price list is shown on an amber ground.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

signals:
    void Editor_Cambiato(bool aperto) const;
    // A note could not be posted: the message names the character and where it is. Told once
    // for each text, however often the user tries to leave it unchanged.
    void Testo_Rifiutato(const QString& avviso, QWidget* editor) const;

private:
    // The note editor's text when the database cannot store it, else empty; marks the editor.
    QString Verifica_Nota(QWidget* editor) const;
    void Rifiuta(QWidget* editor, const QString& avviso) const;

    mutable QPointer<QWidget> m_aperto;
    // The text of a refused note whose editor closed, and its cell, until it opens again there.
    mutable QPersistentModelIndex m_cellaRifiutata;
    mutable QString m_testoRifiutato;
    // The text last told about, so that the same text is told once.
    mutable QString m_ultimoAvviso;
};

}  // namespace velmora
