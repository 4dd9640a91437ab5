#pragma once
// The go-to-day dialog "irpara": asks for a date so that the card editing window and its tools
// can jump to that day's row. It opens with the date the caller keeps (dirpara); "Fechar"
// returns the date in the box, closing it any other way returns the date of the row that was
// current in `dados` when it opened.

#include <QDate>
#include <QDialog>

class QDateEdit;
class Session;

class IrPara : public QDialog {
    Q_OBJECT
public:
    IrPara(Session& s, QWidget* parent, const QDate& dirpara = {});

    // The dialog's answer once it has closed.
    QDate result() const { return m_result; }
    QDate rememberedDay() const { return m_remembered; }
    QDateEdit* dateBox() const { return m_date; }

    // Runs the dialog modal and returns its answer.
    static QDate IRPARA(Session& s, const QDate& dirpara, QWidget* parent);

public slots:
    void reject() override;   // close control, Escape

private slots:
    void fechar();

private:
    QDateEdit* m_date;
    QDate m_remembered;
    QDate m_result;
};
