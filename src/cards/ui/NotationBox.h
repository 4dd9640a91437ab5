#pragma once
// The box of a card's notation letter, named "txt_decimal": "H" hour or "D" decimal, in
// capitals, bound to the window's variable. Any other letter is refused with its message (it
// would make the rows read the other way).

#include <QString>

#include <vector>

class BoundField;
class MaskedEdit;
class QWidget;
class Session;

// The box, its BoundField added to `bound` and showing `letter`.
MaskedEdit* notationBox(Session& s, QString& letter, std::vector<BoundField*>& bound, QWidget* parent);
