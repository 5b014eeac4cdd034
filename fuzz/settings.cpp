// The supplier's settings file FORNITORE.INI, read for the FTP account and for the supplier's
// details, in an installation folder of its own.
#include "Bersaglio.h"

#include "extras/Dati_Fornitore.h"
#include "platform/ftp/FtpConfig.h"
#include "platform/ftp/FtpError.h"
#include "platform/files/InstallFolder.h"

using namespace velmora;

VELMORA_FUZZ_TARGET(settings) {
    const InstallFolder cartella(fuzz::Cartella_Vuota(QStringLiteral("settings")));
    fuzz::Scrivi_File(cartella.path(QString::fromLatin1(InstallFolder::kSupplierConfig)), fuzz::Ingresso(dati, byte));
    try {
        const FtpAccount conto = readFtpAccount(cartella);
        (void)conto.hostAndPort();
    } catch (const FtpError&) {
    }
    try {
        const Dati_Fornitore fornitore = Leggi_Dati_Fornitore(cartella);
        (void)fornitore.logo.size();
    } catch (const Errore_Fornitore&) {
    }
    return 0;
}
