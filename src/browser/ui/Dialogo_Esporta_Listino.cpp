/*
 * A modal export dialog: two radio groups choose the rows and the format, and a line edit holds
 * the path. accept refuses an empty name, then Esporta builds one Scrittura_Listino. It either
 * writes the whole price list or copies the grid's query settings into a query of its own.
 * Progress reaches a callback that processes events and reports Cancel. Export and database errors
 * go to the session's error box and keep the dialog open.
 */
#include "browser/ui/Dialogo_Esporta_Listino.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "browser/Esportazione_Listino.h"

namespace velmora {

Dialogo_Esporta_Listino::Dialogo_Esporta_Listino(Sessione& sessione, Modello_Catalogo& modello,
                                                 Colonne colonne, QWidget* parent)
    : QDialog(parent), m_sessione(sessione), m_modello(modello), m_colonne(std::move(colonne)) {
    setObjectName(QStringLiteral("Dialogo_Esporta_Listino"));
    setWindowTitle(tr("Export price list"));
    auto* layout = new QVBoxLayout(this);

    auto* righe = new QGroupBox(tr("Rows"), this);
    auto* righeLayout = new QVBoxLayout(righe);
    m_mostrate = new QRadioButton(tr("The rows the list shows (search, filter and order)"), righe);
    m_intero = new QRadioButton(tr("The whole price list"), righe);
    m_mostrate->setChecked(true);
    righeLayout->addWidget(m_mostrate);
    righeLayout->addWidget(m_intero);
    layout->addWidget(righe);

    auto* formato = new QGroupBox(tr("Format"), this);
    auto* formatoLayout = new QVBoxLayout(formato);
    m_xlsx = new QRadioButton(tr("Excel workbook (.xlsx)"), formato);
    m_csv = new QRadioButton(tr("CSV for your spreadsheet (.csv)"), formato);
    m_xlsx->setChecked(true);
    formatoLayout->addWidget(m_xlsx);
    formatoLayout->addWidget(m_csv);
    layout->addWidget(formato);

    auto* file = new QHBoxLayout;
    m_percorso = new QLineEdit(this);
    m_percorso->setObjectName(QStringLiteral("Percorso_Esportazione"));
    // The default name sits in the home folder, with the extension of the format checked by
    // default.
    m_percorso->setText(QDir(QDir::homePath()).filePath(tr("price-list") + QStringLiteral(".xlsx")));
    m_sfoglia = new QPushButton(tr("Browse..."), this);
    file->addWidget(m_percorso, 1);
    file->addWidget(m_sfoglia);
    auto* form = new QFormLayout;
    form->addRow(tr("File:"), file);
    layout->addLayout(form);

    m_bottoni = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(m_bottoni);
    connect(m_bottoni, &QDialogButtonBox::accepted, this, &Dialogo_Esporta_Listino::accept);
    connect(m_bottoni, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_sfoglia, &QPushButton::clicked, this, &Dialogo_Esporta_Listino::Scegli_File);
    // The name follows the format while it has the other format's extension.
    connect(m_csv, &QRadioButton::toggled, this, [this] {
        const QString nome = m_percorso->text();
        const QFileInfo info(nome);
        const QString suffisso = info.suffix().toLower();
        // Example: "list.xlsx" with CSV chosen keeps "list." and appends "csv". Any other
        // extension, such as ".txt", is left alone here.
        if (suffisso == QLatin1String("csv") || suffisso == QLatin1String("xlsx")) {
            m_percorso->setText(nome.left(nome.size() - suffisso.size()) +
                                (m_csv->isChecked() ? QStringLiteral("csv") : QStringLiteral("xlsx")));
        }
    });
}

QString Dialogo_Esporta_Listino::Nome_File() const {
    QString nome = m_percorso->text().trimmed();
    const QString estensione = m_csv->isChecked() ? QStringLiteral(".csv") : QStringLiteral(".xlsx");
    // Example: "list.txt" with XLSX becomes "list.txt.xlsx", while "LIST.XLSX" is kept, as the
    // check ignores case. An empty name stays empty so that accept can refuse it.
    if (!nome.isEmpty() && !nome.endsWith(estensione, Qt::CaseInsensitive)) {
        nome += estensione;
    }
    return nome;
}

void Dialogo_Esporta_Listino::Scegli_File() {
    const QString filtro = m_csv->isChecked() ? tr("CSV files (*.csv)") : tr("Excel workbooks (*.xlsx)");
    const QString scelto = QFileDialog::getSaveFileName(this, tr("Export price list"), Nome_File(), filtro);
    if (!scelto.isEmpty()) {
        m_percorso->setText(scelto);
    }
}

void Dialogo_Esporta_Listino::accept() {
    // An empty name keeps the dialog open with the focus on the path.
    if (Nome_File().isEmpty()) {
        m_percorso->setFocus();
        return;
    }
    if (Esporta()) {
        // The dialog closes only when the file was written; a cancel or a failure keeps it open.
        QDialog::accept();
    }
}

bool Dialogo_Esporta_Listino::Esporta() {
    const QString nome = Nome_File();
    const Cliente_Corrente& cliente = m_sessione.Cliente();
    // The range 0..0 shows a busy bar until a total arrives. With auto reset and auto close off,
    // reaching the maximum neither resets nor hides the dialog.
    QProgressDialog progresso(tr("Exporting the price list..."), tr("Cancel"), 0, 0, this);
    progresso.setWindowModality(Qt::WindowModal);
    progresso.setMinimumDuration(500);
    progresso.setAutoReset(false);
    progresso.setAutoClose(false);
    emit Progresso_Aperto(&progresso);
    // The maximum changes only when a positive total differs from it. The events are processed so
    // that a Cancel click is seen, and false is returned once it has been.
    const Avanzamento_Esportazione avanzamento = [&progresso](qint64 fatte, qint64 totale) {
        if (totale > 0 && progresso.maximum() != totale) {
            progresso.setMaximum(static_cast<int>(totale));
        }
        progresso.setValue(static_cast<int>(fatte));
        QCoreApplication::processEvents();
        return !progresso.wasCanceled();
    };
    try {
        // Built before the branch so both paths write through it; its construction may throw
        // Errore_Esportazione, which is caught below.
        Scrittura_Listino scrittura(Formato_Da_Nome(nome), nome, Colonne_Esportazione(m_colonne, m_sessione.Testi()),
                                    cliente.Precisione().decimaliUnitari, cliente.Lingua_Corrente(),
                                    cliente.Maschere(), m_sessione.Testi());
        if (m_intero->isChecked()) {
            return Esporta_Listino(m_sessione.Connessione(), scrittura, avanzamento);
        }
        // The grid's rows, read again by a query of their own with the grid's order, search and
        // filter, so that the grid keeps its place.
        Query_Catalogo& griglia = m_modello.Query();
        // A separate query leaves the grid's model and its place untouched. The index, order,
        // tolerant flag and filter are all set before Apri, so the opening uses them and filters
        // the rows as they arrive.
        Query_Catalogo query(m_sessione.Connessione());
        query.Usa_Indice(griglia.Indice());
        query.Imposta_Ordine(griglia.Ordine());
        query.Imposta_Tollerante(griglia.Tollerante());
        query.Filtro() = griglia.Filtro();
        query.Apri(griglia.Parametro());
        return Esporta_Query(query, scrittura, avanzamento);
    } catch (const Errore_Esportazione& e) {
        m_sessione.Boxes().error(e.Testo());
    } catch (const db::DatabaseError& e) {
        m_sessione.Boxes().error(e.text());
    }
    // Reached only after one of the caught errors.
    return false;
}

}  // namespace velmora
