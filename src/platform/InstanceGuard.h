#pragma once
// The running-instance check of the start-up. A copy of the program holds a lock file per
// workstation and user for as long as it runs; a second copy finds the lock taken, warns once
// with "O ZEPRAN já está sendo executado!" and starts normally all the same. The check only sees
// the own workstation, as the window-title lookup it stands in for did.

#include <QString>

#include <memory>

class QLockFile;
class UiPort;

class InstanceGuard {
public:
    // `title` is the main window's caption, part of the lock's name; `lockFolder` empty means the
    // user's runtime folder (XDG_RUNTIME_DIR), else the temporary folder.
    explicit InstanceGuard(const QString& title, const QString& lockFolder = {});
    ~InstanceGuard();
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Tries the lock (once; later calls give the same answer). True when another running copy
    // holds it. A lock left by a copy that died is broken and taken over.
    bool anotherCopyRunning();

    // When another copy runs, shows the warning (stop icon, OK) the first time it is asked and
    // returns true; never stops anything.
    bool warnIfRunning(UiPort& ui);

    bool holdsLock() const { return m_held; }
    QString lockPath() const { return m_path; }

    static QString warningText();

private:
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    bool m_tried = false;
    bool m_held = false;
    bool m_warned = false;
};
