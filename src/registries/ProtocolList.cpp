/*
 * Copies chosen lawsuits into a temporary cursor whose lines hold names and texts instead of ids.
 * createProtocolCursor has to run first for each protocol, because appendProtocolLine writes to
 * the cursor it is given and neither makes nor empties it. The lawyer's and expert's names are
 * looked up as each line is added, through cursors that leave the shared tables alone.
 */
#include "registries/ProtocolList.h"

#include "app/Session.h"
#include "registries/LawsuitRegistry.h"
#include "table/ITable.h"

#include <cmath>

namespace {
const QString kCursor = QStringLiteral("PROTOCOLO");

QString cut(const QString& text, int width)
{
    return text.left(width);
}
} // namespace

FieldList protocolCursorFields()
{
    using F = FieldDef;
    // The text widths are repeated as the cuts in appendProtocolLine, so the two have to change
    // together.
    return {
        F::N(QStringLiteral("protocolo"), 5),
        F::C(QStringLiteral("nr"), 10),
        F::C(QStringLiteral("junta"), 20),
        F::C(QStringLiteral("reclam"), 40),
        F::C(QStringLiteral("reclada"), 40),
        F::C(QStringLiteral("advogado"), 40),
        F::C(QStringLiteral("calculis"), 40),
        F::D(QStringLiteral("entrada")),
        F::D(QStringLiteral("saida")),
        F::C(QStringLiteral("obs1"), 30),
    };
}

ITable& createProtocolCursor(Session& s)
{
    // Closes any earlier `PROTOCOLO`, so a reference to that cursor must not be used after this
    // call.
    dropProtocolCursor(s);
    return s.ws.createCursor(kCursor, protocolCursorFields());
}

void dropProtocolCursor(Session& s)
{
    // Nothing happens when the cursor is not open, so a repeated call does no harm.
    if (s.ws.isOpen(kCursor))
        s.ws.close(kCursor);
}

std::pair<QDate, QDate> protocolDates(const ITable& lawsuit)
{
    // Only the in date chooses the pair, and the pair is taken whole: with `entrada3` filled and
    // `saida3` empty, the out date stays empty even if `saida2` is filled.
    if (lawsuit.date(QStringLiteral("entrada3")).isValid())
        return {lawsuit.date(QStringLiteral("entrada3")), lawsuit.date(QStringLiteral("saida3"))};
    if (lawsuit.date(QStringLiteral("entrada2")).isValid())
        return {lawsuit.date(QStringLiteral("entrada2")), lawsuit.date(QStringLiteral("saida2"))};
    return {lawsuit.date(QStringLiteral("entrada")), lawsuit.date(QStringLiteral("saida"))};
}

int appendProtocolLine(Session& s, ITable& protocolo, const ITable& lawsuit)
{
    const auto [entrada, saida] = protocolDates(lawsuit);
    const int idAdvogado = static_cast<int>(std::llround(lawsuit.num(QStringLiteral("idadvogado"))));
    const int idCalculis = static_cast<int>(std::llround(lawsuit.num(QStringLiteral("idcalculis"))));
    // The texts are cut from the right: a `nr` of 14 characters keeps its first 10. Shorter ones
    // pass unchanged.
    return protocolo.append({
        {QStringLiteral("protocolo"), lawsuit.num(QStringLiteral("protocolo"))},
        {QStringLiteral("nr"), cut(lawsuit.text(QStringLiteral("nr")), 10)},
        {QStringLiteral("junta"), cut(lawsuit.text(QStringLiteral("junta")), 20)},
        {QStringLiteral("reclam"), cut(lawsuit.text(QStringLiteral("reclam")), 40)},
        {QStringLiteral("reclada"), cut(lawsuit.text(QStringLiteral("reclada")), 40)},
        {QStringLiteral("advogado"), cut(lawyerName(s, idAdvogado), 40)},
        {QStringLiteral("calculis"), cut(expertName(s, idCalculis), 40)},
        {QStringLiteral("entrada"), entrada},
        {QStringLiteral("saida"), saida},
        {QStringLiteral("obs1"), cut(lawsuit.text(QStringLiteral("obispg")), 30)},
    });
}
