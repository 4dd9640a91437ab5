#pragma once
// The About window "about": modal, captioned with the version caption, showing the system's
// name, the update date and the closing line; "OK" closes it. Shown once by the start-up before
// the event loop and by "Sobre o ZEPA".

#include <QDialog>

class Session;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    AboutWindow(Session& s, QWidget* parent);
};
