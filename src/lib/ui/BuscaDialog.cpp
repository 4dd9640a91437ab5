/*
 * Builds a modal search form and turns its state into a SearchRequest. The buttons and reject()
 * all go through press(), which hands request() and the row predicate to pressSearchButton(); the
 * outcome decides whether the dialog closes and which condition result() returns. The session and
 * the table are held by reference and must outlive the dialog.
 */
#include "lib/ui/BuscaDialog.h"

#include "app/Session.h"
#include "lib/SearchConditionButtons.h"
#include "table/ITable.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

BuscaDialog::BuscaDialog(Session& s, ITable& table, QWidget* parent, RowPredicate within)
    : QDialog(parent), m_s(s), m_table(table), m_within(std::move(within))
{
    setObjectName(QStringLiteral("busca"));
    setWindowTitle(QStringLiteral("Buscar em : ") + table.alias().toUpper());
    setModal(true);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Campo:")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Operador:")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Valor")), 0, 2);
    QStringList names;
    for (const FieldDef& f : table.fields())
        names << f.name.toUpper();
    // The box pointers are references to the members, so these are set before operatorChosen()
    // looks them up by row number. Condition row 2 goes on grid row 3 because the "E"/"Ou" choice
    // takes grid row 2.
    auto makeRow = [&](int row, int gridRow, QComboBox*& field, QComboBox*& op, QLineEdit*& value) {
        field = new QComboBox;
        field->addItems(names);
        field->setCurrentIndex(0);
        field->setObjectName(QStringLiteral("cmb_campo%1").arg(row));
        op = new QComboBox;
        op->addItems(searchOperatorNames());
        op->setCurrentIndex(0);
        op->setObjectName(QStringLiteral("cmb_operador%1").arg(row));
        value = new QLineEdit;
        value->setObjectName(QStringLiteral("txt_valor%1").arg(row));
        value->setMinimumWidth(220);
        grid->addWidget(field, gridRow, 0);
        grid->addWidget(op, gridRow, 1);
        grid->addWidget(value, gridRow, 2);
        connect(op, &QComboBox::currentIndexChanged, this, [this, row] { operatorChosen(row); });
    };
    makeRow(1, 1, m_field1, m_op1, m_value1);
    auto* join = new QHBoxLayout;
    m_and = new QRadioButton(QStringLiteral("E"));
    m_and->setObjectName(QStringLiteral("opt_E"));
    m_or = new QRadioButton(QStringLiteral("Ou"));
    m_or->setObjectName(QStringLiteral("opt_Ou"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_and, 1);
    group->addButton(m_or, 2);
    m_and->setChecked(true);
    join->addWidget(m_and);
    join->addWidget(m_or);
    join->addStretch();
    grid->addLayout(join, 2, 0, 1, 3);
    makeRow(2, 3, m_field2, m_op2, m_value2);

    m_case = new QCheckBox(QStringLiteral("Diferencia  Maísculas das  Minúsculas"));
    m_case->setObjectName(QStringLiteral("chk_maiusculas"));

    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& caption, const QString& name, SearchButton which) {
        auto* b = new QPushButton(caption);
        b->setObjectName(QStringLiteral("btn_") + name);
        // A push button in a dialog is auto-default and would take Return while it has the focus;
        // switching that off leaves Return to the default button.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, which] { press(which); });
        return b;
    };
    // Return presses "Procurar", wherever the focus is.
    add(QStringLiteral("&Procurar"), QStringLiteral("Procurar"), SearchButton::Procurar)->setDefault(true);
    add(QStringLiteral("T&odos"), QStringLiteral("Todos"), SearchButton::Todos);
    add(QStringLiteral("&Fechar"), QStringLiteral("Fechar"), SearchButton::Fechar);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(grid);
    lay->addWidget(m_case);
    lay->addLayout(buttons);
}

std::optional<SearchCondition> BuscaDialog::busca(Session& s, ITable& table, QWidget* parent, RowPredicate within)
{
    BuscaDialog d(s, table, parent, std::move(within));
    // The exec() code is not needed: the result stays empty unless a closing press stored a found
    // condition.
    d.exec();
    return d.result();
}

SearchRequest BuscaDialog::request() const
{
    // The list position counts from 0 and the operators from 1, so the third name (index 2)
    // becomes operator 3. The names must therefore stay in the order of the enum.
    auto op = [](QComboBox* c) { return static_cast<SearchOperator>(c->currentIndex() + 1); };
    SearchRequest r;
    r.row1 = {m_field1->currentText(), op(m_op1), m_value1->text()};
    r.row2 = {m_field2->currentText(), op(m_op2), m_value2->text()};
    r.orJoin = m_or->isChecked();
    r.caseSensitive = m_case->isChecked();
    return r;
}

void BuscaDialog::operatorChosen(int row)
{
    QComboBox* op = operatorBox(row);
    QLineEdit* value = valueBox(row);
    const auto o = static_cast<SearchOperator>(op->currentIndex() + 1);
    // These two operators compare with nothing typed: the value is emptied as well as disabled, so
    // request() sends no leftover text. Choosing another operator enables the box again but does
    // not bring the old text back.
    const bool noValue = o == SearchOperator::EmBranco || o == SearchOperator::Nulo;
    if (noValue)
        value->clear();
    value->setEnabled(!noValue);
}

void BuscaDialog::press(SearchButton button)
{
    const SearchOutcome out = pressSearchButton(m_s, m_table, request(), button, m_within);
    // Without a close, the dialog stays up with its entries and m_result as they were.
    if (!out.close)
        return;
    m_result = out.found;
    done(out.found ? QDialog::Accepted : QDialog::Rejected);
}

void BuscaDialog::reject()
{
    // press() ends the dialog through done(), which does not call reject(), so this cannot
    // recurse.
    press(SearchButton::Fechar);
}
