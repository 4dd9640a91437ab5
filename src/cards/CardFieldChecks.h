#pragma once
// The checks that the card windows make each time the focus leaves one of four boxes of the
// card, whether or not its value changed. Each works on the card current in `cartao` and, for
// the three codes, on the table of the code (`reducoes`, `empresas`, `cidade`), looked up on
// its first tag. A code that is not in its table never stops the edit: the window opens the
// matching pick list (`openPickList`, which returns when the list closes) and the card takes
// the row left current in that table.

#include <QString>

#include <functional>

class Session;

using PickListOpener = std::function<void()>;

// Night-reduction type (`portuario`): the type's aplica, horini and horfim go into the card's
// reducao, ininoturno and fimnoturno; after the pick list the card also takes the type's code.
// True when the code was found without the list.
bool checkReductionType(Session& s, const PickListOpener& openPickList);

// Prorogation flag (`prorroga`): "P" and "N" are accepted. Anything else, a blank included, is
// refused with the message (OK, no icon, no title) and the focus stays in the box.
bool prorrogaAccepted(const QString& value);
bool checkProrrogaValue(Session& s, const QString& value);   // the value typed into the box
bool checkProrroga(Session& s);                              // the card's value
QString prorrogaMessage();

// Company code (`id_empresa`): nothing happens when the code is 0 or `codeAtEditStart` (the
// card's code when its edit began, 0 for a new card). Otherwise a company found copies its
// name and first two footer lines into the card; not found, the pick list opens and the card
// takes code, name and footers of the company left current. Returns true when the card was
// left as it was or the company was found without the list.
bool checkCompanyCode(Session& s, double codeAtEditStart, const PickListOpener& openPickList);

// A time box of the card left (`excsemanal`, the weekday limits `domingo` .. `sabado`, the night
// window `ininoturno` and `fimnoturno`): the text is completed as a day-grid cell is ("8 :" ->
// "08:00") and checked the same way: hours of 25 and above refused except in the weekly limit,
// minutes above 59 refused in the night window and, on a card in hours-and-minutes notation, in
// the limits. A refusal rings the bells and shows "Hora superior a 24" / "Minuto superior a 59".
// The completed text is given back in `text`. A field that is not a time of the card passes.
bool checkCardTimeBox(Session& s, const QString& field, QString& text);
bool isCardTimeField(const QString& field);

// City (`cidade`): found, nothing changes (its name shows beside the code through the relation
// of the card window); not found, the pick list opens and the card takes the id of the city
// left current. A change of city does not touch an existing day file.
bool checkCity(Session& s, const PickListOpener& openPickList);
