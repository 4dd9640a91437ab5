/*
 * Validates what was typed into a card box and fills in the card fields that depend on it. A code
 * check reads the code from the current row of cartao, seeks it in the code's own table and, on a
 * miss, runs the pick list and copies from the row that table then stands on. The position of the
 * code table is thus the channel between the list and the check. With cartao past its end the code
 * checks pass without changing anything. A false result means that the list was needed or the
 * value was refused.
 */
#include "cards/CardFieldChecks.h"

#include "app/Session.h"
#include "lib/TypedTimeCheck.h"
#include "table/ITable.h"

#include <QStringList>

namespace {

ITable& table(Session& s, const char* alias) { return s.ws.get(QString::fromLatin1(alias)); }

// Looks `key` up on the table's first tag; the table stands where the lookup leaves it.
bool lookUp(ITable& t, const QVariant& key)
{
    // The key is a value of the first tag, so under another order the seek would compare it with
    // the wrong expression. A table without tags is sought as it stands.
    if (t.orderNumber() != 1 && !t.tags().empty())
        t.setOrder(1);
    return t.seek(key);
}

void copyReductionType(ITable& cartao, const ITable& reducoes, bool withCode)
{
    // When the seek found the code the card already holds it, so it is written just for a row
    // taken from the list.
    if (withCode)
        cartao.set(QStringLiteral("portuario"), reducoes.text(QStringLiteral("codigo")));
    cartao.set(QStringLiteral("reducao"), reducoes.text(QStringLiteral("aplica")));
    cartao.set(QStringLiteral("ininoturno"), reducoes.text(QStringLiteral("horini")));
    cartao.set(QStringLiteral("fimnoturno"), reducoes.text(QStringLiteral("horfim")));
}

void copyCompany(ITable& cartao, const ITable& empresas, bool withCode)
{
    if (withCode)
        cartao.set(QStringLiteral("id_empresa"), empresas.num(QStringLiteral("id_empresa")));
    cartao.set(QStringLiteral("empresa"), empresas.text(QStringLiteral("empresa")));
    cartao.set(QStringLiteral("roda1"), empresas.text(QStringLiteral("rodape1")));
    cartao.set(QStringLiteral("roda2"), empresas.text(QStringLiteral("rodape2")));
}

} // namespace

bool checkReductionType(Session& s, const PickListOpener& openPickList)
{
    ITable& cartao = table(s, "cartao");
    ITable& reducoes = table(s, "reducoes");
    if (cartao.eof())
        return true;
    if (lookUp(reducoes, cartao.text(QStringLiteral("portuario")))) {
        copyReductionType(cartao, reducoes, false);
        cartao.refreshRelations();
        return true;
    }
    if (openPickList)
        openPickList();
    copyReductionType(cartao, reducoes, true);
    cartao.refreshRelations();
    return false;
}

QString prorrogaMessage()
{
    return QStringLiteral("Prorrogação do Horário Noturno \nDIGITE [P] PARA PRORROGAR E [N] PARA NORMAL");
}

bool prorrogaAccepted(const QString& value)
{
    return value == QLatin1String("P") || value == QLatin1String("N");
}

bool checkProrrogaValue(Session& s, const QString& value)
{
    if (prorrogaAccepted(value))
        return true;
    s.ui.message(prorrogaMessage(), QString(), MsgIcon::None, MsgButtons::Ok, MsgResult::Ok);
    return false;
}

bool checkProrroga(Session& s)
{
    const ITable& cartao = table(s, "cartao");
    return cartao.eof() || checkProrrogaValue(s, cartao.text(QStringLiteral("prorroga")));
}

bool checkCompanyCode(Session& s, double codeAtEditStart, const PickListOpener& openPickList)
{
    ITable& cartao = table(s, "cartao");
    if (cartao.eof())
        return true;
    const double code = cartao.num(QStringLiteral("id_empresa"));
    // For an unchanged code the name and footers stay as the card has them, even if the company
    // table differs. With 12 at the start, 12 passes here and 15 is looked up.
    if (code == 0.0 || code == codeAtEditStart)
        return true;
    ITable& empresas = table(s, "empresas");
    if (lookUp(empresas, code)) {
        copyCompany(cartao, empresas, false);
        return true;
    }
    if (openPickList)
        openPickList();
    copyCompany(cartao, empresas, true);
    return false;
}

bool checkCity(Session& s, const PickListOpener& openPickList)
{
    ITable& cartao = table(s, "cartao");
    if (cartao.eof())
        return true;
    ITable& cidade = table(s, "cidade");
    if (lookUp(cidade, cartao.num(QStringLiteral("cidade")))) {
        cartao.refreshRelations();
        return true;
    }
    if (openPickList)
        openPickList();
    cartao.set(QStringLiteral("cidade"), cidade.num(QStringLiteral("id_cidade")));
    // The new id was written after the lookup, so the relation is refreshed to bring the related
    // city row in line with it.
    cartao.refreshRelations();
    return false;
}

namespace {

const QStringList& weekdayLimitFields()
{
    static const QStringList f{QStringLiteral("domingo"), QStringLiteral("segunda"), QStringLiteral("terca"),
                               QStringLiteral("quarta"),  QStringLiteral("quinta"),  QStringLiteral("sexta"),
                               QStringLiteral("sabado")};
    return f;
}

bool isNightWindowField(const QString& f)
{
    return f == QLatin1String("ininoturno") || f == QLatin1String("fimnoturno");
}

} // namespace

bool isCardTimeField(const QString& field)
{
    const QString f = field.toLower();
    return f == QLatin1String("excsemanal") || weekdayLimitFields().contains(f) || isNightWindowField(f);
}

bool checkCardTimeBox(Session& s, const QString& field, QString& text)
{
    const QString f = field.toLower();
    if (!isCardTimeField(f))
        return true;
    // The limits are read by the day rows' notation, which a new card's day file takes from the
    // card; the night window is always a clock time.
    const bool clock = isNightWindowField(f) || dayRowInClockNotation(table(s, "cartao"));
    // The last argument lifts the hour limit for the weekly total alone: 44:00 passes in
    // excsemanal, while 25:00 is refused in domingo.
    return checkTimeBox(s, text, clock, f == QLatin1String("excsemanal"));
}
