/*
 * Reads the supplier's news table from the news folder of the installation and turns each row of
 * the wanted language into a Notizia with a resolved picture path; Svuota_News empties that
 * folder. Names are looked up with findNoCase. Picture names first pass through Nome_Semplice, so
 * that a row can only name a file directly in the news folder.
 */
#include "extras/Notizie.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/Dbase.h"

namespace velmora {

namespace {

const QString kTabella = QStringLiteral("NEWS.DBF");

// A name that could point outside the news folder names no picture of it.
bool Nome_Semplice(const QString& nome) {
    // ".." or "..\\x.jpg" is rejected, and Path_Immagine_News then returns an empty path.
    return !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\')) &&
           nome != QLatin1String(".") && nome != QLatin1String("..");
}

}  // namespace

QList<dbase::Field> Campi_News() {
    return {
        dbase::Field::date(QStringLiteral("DATA")),
        dbase::Field::memo(QStringLiteral("NOTA")),
        dbase::Field::character(QStringLiteral("IMMAGINE"), 254),
        dbase::Field::numeric(QStringLiteral("PROGR"), 9),
        dbase::Field::numeric(QStringLiteral("LINGUA"), 9),
    };
}

QString Cartella_News(const InstallFolder& cartella) {
    return cartella.path(QString::fromLatin1(InstallFolder::kNews));
}

QString Tabella_News(const InstallFolder& cartella) {
    return findNoCase(Cartella_News(cartella), kTabella);
}

QString Path_Immagine_News(const QString& cartellaNews, const QString& immagine) {
    const QString nome = immagine.trimmed();
    if (!Nome_Semplice(nome)) {
        return QString();
    }
    // The supplier names pictures on Windows, where "FOTO.JPG" finds "foto.jpg".
    return findNoCase(cartellaNews, nome);
}

std::vector<Notizia> Leggi_News(const InstallFolder& cartella, int lingua) {
    const QString percorso = Tabella_News(cartella);
    if (!QFileInfo(percorso).isFile()) {
        throw dbase::DbaseError(dbase::DbaseError::Kind::NotFound,
                                QStringLiteral("%1 does not exist").arg(percorso));
    }
    dbase::TableReader tabella(percorso);
    const int data = tabella.fieldIndex(QStringLiteral("DATA"));
    const int nota = tabella.fieldIndex(QStringLiteral("NOTA"));
    const int immagine = tabella.fieldIndex(QStringLiteral("IMMAGINE"));
    const int campoLingua = tabella.fieldIndex(QStringLiteral("LINGUA"));
    QStringList mancanti;
    // All four fields are checked before any row is read, so a table missing two of them is
    // reported once with both names, as in "has no field NOTA, LINGUA".
    for (const auto& [indice, nome] : {std::pair{data, "DATA"}, std::pair{nota, "NOTA"},
                                       std::pair{immagine, "IMMAGINE"}, std::pair{campoLingua, "LINGUA"}}) {
        if (indice < 0) {
            mancanti << QString::fromLatin1(nome);
        }
    }
    if (!mancanti.isEmpty()) {
        throw dbase::DbaseError(
            dbase::DbaseError::Kind::Damaged,
            QStringLiteral("%1 has no field %2").arg(percorso, mancanti.join(QStringLiteral(", "))));
    }
    // Pictures are searched next to the table that was actually found, rather than in a folder
    // path built again.
    const QString cartellaNews = QFileInfo(percorso).absolutePath();
    std::vector<Notizia> righe;
    while (tabella.next()) {
        const QVariant valoreLingua = tabella.value(campoLingua);
        // LINGUA is numeric and is compared as a number: a stored 1.0 matches lingua 1, and a row
        // with a blank LINGUA matches no language.
        if (valoreLingua.isNull() || valoreLingua.toDouble() != lingua) {
            continue;
        }
        Notizia riga;
        riga.data = tabella.value(data).toDate();
        riga.nota = tabella.value(nota).toString();
        riga.immagine = tabella.value(immagine).toString().trimmed();
        riga.pathImmagine = Path_Immagine_News(cartellaNews, riga.immagine);
        righe.push_back(std::move(riga));
    }
    return righe;
}

QStringList Svuota_News(const InstallFolder& cartella) {
    QStringList rimasti;
    const QDir dir(Cartella_News(cartella));
    if (!dir.exists()) {
        return rimasti;
    }
    // Only files are listed, hidden and system ones included; folders are left out, so sub-folders
    // and their contents stay.
    const QFileInfoList file = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& info : file) {
        // A failed removal does not stop the loop; the remaining files are still tried.
        if (!QFile::remove(info.absoluteFilePath())) {
            rimasti << info.absoluteFilePath();
        }
    }
    return rimasti;
}

}  // namespace velmora
