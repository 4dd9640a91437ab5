#pragma once
// The seven drive buttons of the card save's chooser and of the restore window: toggle
// buttons "A:", "B:", "D:" … "H:" (no "C:"), the one matching `cdisco` pressed when shown (none
// when `cdisco` names another drive); a click sets `cdisco` to that letter and ":\".

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class Session;

class DriveButtons : public QWidget {
    Q_OBJECT
public:
    DriveButtons(Session& s, QWidget* parent = nullptr);

    QAbstractButton* button(const QString& letter) const;   // "E:"
    QString pressed() const;                                // the pressed letter, or empty
    void showDrive();                                       // presses the button of `cdisco`

private:
    Session& m_s;
    QButtonGroup* m_group;
};
