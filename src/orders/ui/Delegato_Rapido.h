#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include "orders/Ordine.h"
#include "orders/Rapido.h"
#include "orders/Modello_Rapido.h"
#include "session/Sessione.h"


namespace velmora {

// Colours the preview by state: lines that cannot be added in red, lines added with a warning
// (already in the order, repeated) in amber, the others' state in green.
class Delegato_Rapido final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Delegato_Rapido)

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};

}  // namespace velmora
