#pragma once
// The cards of one client company in `cartao`: the restriction to the company's `id_empresa`
// (which the company card windows keep in force and put back after every window they open),
// and the walk through the company's cards, in the table's current order, to a card that can
// be reported: active (`ativo`), of the company, with its day file in the data folder.

#include "table/ITable.h"

#include <QDate>
#include <QString>
#include <QtGlobal>

class Session;

namespace companycards {

// The `id_empresa` of the company current in `empresas` (0 when there is none).
qint64 currentCompanyId(Session& s);

// `cartao` restricted to company `idEmpresa`, its order kept. The current card stays when it
// is the company's; otherwise the company's first card becomes current.
void restrict(Session& s, qint64 idEmpresa);
// No restriction, protocol order; the current card stays.
void release(Session& s);

// Whether the card current in `cartao` is active, belongs to `idEmpresa` and has its day file.
bool qualifies(Session& s, qint64 idEmpresa);

// From the company's first card in the current order, the first that qualifies; false (and
// `cartao` past its last card) when none does.
bool goFirstQualifying(Session& s, qint64 idEmpresa);

// From the current card, forward (`step` 1) or backward (-1) in the current order to the next
// card that qualifies. False when an end comes first: the card that was current is current
// again.
bool stepToQualifying(Session& s, qint64 idEmpresa, int step);

// The test of a card of company `idEmpresa` (a live row whose `id_empresa` is it), for the
// restriction and for confining a record search to the company.
RowPredicate ofCompany(const ITable& cartao, qint64 idEmpresa);

// Whether company `idEmpresa` has any live card (`cartao` does not move).
bool hasCards(Session& s, qint64 idEmpresa);

// What a new card of the company current in `empresas` takes from it: `id_empresa`, its name
// into `empresa`, `cidade` = its `id_cidade`, `roda1` / `roda2` = its `rodape1` / `rodape2`.
NamedValues newCardValues(Session& s);

// Where the day file `dados` stands when a day it lacks is asked for.
enum class MissingDay { FirstRow, PastLastRow };
// `dados` on the row of `day`; without one, on its first row or past its last row.
void goToDay(ITable& dados, const QDate& day, MissingDay missing);

// "Não tem empregados esta empresa".
QString noEmployeesMessage();
// "Final de arquivo".
QString endOfFileMessage();

}

// The company's cards: `cartao` restricted to `idEmpresa`, on the first of them.
void restrictCardsToCompany(Session& s, qint64 idEmpresa);
