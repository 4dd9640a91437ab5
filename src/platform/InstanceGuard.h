#pragma once
// The running-instance check of the start-up. Every running copy of the program holds a
// presence of its own for as long as it runs: a file in the lock folder, named after the
// workstation, the user and the copy's process, locked by that copy (the lock goes with the
// process, however it ends). A copy that starts looks for the presences of the others and, when
// one is held, warns once with "O ZEPRAN já está sendo executado!" and starts normally all the
// same; so any copy finds every other, whichever started first or closed since. The check only
// sees the own workstation, as the window-title lookup it stands in for did.

#include <QString>

class UiPort;

class InstanceGuard {
public:
    // `title` is the main window's caption, part of the presences' name; `lockFolder` empty
    // means the user's runtime folder (XDG_RUNTIME_DIR), else the temporary folder.
    explicit InstanceGuard(const QString& title, const QString& lockFolder = {});
    ~InstanceGuard();   // gives the presence up
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;

    // Takes this copy's presence and looks for the others (once; later calls give the same
    // answer). True when another running copy holds one. Presences left by copies that died
    // are removed.
    bool anotherCopyRunning();

    // When another copy runs, shows the warning (stop icon, OK) the first time it is asked and
    // returns true; never stops anything.
    bool warnIfRunning(UiPort& ui);

    // True while this copy holds its presence.
    bool holdsLock() const { return m_fd >= 0; }
    // This copy's presence file (empty before anotherCopyRunning).
    QString lockPath() const { return m_path; }

    static QString warningText();

private:
    void takePresence();
    bool othersPresent() const;

    QString m_folder;
    QString m_prefix;   // "zepran-<workstation, user and title>-"
    QString m_path;
    int m_fd = -1;
    bool m_tried = false;
    bool m_other = false;
    bool m_warned = false;
};
