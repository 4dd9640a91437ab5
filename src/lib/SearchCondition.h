#pragma once
// The conditions of the record search dialog "busca": up to two rows of field, operator and
// value over the fields of one table, joined by "and" or "or", into a test of a row.
//
// Values are always taken literally, as data of the field's type, never as an expression:
//  - text fields: the value, without blanks at both ends, is filled with blanks (or cut) to
//    the field's width, so "igual", "diferente", "maior que" and "menor que" compare the
//    whole field; texts compare only as far as the value reaches (a field that begins with
//    the value is equal to it); "contém" looks for the value without its outer blanks anywhere
//    in the field; both sides in capitals unless case is told apart;
//  - number fields: the text without its commas, read as a number with the point as decimal
//    point (as far as it reads; nothing readable is 0);
//  - date fields: the text read as day/month/four-digit year. A value that is no date
//    ("31/02/2009", "ontem") matches no row, whatever the operator;
//  - logical fields: a test that the field is true or false, by the operator and the letter.
// "está em" and "entre" split the value at each comma into items, each read by itself.

#include "table/FieldDef.h"
#include "table/ITable.h"

#include <QString>
#include <QStringList>

enum class SearchOperator {
    Igual = 1,
    Diferente,
    MaiorQue,
    MenorQue,
    EmBranco,
    Nulo,
    Contem,
    EstaEm,
    Entre,
};

// The operators' names in list order: "igual" ... "entre".
QStringList searchOperatorNames();

struct SearchRow {
    QString field;                               // a field of the table (any case)
    SearchOperator op = SearchOperator::Igual;
    QString value;                               // the value box's text
};

struct SearchRequest {
    SearchRow row1;
    SearchRow row2;
    bool orJoin = false;          // "Ou" chosen; "E" otherwise
    bool caseSensitive = false;   // "Diferencia  Maísculas das  Minúsculas"
};

// A built condition: a test of the table's current row, and a readable text of it.
struct SearchCondition {
    RowPredicate test;   // empty: no condition
    QString label;

    bool isEmpty() const { return !test; }
};

// One row's condition; empty when its value box holds no text, unless its operator is
// "em branco" or "nulo", or when its field is not in the table.
SearchCondition buildRowCondition(const FieldList& fields, const SearchRow& row, bool caseSensitive);

// Both rows joined; a single condition stands alone; empty when neither row gives one.
SearchCondition buildSearchCondition(const FieldList& fields, const SearchRequest& request);

// At least one of the two value boxes holds text (blanks alone are no text).
bool searchHasText(const SearchRequest& request);
