/*
 * Asks for a day in a modal dialog and hands back one date. The constructor takes the day of the
 * current `dados` row as the fallback answer, fechar replaces it with the date in the box, and
 * reject restores it. IRPARA runs the dialog and reads the answer once exec returns.
 */
#include "lib/ui/IrPara.h"

#include "app/Session.h"
#include "lib/ui/WindowPlacement.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

IrPara::IrPara(Session& s, QWidget* parent, const QDate& dirpara) : QDialog(parent)
{
    setObjectName(QStringLiteral("irpara"));
    setWindowTitle(QStringLiteral("Ir Para"));
    setModal(true);

    // Without the table or its "dia" field the remembered day stays null, and so does the answer
    // of a cancelled dialog.
    if (const ITable* dados = s.ws.find(QStringLiteral("dados"))) {
        if (dados->fieldIndex(QStringLiteral("dia")) >= 0)
            m_remembered = dados->date(QStringLiteral("dia"));
    }
    m_result = m_remembered;

    auto* label = new QLabel(QStringLiteral("Dia"), this);
    label->setObjectName(QStringLiteral("lbl_Dia"));
    m_date = new QDateEdit(this);
    m_date->setObjectName(QStringLiteral("txt_dia"));
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_date->setDateRange(QDate(1900, 1, 1), QDate(2999, 12, 31));
    m_date->setCalendarPopup(false);
    // The caller's date wins, then the remembered day, then today; this fills only the box, not
    // the fallback answer.
    const QDate start = dirpara.isValid() ? dirpara : (m_remembered.isValid() ? m_remembered : s.clock.today());
    m_date->setDate(start);
    label->setBuddy(m_date);

    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &IrPara::fechar);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_date);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(row);
    lay->addWidget(fechar, 0, Qt::AlignHCenter);
    setFixedSize(WindowPlacement::withCaptionRoom(this, sizeHint()));
}

void IrPara::fechar()
{
    // Takes in text still being typed, so that date() does not return the value before it.
    m_date->interpretText();
    m_result = m_date->date();
    QDialog::accept();
}

void IrPara::reject()
{
    m_result = m_remembered;
    QDialog::reject();
}

QDate IrPara::IRPARA(Session& s, const QDate& dirpara, QWidget* parent)
{
    IrPara dlg(s, parent, dirpara);
    dlg.exec();
    return dlg.result();
}
