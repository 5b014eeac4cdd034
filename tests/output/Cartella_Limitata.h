#pragma once

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace velmora::test {

// An orders folder that cannot take files: read-only, or on a file system that is full or has
// no room for another file. A small tmpfs is mounted over the folder for the test (root can
// write into any folder whatever its permissions, so only a mount makes a folder read-only or
// full for it) and unmounted at the end. Without the right to mount, a read-only folder falls
// back to its permissions for an ordinary user; otherwise `pronta()` is false and `motivo()`
// says why, for GTEST_SKIP.
class Cartella_Limitata {
public:
    enum class Tipo { SolaLettura, Piena, SenzaPostoPerFile };

    Cartella_Limitata(const QString& cartella, Tipo tipo) : m_cartella(QFile::encodeName(cartella)) {
        const char* opzioni = tipo == Tipo::SenzaPostoPerFile ? "size=1m,nr_inodes=2" : "size=64k";
        if (::mount("tmpfs", m_cartella.constData(), "tmpfs", 0, opzioni) != 0) {
            m_motivo =
                QStringLiteral("cannot mount a tmpfs: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
            if (tipo == Tipo::SolaLettura && ::geteuid() != 0) {
                m_pronta = ::chmod(m_cartella.constData(), 0555) == 0;
                m_permessi = m_pronta;
            }
            return;
        }
        m_montata = true;
        switch (tipo) {
            case Tipo::SolaLettura:
                m_pronta =
                    ::mount("tmpfs", m_cartella.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
                break;
            case Tipo::Piena:
                m_pronta = Riempi();
                break;
            case Tipo::SenzaPostoPerFile:
                // The root of the tmpfs takes one inode: one more file fits, a second one does not.
                m_pronta = true;
                break;
        }
        if (!m_pronta) {
            m_motivo = QStringLiteral("cannot prepare the tmpfs: %1")
                           .arg(QString::fromLocal8Bit(std::strerror(errno)));
        }
    }

    ~Cartella_Limitata() {
        if (m_montata) {
            ::umount2(m_cartella.constData(), MNT_DETACH);
        }
        if (m_permessi) {
            ::chmod(m_cartella.constData(), 0755);
        }
    }

    Cartella_Limitata(const Cartella_Limitata&) = delete;
    Cartella_Limitata& operator=(const Cartella_Limitata&) = delete;

    bool Pronta() const { return m_pronta; }
    const QString& Motivo() const { return m_motivo; }

private:
    // Fills the file system with one file until no byte more fits.
    bool Riempi() {
        QFile riempimento(QFile::decodeName(m_cartella + "/riempimento.bin"));
        if (!riempimento.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            return false;
        }
        const QByteArray blocco(4096, 'x');
        while (riempimento.write(blocco) == blocco.size()) {
        }
        return riempimento.size() > 0;
    }

    QByteArray m_cartella;
    QString m_motivo;
    bool m_montata = false;
    bool m_permessi = false;
    bool m_pronta = false;
};

}  // namespace velmora::test
