/*
 * Turns the environment into a data folder path and proves that the folder takes files before the
 * program relies on it. The path is worked out first from text alone; the disk is touched only
 * afterwards, and an empty problem text stands for success. A failure ends as a stop message and
 * an empty optional, so a caller must test the result before using it as a path.
 */
#include "platform/DataFolder.h"

#include "platform/UiPort.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

QString DataFolder::locate(const QProcessEnvironment& env)
{
    const QString fromEnv = env.value(QStringLiteral("ZEPRAN_DATA")).trimmed();
    // A relative value is taken from the current folder: "dados" with the program started in /srv
    // gives /srv/dados. A value of blanks alone counts as not set.
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(fromEnv)));
#ifdef Q_OS_WIN
    // The current drive ("C:") followed by "\ZEPRAN9".
    const QString drive = QDir::currentPath().left(2);
    return QDir::cleanPath(drive + QStringLiteral("/ZEPRAN9"));
#else
    QString home = env.value(QStringLiteral("HOME"));
    if (home.isEmpty())
        home = QDir::homePath();
    return QDir::cleanPath(home + QStringLiteral("/ZEPRAN9"));
#endif
}

QString DataFolder::prepareFolder(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString hint = QStringLiteral(
        "\n\nVerifique as permissões da pasta ou indique outra pasta na variável de ambiente ZEPRAN_DATA.");
    const QFileInfo info(path);
    if (info.exists() && !info.isDir())
        return QStringLiteral("O caminho da pasta de dados não é uma pasta:\n") + shown + hint;
    // mkpath also creates missing parent folders.
    if (!info.exists() && !QDir().mkpath(path))
        return QStringLiteral("Não foi possível criar a pasta de dados:\n") + shown + hint;

    // A real write, not the permission bits: they do not tell the truth for every user and
    // every file system (read-only mounts, network folders, the administrator).
    QTemporaryFile probe(QDir(path).filePath(QStringLiteral("zepran-teste-XXXXXX.tmp")));
    // The flush matters: a buffered write can seem to succeed before the system has accepted the
    // bytes. The probe file removes itself when it goes out of scope.
    if (!probe.open() || probe.write("ZEPRAN", 6) != 6 || !probe.flush())
        return QStringLiteral("A pasta de dados não permite gravar arquivos:\n") + shown + hint;
    return {};
}

std::optional<QString> DataFolder::prepare(UiPort& ui, const QProcessEnvironment& env)
{
    const QString path = locate(env);
    const QString problem = prepareFolder(path);
    if (!problem.isEmpty()) {
        ui.message(problem, messageTitle(), MsgIcon::Stop, MsgButtons::Ok, MsgResult::Ok);
        return std::nullopt;
    }
    return path;
}

QString DataFolder::messageTitle()
{
    return QStringLiteral("Pasta de dados");
}
