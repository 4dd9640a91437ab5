/*
 * Narrows `cartao` to one company and walks it to cards that can be reported. ofCompany supplies
 * the row test behind both the filter and hasCards, while goFirstQualifying and stepToQualifying
 * move the table and ask qualifies about each card they land on. They share the session's one
 * `cartao`, so its current row is both input and result: whoever calls qualifies must first have
 * placed the table.
 */
#include "cards/CompanyCards.h"

#include "app/Session.h"
#include "data/DayFile.h"
#include "table/ITable.h"

#include <cmath>

namespace {
const QString kCartao = QStringLiteral("cartao");

// Ids come through a double, so they are rounded rather than cut off before being compared:
// 41.9999999 counts as 42.
qint64 numberOf(const ITable& t, int field) { return std::llround(t.value(field).toDouble()); }
} // namespace

namespace companycards {

// 0 stands for no company, whether the table was not found or has no current row.
qint64 currentCompanyId(Session& s)
{
    ITable* empresas = s.ws.find(QStringLiteral("empresas"));
    if (!empresas || empresas->eof() || empresas->bof())
        return 0;
    return std::llround(empresas->num(QStringLiteral("id_empresa")));
}

// The field number is looked up once and captured by value with the id, so the predicate can stay
// on as a filter after this call returns.
RowPredicate ofCompany(const ITable& cartao, qint64 idEmpresa)
{
    const int f = cartao.requireField(QStringLiteral("id_empresa"));
    return [idEmpresa, f](const ITable& t) { return numberOf(t, f) == idEmpresa; };
}

void restrict(Session& s, qint64 idEmpresa)
{
    ITable& cartao = s.ws.get(kCartao);
    const int f = cartao.requireField(QStringLiteral("id_empresa"));
    // 0 marks "no current card" and makes the `recno > 0` test below fail. Position and ownership
    // are both read before the new filter is set.
    const int recno = cartao.eof() || cartao.bof() ? 0 : cartao.recno();
    const bool wasCompanys = recno > 0 && !cartao.isDeleted() && numberOf(cartao, f) == idEmpresa;
    cartao.setFilter(ofCompany(cartao, idEmpresa), QStringLiteral("id_empresa = %1").arg(idEmpresa));
    if (wasCompanys)
        cartao.go(recno);
    else
        cartao.top();
}

void release(Session& s)
{
    ITable& cartao = s.ws.get(kCartao);
    // The position is taken before the filter and order change, so that the same card can be made
    // current again afterwards.
    const int recno = cartao.eof() || cartao.bof() ? 0 : cartao.recno();
    cartao.clearFilter();
    cartao.setOrder(QStringLiteral("protocolo"));
    if (recno > 0)
        cartao.go(recno);
    else
        cartao.top();
}

// Does not move `cartao`, so the walks can call it on each row. The day file is looked for last,
// only for cards that passed the other tests.
bool qualifies(Session& s, qint64 idEmpresa)
{
    ITable& cartao = s.ws.get(kCartao);
    if (cartao.eof() || cartao.bof() || cartao.isDeleted())
        return false;
    if (!cartao.value(cartao.requireField(QStringLiteral("ativo"))).toBool())
        return false;
    if (numberOf(cartao, cartao.requireField(QStringLiteral("id_empresa"))) != idEmpresa)
        return false;
    return s.ws.fileExists(dayFileName(numberOf(cartao, cartao.requireField(QStringLiteral("protocolo")))));
}

bool goFirstQualifying(Session& s, qint64 idEmpresa)
{
    ITable& cartao = s.ws.get(kCartao);
    for (cartao.top(); !cartao.eof(); cartao.skip(1)) {
        if (qualifies(s, idEmpresa))
            return true;
    }
    return false;
}

// Moves before testing, so the starting card is never its own answer. Only the sign of `step`
// counts: -5 walks back one card at a time, and 0 walks forward.
bool stepToQualifying(Session& s, qint64 idEmpresa, int step)
{
    ITable& cartao = s.ws.get(kCartao);
    const int start = cartao.recno();
    const int dir = step < 0 ? -1 : 1;
    for (;;) {
        cartao.skip(dir);
        if (cartao.eof() || cartao.bof())
            break;
        if (qualifies(s, idEmpresa))
            return true;
    }
    cartao.go(start);
    return false;
}

bool hasCards(Session& s, qint64 idEmpresa)
{
    const ITable& cartao = s.ws.get(kCartao);
    // The search runs on a cursor of its own, which leaves the current card where it is.
    auto c = cartao.cursor();
    return c->locate(ofCompany(cartao, idEmpresa));
}

NamedValues newCardValues(Session& s)
{
    const ITable& empresas = s.ws.get(QStringLiteral("empresas"));
    if (empresas.eof() || empresas.bof())
        return {};
    return {{QStringLiteral("id_empresa"), empresas.num(QStringLiteral("id_empresa"))},
            {QStringLiteral("empresa"), empresas.text(QStringLiteral("empresa"))},
            {QStringLiteral("cidade"), empresas.num(QStringLiteral("id_cidade"))},
            {QStringLiteral("roda1"), empresas.text(QStringLiteral("rodape1"))},
            {QStringLiteral("roda2"), empresas.text(QStringLiteral("rodape2"))}};
}

void goToDay(ITable& dados, const QDate& day, MissingDay missing)
{
    const int f = dados.requireField(QStringLiteral("dia"));
    // Two invalid dates compare equal in Qt, so without the isValid test an empty `day` could
    // match a row whose `dia` is blank.
    if (day.isValid() && dados.locate([day, f](const ITable& t) { return t.value(f).toDate() == day; }))
        return;
    if (missing == MissingDay::FirstRow)
        dados.top();
    else
        dados.goEof();
}

QString noEmployeesMessage() { return QStringLiteral("Não tem empregados esta empresa"); }
QString endOfFileMessage() { return QStringLiteral("Final de arquivo"); }

}

void restrictCardsToCompany(Session& s, qint64 idEmpresa)
{
    companycards::restrict(s, idEmpresa);
    // restrict may have kept a later card of the company current; this moves to the first one
    // regardless.
    s.ws.get(kCartao).top();
}
