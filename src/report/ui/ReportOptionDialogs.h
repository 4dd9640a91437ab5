#pragma once
// The six report option dialogs. Each leaves its result in the report state; `rsrfixado`
// alone returns it. Clock texts become decimal hours with HORAXDEC.

#include "report/ui/ReportOptionDialog.h"

#include <QString>

class ITable;
class MaskedEdit;
class QRadioButton;
class Session;
struct ReportState;

// `intervalo`: the article 71 minimum and maximum break and the break mode. However it is
// closed, the boxes are stored; a mode letter other than "F" or "N" is stored as "N".
class IntervaloDialog : public ReportOptionDialog {
    Q_OBJECT
public:
    // `dados` is put on its first row, whose notation the dialog shows.
    IntervaloDialog(Session& s, ITable& dados, QWidget* parent = nullptr);
    void done(int r) override;

private:
    bool checkLetter();
    Session& m_s;
    MaskedEdit* m_min;
    MaskedEdit* m_max;
    MaskedEdit* m_mode;
};

// `horaprimedia`: the first hours of a day's overtime; "Confirma" stores them.
class HoraPrimeiraDialog : public ReportOptionDialog {
    Q_OBJECT
public:
    explicit HoraPrimeiraDialog(ReportState& r, QWidget* parent = nullptr);

private:
    MaskedEdit* m_hours;
};

// `artigo72`: the article 72 interval and its rest; "Confirma" from the boxes, "Padrão" from
// 01:30 and 00:10.
class Artigo72Dialog : public ReportOptionDialog {
    Q_OBJECT
public:
    explicit Artigo72Dialog(ReportState& r, QWidget* parent = nullptr);

private:
    void store(const QString& interval, const QString& rest);
    ReportState& m_r;
    MaskedEdit* m_interval;
    MaskedEdit* m_rest;
};

// `excdesemanal`: the weekly excess; "Confirme" from the box, "Fechar" sets 10.00.
class ExcSemanalDialog : public ReportOptionDialog {
    Q_OBJECT
public:
    explicit ExcSemanalDialog(ReportState& r, QWidget* parent = nullptr);

private:
    MaskedEdit* m_hours;
};

// `acomodacao`: the allowance type (set to 2 on opening) and, on "Fechar", the allowance in
// whole minutes in `hacomodacao` (the caller turns it into hours when the dialog is accepted).
class AcomodacaoDialog : public ReportOptionDialog {
    Q_OBJECT
public:
    explicit AcomodacaoDialog(ReportState& r, QWidget* parent = nullptr);

private:
    MaskedEdit* m_minutes;
};

// `rsrfixado`: working days and rest days; result() after exec: "00/00" on untouched boxes and
// "Fechar", "26/04" when closed otherwise.
class RsrFixadoDialog : public ReportOptionDialog {
    Q_OBJECT
public:
    explicit RsrFixadoDialog(QWidget* parent = nullptr);
    QString fixedRest() const { return m_days + QLatin1Char('/') + m_rest; }

private:
    QString m_days = QStringLiteral("26");
    QString m_rest = QStringLiteral("04");
    MaskedEdit* m_daysBox;
    MaskedEdit* m_restBox;
};
