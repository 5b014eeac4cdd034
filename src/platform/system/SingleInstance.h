#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace velmora {

// Lets one copy of the program run per user and installation folder: the first copy listens under
// a name made from the program file's name, the user and the folder; a later copy on the same
// folder asks it to come to the front and is told to end. A copy on another folder runs.
class SingleInstance final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SingleInstance)

public:
    explicit SingleInstance(QString nome, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only copy (and it now listens); false when another copy answered
    // and has been asked to restore its window.
    bool controlla();

signals:
    // Another copy asked this one to restore and raise its window.
    void ripristinaRichiesto();

private:
    QString m_nome;
    QLocalServer* m_server = nullptr;
};

// The name of the guard for this user, program file and installation folder (the folder as its
// canonical path, so that two spellings of one folder meet).
QString nomeIstanza(const QString& programFileName, const QString& installFolder);

}  // namespace velmora
