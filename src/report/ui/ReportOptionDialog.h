#pragma once
// The frame of the small report option dialogs: modal, centred on the screen, a column of
// fixed texts and labelled boxes over a row of buttons.

#include <QDialog>

class MaskedEdit;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

class ReportOptionDialog : public QDialog {
    Q_OBJECT
public:
    ReportOptionDialog(const QString& name, const QString& caption, QWidget* parent);

protected:
    void addText(const QString& text);
    // A labelled box of the picture, holding `value`; the label and the box are named after `name`.
    MaskedEdit* addBox(const QString& label, const QString& picture, const QString& value, const QString& name);
    QPushButton* addButton(const QString& text, const QString& name);
    QVBoxLayout* body() const { return m_body; }
    void showEvent(QShowEvent* e) override;

private:
    QVBoxLayout* m_body;
    QHBoxLayout* m_buttons;
};
