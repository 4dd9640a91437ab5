/*
 * Builds a session over a temporary folder and fills its tables with the rows a test needs. The
 * constructor opens the tables, in full or as a small set made by hand, and reports the outcome in
 * `ok`, which a test should check first. A card has to be current in `cartao` before its day file
 * is built; day rows can also be written directly with appendPairsRow, without a card. Messages
 * from the set-up steps are cleared, so a test finds mainly what its own calls raised.
 */
#include "DataFolder.h"

#include "app/StartUp.h"
#include "cards/CardDefaults.h"
#include "data/DayFile.h"
#include "data/OpenTables.h"
#include "data/Tables.h"
#include "lib/Holidays.h"
#include "table/Workspace.h"

#include <QFile>
#include <QtTest>

#include <cmath>

namespace testsupport {

CardSpec cardFor(int protocolo, const QDate& dtinicio, const QDate& dtfinal)
{
    CardSpec c;
    c.protocolo = protocolo;
    c.dtinicio = dtinicio;
    c.dtfinal = dtfinal;
    return c;
}

// Splits the text on blanks and then each pair on its hyphen. "08:00-12:00 13:00-18:00" gives ent1
// 08:00, saida1 12:00, ent2 13:00 and saida2 18:00; the later pairs become "00:00".
int appendPairsRow(ITable& dados, const QDate& dia, const PairsRow& r)
{
    // A real blank separates the pairs, so a blank inside a time can only be put back after the
    // split: "08:3_" is stored as "08:3 ".
    const auto blanks = [](QString t) { return t.replace(QLatin1Char('_'), QLatin1Char(' ')); };
    NamedValues v{{QStringLiteral("dia"), dia}};
    const QStringList pairs = r.pairs.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype count = pairs.size();
    for (int k = 1; k <= 10; ++k) {
        // value() gives an empty string past the end of a list. A missing pair therefore splits
        // without harm, and a pair typed without a hyphen, such as "08:00", gets an empty exit,
        // not "00:00".
        const QStringList io = pairs.value(k - 1).split(QLatin1Char('-'));
        v.emplace_back(QStringLiteral("ent%1").arg(k), k <= count ? blanks(io.value(0)) : QStringLiteral("00:00"));
        if (k < 10)
            v.emplace_back(QStringLiteral("saida%1").arg(k), k <= count ? blanks(io.value(1)) : QStringLiteral("00:00"));
    }
    v.emplace_back(QStringLiteral("saida10"), r.saida10);
    v.emplace_back(QStringLiteral("excdia"), blanks(r.excdia));
    v.emplace_back(QStringLiteral("excsem"), r.excsem);
    v.emplace_back(QStringLiteral("decimal"), r.decimal);
    v.emplace_back(QStringLiteral("folga"), r.folga);
    // Zero and negative numbers both fall back to the weekday of `dia`; only a positive `diasem`
    // can contradict the date.
    v.emplace_back(QStringLiteral("diasem"), double(r.diasem > 0 ? r.diasem : weekdayNumber(dia)));
    if (r.atestado)
        v.emplace_back(QStringLiteral("atestado"), true);
    if (r.atestadsr)
        v.emplace_back(QStringLiteral("atestadsr"), true);
    // A StoredDay left at its defaults still writes six explicit zeros. With `stored` empty the
    // six fields are not named at all.
    if (r.stored) {
        const StoredDay& d = *r.stored;
        v.emplace_back(QStringLiteral("trabalho"), d.trabalho);
        v.emplace_back(QStringLiteral("adnoturno"), d.adnoturno);
        v.emplace_back(QStringLiteral("hextra"), d.hextra);
        v.emplace_back(QStringLiteral("hextradia"), d.hextradia);
        v.emplace_back(QStringLiteral("hextranot"), d.hextranot);
        v.emplace_back(QStringLiteral("rsrdia"), d.rsrdia);
    }
    v.emplace_back(QStringLiteral("calcular"), r.calcular);
    return dados.append(v);
}

// `recno` goes to the cursor unchecked, so pass the number of an existing row, such as one
// returned by appendPairsRow.
QString rowText(const ITable& t, int recno, const char* field)
{
    auto c = t.cursor();
    c->go(recno);
    return c->text(QString::fromLatin1(field));
}

double rowNum(const ITable& t, int recno, const char* field)
{
    auto c = t.cursor();
    c->go(recno);
    return c->num(QString::fromLatin1(field));
}

void setRowField(ITable& t, int recno, const char* field, const QVariant& v)
{
    auto c = t.cursor();
    c->go(recno);
    c->set(QString::fromLatin1(field), v);
}

// Rows from a default PairsRow carry "S", so call this after the rows are written and before the
// code whose marks are to be seen.
void unmarkAllRows(ITable& t)
{
    auto c = t.cursor();
    for (c->top(); !c->eof(); c->skip())
        c->set(QStringLiteral("calcular"), QStringLiteral("N"));
}

// The same day twice gives one entry, and a `last` before `first` gives an empty list. 30/12/2008
// to 02/01/2009 gives four days.
QList<QDate> daysFrom(const QDate& first, const QDate& last)
{
    QList<QDate> out;
    for (QDate d = first; d <= last; d = d.addDays(1))
        out << d;
    return out;
}

// Members are built in the order the class declares them: `dir`, `ui`, `clock`, then `s`. The
// session needs the other three, so it must stay declared after them.
DataFolder::DataFolder(const FolderOptions& options) : clock(options.today), s(dir.path(), ui, clock)
{
    if (!dir.isValid())
        return;
    if (options.tables == FolderTables::Every) {
        StartUp::declareGlobals(s.g);
        ok = ABREARQUIVOS(s);
        // Cleared even when the opening failed. Only these two lists are emptied; counters such as
        // `bells` keep what the opening added.
        ui.messages.clear();
        ui.events.clear();
        return;
    }
    // The registry tables with their real layouts, without their index files.
    s.ws.create(cartaoTable().fileName, cartaoTable().fields, cartaoTable().alias);
    ITable& cidade = s.ws.create(cidadeTable().fileName, cidadeTable().fields, cidadeTable().alias);
    cidade.append({{QStringLiteral("id_cidade"), 0.0},
                   {QStringLiteral("cidade"), QStringLiteral("FERIADOS NACIONAIS")},
                   {QStringLiteral("uf"), QStringLiteral("BR")}});
    ITable& feriado = s.ws.create(feriadoTable().fileName, feriadoTable().fields, feriadoTable().alias);
    // City 0 ties this holiday to the national entry appended above, which is also the default
    // city of a CardSpec.
    feriado.append({{QStringLiteral("data"), QDate(2000, 12, 25)},
                    {QStringLiteral("descricao"), QStringLiteral("NATAL")},
                    {QStringLiteral("id_cidade"), 0.0}});
    ok = true;
}

QStringList DataFolder::messageTexts() const
{
    QStringList out;
    for (const auto& m : ui.messages)
        out << m.text;
    return out;
}

// Values are laid in three layers: those of a new card, the fixed name and period below, then
// `extra`, which has the last word. Without a period in `extra` the card runs from 22/12/2008 to
// 11/01/2009, 21 days across a change of year.
int DataFolder::addCard(int protocolo, const NamedValues& extra)
{
    NamedValues v = withOverrides(newCardValues(clock.today()),
                                  {{QStringLiteral("protocolo"), double(protocolo)},
                                   {QStringLiteral("empregado"), QStringLiteral("JOSÉ DA SILVA")},
                                   {QStringLiteral("empresa"), QStringLiteral("METALURGICA BOA VISTA LTDA")},
                                   {QStringLiteral("dtinicio"), QDate(2008, 12, 22)},
                                   {QStringLiteral("dtfinal"), QDate(2009, 1, 11)}});
    v = withOverrides(v, extra);
    return cartao().append(v);
}

// Does not start from newCardValues: the fields set are the ones listed here, with the night hours
// and their reduction fixed for every card made this way.
void DataFolder::addCard(const CardSpec& c)
{
    static const char* const days[] = {"domingo", "segunda", "terca", "quarta", "quinta", "sexta", "sabado"};
    NamedValues v{
        {QStringLiteral("inclusao"), clock.today()},
        {QStringLiteral("protocolo"), double(c.protocolo)},
        {QStringLiteral("empregado"), QStringLiteral("JOSÉ DA SILVA")},
        {QStringLiteral("cidade"), double(c.cidade)},
        {QStringLiteral("colunas"), 3.0},
        {QStringLiteral("portuario"), QStringLiteral("N")},
        {QStringLiteral("dtinicio"), c.dtinicio},
        {QStringLiteral("dtfinal"), c.dtfinal},
        {QStringLiteral("excsemanal"), c.excsemanal},
        {QStringLiteral("ininoturno"), QStringLiteral("22:00")},
        {QStringLiteral("fimnoturno"), QStringLiteral("05:00")},
        {QStringLiteral("reducao"), QStringLiteral("S")},
        {QStringLiteral("prorroga"), c.prorroga},
        {QStringLiteral("decimal"), c.decimal},
        {QStringLiteral("ativo"), true},
    };
    // `days` and `excdia` share one order, Sunday first. The defaults give Sunday 00:00, five days
    // of 08:00 and Saturday 04:00, which add up to the weekly 44:00.
    for (int i = 0; i < 7; ++i)
        v.emplace_back(QString::fromLatin1(days[i]), c.excdia[static_cast<std::size_t>(i)]);
    cartao().append(v);
}

// A failed QVERIFY returns from this function only: the messages are then kept, and the caller
// carries on with the test marked as failed.
void DataFolder::buildDayFile()
{
    QVERIFY(CRIAPONTO(s));
    ui.messages.clear();
}

// Needs the full set of tables, since the bare set creates no `empresas`.
int DataFolder::addCompany(int idEmpresa, const QString& name, int idCidade, const QString& rodape1,
                           const QString& rodape2)
{
    return table("empresas").append({{QStringLiteral("inclusao"), clock.today()},
                                      {QStringLiteral("id_empresa"), double(idEmpresa)},
                                      {QStringLiteral("empresa"), name},
                                      {QStringLiteral("id_cidade"), double(idCidade)},
                                      {QStringLiteral("rodape1"), rodape1},
                                      {QStringLiteral("rodape2"), rodape2}});
}

int DataFolder::addEmployeeCard(int protocolo, int idEmpresa, const QString& empregado, bool ativo, bool withDays,
                                const NamedValues& extra)
{
    // Stays empty when no company has this number. The card is still added, and the empty name
    // replaces the fixed one addCard would give.
    QString company;
    if (auto c = table("empresas").cursor(); c->locate([idEmpresa](const ITable& t) {
            // Numbers are read as doubles, so the id is rounded before it is compared with an
            // integer.
            return std::llround(t.num(QStringLiteral("id_empresa"))) == idEmpresa;
        }))
        company = c->trimmed(QStringLiteral("empresa"));
    NamedValues v = withOverrides({{QStringLiteral("id_empresa"), double(idEmpresa)},
                                   {QStringLiteral("empresa"), company},
                                   {QStringLiteral("empregado"), empregado},
                                   {QStringLiteral("matricula"), QString::number(protocolo)},
                                   {QStringLiteral("ativo"), ativo}},
                                  extra);
    return withDays ? addCardWithDays(protocolo, v) : addCard(protocolo, v);
}

int DataFolder::addCardWithDays(int protocolo, const NamedValues& extra)
{
    const int recno = addCard(protocolo, extra);
    buildDayFile();
    // Puts `cartao` back on the new card, wherever the build left it.
    cartao().go(recno);
    return recno;
}

ITable& DataFolder::openDays(int protocolo)
{
    ITable* d = openDayFile(s, protocolo, OpenMode::Shared);
    // A reference has to be returned, so a missing file ends the whole test program here.
    if (!d)
        qFatal("day file missing");
    d->top();
    return *d;
}

// Asks the disk, not the workspace, so the answer does not depend on the file being open.
bool DataFolder::dayFileThere(int protocolo) const
{
    return QFile::exists(dir.filePath(dayFileName(protocolo)));
}

void DataFolder::addHoliday(const QDate& d, int city, const QString& name)
{
    table("feriado").append({{QStringLiteral("data"), d},
                             {QStringLiteral("descricao"), name},
                             {QStringLiteral("id_cidade"), double(city)}});
}

ITable& DataFolder::createDayFile(int protocolo)
{
    return s.ws.create(dayFileName(protocolo), dayFileFields(), QStringLiteral("dados"));
}

// The rows have no pairs, so their times are "00:00". Dates are written in the order given,
// duplicates included, and an empty list leaves an empty table.
ITable& DataFolder::writeDayFile(int protocolo, const QList<QDate>& dates)
{
    ITable& d = createDayFile(protocolo);
    for (const QDate& day : dates) {
        PairsRow r;
        r.calcular = QStringLiteral("N");
        appendPairsRow(d, day, r);
    }
    d.top();
    return d;
}

} // namespace testsupport
