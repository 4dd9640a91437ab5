#pragma once
// The record search dialog "busca", modal, over one open table (caption "Buscar em : " and
// the table's alias in capitals): two condition rows of "Campo:", "Operador:" and "Valor",
// joined by "E" or "Ou", the box "Diferencia  Maísculas das  Minúsculas" and the buttons
// "Procurar", "Todos" and "Fechar" (also Escape and the close control). What the buttons do
// to the table is lib/SearchConditionButtons.h; the dialog returns the condition of a search
// that found a row, else none. A search may be confined to the rows `within` accepts.

#include "lib/SearchCondition.h"
#include "lib/SearchConditionButtons.h"

#include <QDialog>

#include <optional>

class ITable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Session;

class BuscaDialog : public QDialog {
    Q_OBJECT
public:
    BuscaDialog(Session& s, ITable& table, QWidget* parent = nullptr, RowPredicate within = {});

    // Runs the dialog modal over `table` and returns its result.
    static std::optional<SearchCondition> busca(Session& s, ITable& table, QWidget* parent,
                                                RowPredicate within = {});

    std::optional<SearchCondition> result() const { return m_result; }
    SearchRequest request() const;

    QComboBox* fieldBox(int row) const { return row == 1 ? m_field1 : m_field2; }
    QComboBox* operatorBox(int row) const { return row == 1 ? m_op1 : m_op2; }
    QLineEdit* valueBox(int row) const { return row == 1 ? m_value1 : m_value2; }

public slots:
    void reject() override;   // Escape and the close control: as "Fechar"

private:
    void press(SearchButton button);
    void operatorChosen(int row);

    Session& m_s;
    ITable& m_table;
    RowPredicate m_within;
    QComboBox* m_field1;
    QComboBox* m_op1;
    QLineEdit* m_value1;
    QComboBox* m_field2;
    QComboBox* m_op2;
    QLineEdit* m_value2;
    QRadioButton* m_and;
    QRadioButton* m_or;
    QCheckBox* m_case;
    std::optional<SearchCondition> m_result;
};
