/*
 * Adds one holiday to one city for a run of years, through a modal form that opens with usable
 * defaults. The constructor builds the boxes, and confirma() reads them back, checks the years,
 * asks for a Yes and passes everything to addMunicipalHolidays. The rows are tied to the city by
 * the id given at construction; the city name is there to be seen. The outcome stays in m_added,
 * which is 0 until an insertion has run.
 */
#include "registries/ui/FeriadoMuniDialog.h"

#include "app/Session.h"
#include "lib/ui/BoxPalette.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/WindowPlacement.h"
#include "registries/CityRegistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The boxes and buttons are created without a parent. They pass to the dialog when their layouts
// are added to its own layout at the end, and are deleted with it. The session is held by
// reference and must outlive the dialog.
FeriadoMuniDialog::FeriadoMuniDialog(Session& s, int idCidade, const QString& cityName, QWidget* parent)
    : QDialog(parent), m_s(s), m_idCidade(idCidade)
{
    setObjectName(QStringLiteral("feriadomuni"));
    setWindowTitle(QStringLiteral("Cadastro de Feriado Municipal"));
    setModal(true);
    auto* city = new QLineEdit(cityName);
    city->setObjectName(QStringLiteral("box_cidade"));
    city->setEnabled(false);
    BoxPalette::readableWhenDisabled(city);
    m_dayMonth = new MaskedEdit(QStringLiteral("99/99"));
    m_dayMonth->setObjectName(QStringLiteral("box_diames"));
    m_dayMonth->setValue(QStringLiteral("00/00"));
    // The year comes from the session's clock. Both year boxes get the same value, so accepting
    // the defaults covers a single year.
    const QString year = QString::number(s.clock.today().year());
    m_from = new MaskedEdit(QStringLiteral("9999"));
    m_from->setObjectName(QStringLiteral("box_anode"));
    m_from->setValue(year);
    m_to = new MaskedEdit(QStringLiteral("9999"));
    m_to->setObjectName(QStringLiteral("box_ate"));
    m_to->setValue(year);
    m_desc = new MaskedEdit;
    m_desc->setObjectName(QStringLiteral("box_descricao"));
    m_desc->setUpperCase(true);
    m_desc->setMaxLength(30);
    m_desc->setValue(QStringLiteral("FERIADO MUNICIPAL"));
    m_desc->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('M')) * 24);
    // Seven digits' width plus 16 pixels: with a digit 8 pixels wide, 8 * 7 + 16 = 72.
    for (MaskedEdit* e : {m_dayMonth, m_from, m_to})
        e->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 7 + 16);

    auto* form = new QFormLayout;
    form->addRow(QString(), city);
    form->addRow(QStringLiteral("Dia/Mes:"), m_dayMonth);
    auto* years = new QHBoxLayout;
    years->addWidget(m_from);
    years->addSpacing(12);
    years->addWidget(new QLabel(QStringLiteral("Até:")));
    years->addWidget(m_to);
    years->addStretch();
    form->addRow(QStringLiteral("Ano de:"), years);
    form->addRow(QStringLiteral("Descrição"), m_desc);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* confirma = new QPushButton(QStringLiteral("Confirma"));
    confirma->setObjectName(QStringLiteral("btn_Confirma"));
    // Buttons in a QDialog are auto-default, so "Fechar" would take Return whenever it had the
    // focus. With that turned off on both, Return stays with "Confirma".
    confirma->setAutoDefault(false);
    confirma->setDefault(true);   // Return confirms
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setAutoDefault(false);
    buttons->addWidget(confirma);
    buttons->addWidget(fechar);
    connect(confirma, &QPushButton::clicked, this, &FeriadoMuniDialog::confirma);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(buttons);
    // Taken last, because the size hint is computed from the layouts installed above.
    setMinimumWidth(WindowPlacement::withCaptionRoom(this, minimumSizeHint()).width());
}

void FeriadoMuniDialog::confirma()
{
    // A year box left blank or short would read as a year below 1000 and add a holiday row for
    // every year from there on: such a year is refused and nothing is added.
    const int from = m_from->value().trimmed().toInt();
    // toInt() gives 0 for text that is not a number, so a blank box fails the test below just as
    // 202 does; 1000 is the lowest year accepted.
    const int to = m_to->value().trimmed().toInt();
    if (from < 1000 || to < 1000) {
        m_s.ui.message(QStringLiteral("Digite o ano com quatro algarismos em \"Ano de:\" e \"Até:\""),
                       QStringLiteral("Atenção"), MsgIcon::Exclamation);
        return;
    }
    if (m_s.ui.message(QStringLiteral("Confirme a inclusão"), QStringLiteral("Atenção"), MsgIcon::Question,
                       MsgButtons::YesNoCancel, MsgResult::Cancel)
        != MsgResult::Yes)
        return;
    // The record of the result is set before accept() ends the dialog, so a caller can read
    // added() as soon as exec() returns.
    m_added = addMunicipalHolidays(m_s.ws.get(QStringLiteral("feriado")), m_idCidade, m_dayMonth->value(),
                                   from, to,
                                   m_desc->value());
    accept();
}
