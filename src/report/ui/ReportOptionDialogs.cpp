/*
 * Builds the option dialogs on the shared frame and carries their boxes into the report state. The
 * boxes open on fixed values rather than on what the state last held, apart from the break mode.
 * Most dialogs write only in a button's handler, so closing them otherwise leaves those values as
 * they were; the break dialog writes in done() instead, and the weekly-rest one keeps its result
 * in its own members. The handlers hold the report state by reference, so it must outlive the
 * dialog.
 */
#include "report/ui/ReportOptionDialogs.h"

#include "app/Session.h"
#include "lib/TimeHelpers.h"
#include "lib/ui/BoundOptionGroup.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Text that is not a number counts as 0.
double boxNumber(const MaskedEdit* b) { return b->value().trimmed().toDouble(); }
// Pads a single digit, "4" to "04"; an emptied box stays empty.
QString twoDigits(const MaskedEdit* b)
{
    const QString v = b->value().trimmed();
    return v.size() == 1 ? QLatin1Char('0') + v : v;
}
} // namespace

IntervaloDialog::IntervaloDialog(Session& s, ITable& dados, QWidget* parent)
    : ReportOptionDialog(QStringLiteral("intervalo"), QStringLiteral("Artigo 71 - Horas Intervalares"), parent), m_s(s)
{
    // The day file is left on its first row; a caller that needs its old position must restore it.
    dados.top();
    const int decimal = dados.fieldIndex(QStringLiteral("decimal"));
    // Without rows or without the field, the notation shown is "HORA NORMAL".
    const bool isDecimal = !dados.eof() && decimal >= 0 && dados.text(decimal).trimmed() == QLatin1String("D");
    auto* notation = addBox(QStringLiteral("Digite o intervalo no formato:"), QString(),
                            isDecimal ? QStringLiteral("DECIMAL") : QStringLiteral("HORA NORMAL"), QStringLiteral("formato"));
    // For display only: done() does not read this box back.
    notation->setReadOnly(true);
    notation->setEnabled(false);
    notation->setMaximumWidth(140);
    m_min = addBox(QStringLiteral("Intervalo Mínimo:"), QStringLiteral("99.99"), QStringLiteral("01.00"), QStringLiteral("minimo"));
    m_max = addBox(QStringLiteral("Intervalo Máximo:"), QStringLiteral("99.99"), QStringLiteral("02.00"), QStringLiteral("maximo"));
    m_mode = addBox(QStringLiteral("Intervalo [F]ixado ou [N]ornal:"), QString(),
                    s.rpt.interfixa == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("N"), QStringLiteral("modo"));
    m_mode->setUpperCase(true);
    m_mode->setMaxLength(1);
    m_mode->setMaximumWidth(40);
    addText(QStringLiteral("Obs.: Para jornadas de trabalho entre 4 e 6 horas será considerado o intervalo mínimo de 15 minutos."));
    addText(QStringLiteral("Intervalo Fixado -  o sistema calcula sempre como o intervalo mínimo quando ocorrer a violação do artigo 71."));
    addText(QStringLiteral("Intervalo Normal- o sistema calcula quanto minutos faltaram para a completar o  Intervalo Mínimo."));
    // The letter is checked when the box is left and again on "Confirma", which keeps the dialog
    // open while it is wrong. Closing by other means skips the second check.
    connect(m_mode, &QLineEdit::editingFinished, this, [this] { checkLetter(); });
    connect(addButton(QStringLiteral("Confirma"), QStringLiteral("confirma")), &QPushButton::clicked, this, [this] {
        if (checkLetter())
            accept();
    });
}

// Accepts "f" and "n" in lower case and with blanks around them; on anything else it shows the
// message, puts the cursor back in the box and returns false.
bool IntervaloDialog::checkLetter()
{
    const QString l = m_mode->value().trimmed().toUpper();
    if (l == QLatin1String("F") || l == QLatin1String("N"))
        return true;
    m_s.ui.message(QStringLiteral("Digite [F] para intervalo Fixado \rou [N] para intervalo Normal"), QString(), MsgIcon::None);
    m_mode->setFocus();
    m_mode->toFirstPlace();
    return false;
}

// QDialog passes both accept() and reject() through done(), so overriding it stores the boxes even
// when the dialog is cancelled. A letter "X" left behind by Esc is stored as "N".
void IntervaloDialog::done(int r)
{
    ReportState& rpt = m_s.rpt;
    rpt.tintermin = boxNumber(m_min);
    rpt.tintermax = boxNumber(m_max);
    const QString l = m_mode->value().trimmed().toUpper();
    rpt.tinterfixa = (l == QLatin1String("F")) ? QStringLiteral("F") : QStringLiteral("N");
    // Both fields get the same letter; interfixa is the one the constructor reads to preset the
    // mode next time.
    rpt.interfixa = rpt.tinterfixa;
    ReportOptionDialog::done(r);
}

HoraPrimeiraDialog::HoraPrimeiraDialog(ReportState& r, QWidget* parent)
    : ReportOptionDialog(QStringLiteral("horaprimedia"), QStringLiteral("Horas Extras Primeiras Intermediárias e Seguintes e Demais"),
                         parent)
{
    m_hours = addBox(QStringLiteral("Hora Extra Primeiras :"), QStringLiteral("99:99"), QStringLiteral("02:00"), QStringLiteral("horas"));
    connect(addButton(QStringLiteral("Confirma"), QStringLiteral("confirma")), &QPushButton::clicked, this, [this, &r] {
        // The clock text becomes decimal hours: "02:30" is stored as 2.5.
        r.qualinterv = HORAXDEC(m_hours->value());
        accept();
    });
}

Artigo72Dialog::Artigo72Dialog(ReportState& r, QWidget* parent)
    : ReportOptionDialog(QStringLiteral("artigo72"), QStringLiteral("ARTIGO 72"), parent), m_r(r)
{
    m_interval = addBox(QStringLiteral("Intervalo Mínimo:"), QStringLiteral("99:99"), QStringLiteral("01:30"), QStringLiteral("intervalo"));
    m_rest = addBox(QStringLiteral("Descanço:"), QStringLiteral("99:99"), QStringLiteral("00:10"), QStringLiteral("descanso"));
    connect(addButton(QStringLiteral("Confirma"), QStringLiteral("confirma")), &QPushButton::clicked, this,
            [this] { store(m_interval->value(), m_rest->value()); });
    connect(addButton(QStringLiteral("Padrão"), QStringLiteral("padrao")), &QPushButton::clicked, this,
            [this] { store(QStringLiteral("01:30"), QStringLiteral("00:10")); });
}

// The minimum is stored with the rest already added, so the rest has to be converted first. The
// defaults 01:30 and 00:10 give about 0.17 for intermax72 and 1.5 + 0.17, about 1.67, for
// intermin72. Code that reads intermin72 must not add the rest again.
void Artigo72Dialog::store(const QString& interval, const QString& rest)
{
    m_r.intermax72 = HORAXDEC(rest);
    m_r.intermin72 = HORAXDEC(interval) + m_r.intermax72;
    accept();
}

ExcSemanalDialog::ExcSemanalDialog(ReportState& r, QWidget* parent)
    : ReportOptionDialog(QStringLiteral("excdesemanal"), QStringLiteral("EXCEDENTE SEMANAL"), parent)
{
    m_hours = addBox(QStringLiteral("Digite o Excedente Semanal"), QStringLiteral("99:99"), QStringLiteral("10:00"), QStringLiteral("horas"));
    connect(addButton(QStringLiteral("Confirme"), QStringLiteral("confirme")), &QPushButton::clicked, this, [this, &r] {
        r.vqtde10 = HORAXDEC(m_hours->value());
        accept();
    });
    // Ignores what was typed, yet accepts just like "Confirme", so the caller cannot tell the two
    // apart by the dialog's result.
    connect(addButton(QStringLiteral("Fechar"), QStringLiteral("fechar")), &QPushButton::clicked, this, [this, &r] {
        r.vqtde10 = 10.0;
        accept();
    });
}

AcomodacaoDialog::AcomodacaoDialog(ReportState& r, QWidget* parent)
    : ReportOptionDialog(QStringLiteral("acomodacao"), QStringLiteral("ACOMODAÇÃO"), parent)
{
    // Set before the group is bound to it, so that "Fixada" is the option shown. It replaces an
    // earlier choice even if the dialog is then dismissed.
    r.tipoacomodacao = 2;
    auto* heading = new QLabel(QStringLiteral("Tipo da acomodação"), this);
    body()->addWidget(heading);
    auto* group = BoundOptionGroup::onNumber(r.tipoacomodacao, this);
    auto* conditional = new QRadioButton(QStringLiteral("Condicional"), this);
    auto* fixed = new QRadioButton(QStringLiteral("Fixada"), this);
    conditional->setObjectName(QStringLiteral("condicional"));
    fixed->setObjectName(QStringLiteral("fixada"));
    group->addOption(conditional, 1);
    group->addOption(fixed, 2);
    // Called once both options are in the group, so that the one matching the number can be
    // marked.
    group->refresh();
    body()->addWidget(conditional);
    body()->addWidget(fixed);
    addText(QStringLiteral("Tipos de acomodação:"));
    addText(QStringLiteral("1) Condicional - se as horas extras forem maiores que a acomodação, esta não é abatida do total."));
    addText(QStringLiteral("2) Fixada - sempre abate a acomodação    do total das horas extras."));
    m_minutes = addBox(QStringLiteral("Digite a acomodação:"), QStringLiteral("99"), QStringLiteral("10"), QStringLiteral("minutos"));
    // Puts the unit into the row addBox() has just appended. This must directly follow addBox():
    // after an addText() the last item would be a label, whose layout() is null.
    body()->itemAt(body()->count() - 1)->layout()->addWidget(new QLabel(QStringLiteral("Minutos"), this));
    connect(addButton(QStringLiteral("Fechar"), QStringLiteral("fechar")), &QPushButton::clicked, this, [this, &r] {
        // Only the minutes are stored here; the type is left to the group bound to it above.
        r.hacomodacao = boxNumber(m_minutes);
        accept();
    });
}

RsrFixadoDialog::RsrFixadoDialog(QWidget* parent)
    : ReportOptionDialog(QStringLiteral("rsrfixado"), QStringLiteral("Descanso Semanal Remunerado"), parent)
{
    addText(QStringLiteral("RSR FIXO ENTRE COM O PERÍODO DE DIAS ÚTEIS E FERIADOS"));
    m_daysBox = addBox(QStringLiteral("Dias Úteis :"), QStringLiteral("99"), QStringLiteral("00"), QStringLiteral("uteis"));
    m_restBox = addBox(QStringLiteral("Descansos:"), QStringLiteral("99"), QStringLiteral("00"), QStringLiteral("descansos"));
    addText(QStringLiteral("OU PARA"));
    addText(QStringLiteral("RSR CALCULADO DIGITE ZERO NOS DIAS ÚTEIS E FERIADOS"));
    // Until this button runs, the members keep their initial "26" and "04", which is how a
    // dismissed dialog differs from one closed here with untouched boxes. Padding keeps the result
    // in one form: 5 and 1 give "05/01".
    connect(addButton(QStringLiteral("Fechar"), QStringLiteral("fechar")), &QPushButton::clicked, this, [this] {
        m_days = twoDigits(m_daysBox);
        m_rest = twoDigits(m_restBox);
        accept();
    });
}
