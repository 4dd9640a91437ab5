/*
 * Shows the modal search window and moves the shared `processo` table to the lawsuit looked for.
 * The protocol button seeks and closes at once; the three text buttons go through listFrom, which
 * seeks in the tag of that key, opens the pick list and returns the table to protocol order.
 * buscaprocesso gives nothing back, so the outcome is simply where `processo` stands. A table
 * error during a search is shown as a message and the window stays open.
 */
#include "registries/ui/BuscaProcessoDialog.h"

#include "app/Session.h"
#include "lib/ui/MaskedEdit.h"
#include "registries/LawsuitSearch.h"
#include "registries/ui/LawsuitWindows.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
MaskedEdit* textBox(const ITable& t, const QString& field, const QString& name)
{
    auto* e = new MaskedEdit;
    e->setObjectName(name);
    e->setUpperCase(true);
    // The limit is the field's width in the table itself, so a box cannot hold more text than the
    // field and follows a change of its width.
    e->setMaxLength(t.fields()[static_cast<size_t>(t.requireField(field))].width);
    return e;
}

QPushButton* searchButton(const QString& caption, const QString& tip, const QString& name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    b->setToolTip(tip);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them and start a search.
    b->setAutoDefault(false);
    return b;
}
} // namespace

// The table is fetched before the boxes are built, because textBox reads the field widths from it.
BuscaProcessoDialog::BuscaProcessoDialog(Session& s, QWidget* parent)
    : QDialog(parent), m_s(s), m_processo(s.ws.get(QStringLiteral("processo")))
{
    setObjectName(QStringLiteral("buscaprocesso"));
    setWindowTitle(QStringLiteral("Acha um processo"));
    setModal(true);

    // Left untouched, the box searches for protocol 0, and near positioning then leaves the table
    // on the next higher protocol.
    m_protocolo = new QLineEdit(QStringLiteral("0"));
    m_protocolo->setObjectName(QStringLiteral("box_protocolo"));
    m_protocolo->setValidator(new QIntValidator(0, 99999, m_protocolo));
    m_protocolo->setMaxLength(5);
    m_protocolo->setFixedWidth(80);
    m_nr = textBox(m_processo, QStringLiteral("nr"), QStringLiteral("box_nr"));
    m_junta = textBox(m_processo, QStringLiteral("junta"), QStringLiteral("box_junta"));
    m_reclam = textBox(m_processo, QStringLiteral("reclam"), QStringLiteral("box_reclam"));
    m_reclada = textBox(m_processo, QStringLiteral("reclada"), QStringLiteral("box_reclada"));
    m_nr->setMinimumWidth(220);
    m_junta->setMinimumWidth(220);
    m_reclam->setMinimumWidth(420);
    m_reclada->setMinimumWidth(420);

    auto* porProtocolo = searchButton(QStringLiteral("< Procura Por"), QStringLiteral("Procura pelo protocolo"),
                                      QStringLiteral("btn_protocolo"));
    auto* porProcesso = searchButton(QStringLiteral(" < Procura Por"), QStringLiteral("procupar pelo processo e/ou junta"),
                                     QStringLiteral("btn_processo"));
    auto* porReclamante = searchButton(QStringLiteral("< Procura Por"), QStringLiteral("Procurar pelo reclamante"),
                                       QStringLiteral("btn_reclamante"));
    auto* porReclamada = searchButton(QStringLiteral("< Procura por"), QStringLiteral("Procurar pela Reclamada"),
                                      QStringLiteral("btn_reclamada"));
    auto* fechar = searchButton(QStringLiteral("Fechar"), QString(), QStringLiteral("btn_Fechar"));

    // Wraps each search so that a TableError ends in a message here, since Qt does not support
    // exceptions passing out of a slot into its event loop. The searches call accept() last, so
    // after an error the window is still open for another try.
    auto guard = [this](void (BuscaProcessoDialog::*step)()) {
        // `step` is captured by value, because the inner function is called long after the
        // constructor has returned.
        return [this, step] {
            try {
                (this->*step)();
            } catch (const TableError& e) {
                m_s.ui.message(e.message(), windowTitle(), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
            }
        };
    };
    connect(porProtocolo, &QPushButton::clicked, this, guard(&BuscaProcessoDialog::procuraProtocolo));
    connect(porProcesso, &QPushButton::clicked, this, guard(&BuscaProcessoDialog::procuraProcesso));
    connect(porReclamante, &QPushButton::clicked, this, guard(&BuscaProcessoDialog::procuraReclamante));
    connect(porReclamada, &QPushButton::clicked, this, guard(&BuscaProcessoDialog::procuraReclamada));
    // Closing runs no search, so it needs no guard.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* grid = new QGridLayout;
    auto label = [](const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("Protocolo"), m_protocolo), 0, 0);
    grid->addWidget(m_protocolo, 0, 1, Qt::AlignLeft);
    grid->addWidget(porProtocolo, 0, 2);
    auto* numberLine = new QHBoxLayout;
    numberLine->addWidget(m_nr);
    numberLine->addWidget(label(QStringLiteral("Junta"), m_junta));
    numberLine->addWidget(m_junta);
    grid->addWidget(label(QStringLiteral("Processo Nr.:"), m_nr), 1, 0);
    grid->addLayout(numberLine, 1, 1);
    grid->addWidget(porProcesso, 1, 2);
    grid->addWidget(label(QStringLiteral("Reclamante"), m_reclam), 2, 0);
    grid->addWidget(m_reclam, 2, 1, Qt::AlignLeft);
    grid->addWidget(porReclamante, 2, 2);
    grid->addWidget(label(QStringLiteral("Reclamada"), m_reclada), 3, 0);
    grid->addWidget(m_reclada, 3, 1, Qt::AlignLeft);
    grid->addWidget(porReclamada, 3, 2);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(fechar);
    // The widgets above are made without a parent; this layout, installed on the dialog, makes
    // them its children, and the dialog deletes them.
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addLayout(bottom);
    m_protocolo->setFocus();
}

void BuscaProcessoDialog::procuraProtocolo()
{
    // The result is not looked at: the window closes whether or not the protocol exists. With
    // lawsuits 10 and 15, a search for 12 leaves the table on 15. An emptied box counts as 0.
    seekLawsuitProtocol(m_s, m_processo, m_protocolo->text().toInt());
    accept();
}

void BuscaProcessoDialog::listFrom(LawsuitOrder order, const QString& key)
{
    // A key that is not found is no error either: the pick list then opens with the table on the
    // next higher key.
    seekLawsuitKey(m_s, m_processo, order, key);
    // Called while the tag of the search is still set, and before the order is changed back below.
    pickLawsuit(m_s, this);
    // The search tag was needed only for the seek and the list; the table is handed back in
    // protocol order.
    m_processo.setOrder(static_cast<int>(LawsuitOrder::Protocolo));
    accept();
}

void BuscaProcessoDialog::procuraProcesso()
{
    // Either box may be left empty. "123" alone also finds "1234", since keys match by prefix;
    // with a court added, the number has to be exactly "123", because the court is compared from
    // the 31st character on.
    listFrom(LawsuitOrder::Processo, lawsuitNumberKey(m_nr->text(), m_junta->text()));
}

void BuscaProcessoDialog::procuraReclamante()
{
    // The text goes as typed, in the box's capitals; seekLawsuitKey removes the blanks at both
    // ends.
    listFrom(LawsuitOrder::Reclamante, m_reclam->text());
}

void BuscaProcessoDialog::procuraReclamada()
{
    listFrom(LawsuitOrder::Reclamada, m_reclada->text());
}

void buscaprocesso(Session& s, QWidget* parent)
{
    // The dialog lives on the stack: exec() returns only once it is accepted or rejected, and it
    // is destroyed on leaving this function.
    BuscaProcessoDialog d(s, parent);
    d.exec();
}
