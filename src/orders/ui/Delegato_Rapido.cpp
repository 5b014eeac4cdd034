/*
 * Colours the quick-order preview by each row's Ruolo_Stato. Rows that Aggiungibile rejects get a
 * light red ground, addable rows in any state other than Trovato get light amber, and Trovato rows
 * keep the default ground. In the state column the text takes the matching dark colour and, for
 * red and amber, turns bold.
 */
#include "orders/ui/Delegato_Rapido.h"

#include "orders/ui/Dialogo_Ordine_Rapido.h"
#include <algorithm>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>
#include <QVBoxLayout>
#include "platform/files/InstallFolder.h"

namespace velmora {

namespace {

const QColor kRossoChiaro(255, 214, 214);
const QColor kRossoScuro(160, 0, 0);
const QColor kAmbraChiaro(255, 240, 200);
const QColor kAmbraScuro(130, 80, 0);
const QColor kVerdeScuro(0, 110, 0);

}  // namespace

void Delegato_Rapido::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    const auto stato = static_cast<Stato_Rapido>(index.data(Ruolo_Stato).toInt());
    const bool colonnaStato = index.column() == static_cast<int>(Colonna_Rapida::Stato);
    // Addability is tested first, so a state that is neither addable nor Trovato shows red, not
    // amber.
    if (!Aggiungibile(stato)) {
        option->backgroundBrush = kRossoChiaro;
        if (colonnaStato) {
            option->palette.setColor(QPalette::Text, kRossoScuro);
            option->font.setBold(true);
        }
    } else if (stato != Stato_Rapido::Trovato) {
        option->backgroundBrush = kAmbraChiaro;
        if (colonnaStato) {
            option->palette.setColor(QPalette::Text, kAmbraScuro);
            option->font.setBold(true);
        }
    } else if (colonnaStato) {
        option->palette.setColor(QPalette::Text, kVerdeScuro);
    }
}

}  // namespace velmora
