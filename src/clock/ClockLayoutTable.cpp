/*
 * Describes the layout table once and supplies the functions that create it and rebuild its tag.
 * Both work from the description returned by pontoeleTable, which in turn carries pointers to
 * them, so the definition is the single place where fields and tags are set. The field names must
 * agree with those that clockLayoutFrom puts together.
 */
#include "clock/ClockLayoutTable.h"

#include "data/TableDefSteps.h"

using F = FieldDef;

const TableDef& pontoeleTable()
{
    // Built on the first call and shared afterwards. The two functions are only stored here, not
    // called; calling them during this build would re-enter pontoeleTable before def is ready.
    static const TableDef def = [] {
        TableDef d;
        d.fileName = QStringLiteral("PONTOELE.DBF");
        d.alias = QStringLiteral("pontoele");
        d.fields.push_back(F::C(QStringLiteral("relogio"), 10));
        // first column (counted from 1, 0 = absent) and width of each item of a punch line
        for (const char* item : {"mat", "dia", "mes", "ano", "hora", "minuto", "segundo", "movi", "campo1", "campo2"}) {
            // Each item yields a pair, so "hora" becomes "horaini" and "horatam".
            const QString name = QString::fromLatin1(item);
            d.fields.push_back(F::N(name + QStringLiteral("ini"), 2));
            d.fields.push_back(F::N(name + QStringLiteral("tam"), 2));
        }
        d.fields.push_back(F::C(QStringLiteral("codigoent"), 30));
        d.fields.push_back(F::C(QStringLiteral("codigosai"), 30));
        d.tags.push_back(TagDef::on(QStringLiteral("pontoele1"), QStringLiteral("relogio")));
        d.creator = &CR_PONTOELE;
        d.rebuilder = &CRX_PONTOELE;
        d.failureWord = QStringLiteral("dos pontos eletronicos");
        return d;
    }();
    return def;
}

bool CR_PONTOELE(Session& s, QString* error)
{
    // Start, width and entry codes are the same values as in seedClockLayout, so a change to one
    // needs the same change in the other. Items with start 0 are absent from the punch line.
    const NamedValues seed{
        {QStringLiteral("relogio"), QStringLiteral("PONTO1")},
        {QStringLiteral("matini"), 1},      {QStringLiteral("mattam"), 15},
        {QStringLiteral("diaini"), 16},     {QStringLiteral("diatam"), 2},
        {QStringLiteral("mesini"), 18},     {QStringLiteral("mestam"), 2},
        {QStringLiteral("anoini"), 20},     {QStringLiteral("anotam"), 2},
        {QStringLiteral("horaini"), 22},    {QStringLiteral("horatam"), 2},
        {QStringLiteral("minutoini"), 24},  {QStringLiteral("minutotam"), 2},
        {QStringLiteral("segundoini"), 0},  {QStringLiteral("segundotam"), 0},
        {QStringLiteral("moviini"), 26},    {QStringLiteral("movitam"), 1},
        {QStringLiteral("campo1ini"), 0},   {QStringLiteral("campo1tam"), 0},
        {QStringLiteral("campo2ini"), 0},   {QStringLiteral("campo2tam"), 0},
        {QStringLiteral("codigoent"), QStringLiteral("00/02/04/06/08/10")},
        {QStringLiteral("codigosai"), QStringLiteral("01/03/05/07/09/11")},
    };
    return tabledef::createWithRows(s, pontoeleTable(), error, {seed});
}

bool CRX_PONTOELE(Session& s) { return tabledef::rebuildTags(s, pontoeleTable()); }
