/*
 * Creates, opens, checks and repairs the day file of a card, a table with one row per calendar
 * day, used under the workspace alias dados. dayFileFields defines the structure and dayRowOf the
 * fresh row, so the two must change together. CRIAPONTO and REVISACARTAO need a current record in
 * cartao, copy what they need from it first, then hold the day file exclusively and close it at
 * the end. openDayFile and CR_PONTO leave it open on success. Failures are told to the user here
 * and come back as false or nullptr.
 */
#include "data/DayFile.h"

#include "app/ErrorInfo.h"
#include "app/Session.h"
#include "lib/Holidays.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include "engine/Calculo.h"

#include <QFile>
#include <QVariant>

#include <array>
#include <exception>

namespace {

const QString kDados = QStringLiteral("dados");
const QString kCartao = QStringLiteral("cartao");
// Times are stored as text, and an unused one is "00:00", not blank.
const QString kEmptyTime = QStringLiteral("00:00");

// The card's daily thresholds by weekday number (1 = Sunday).
const std::array<QString, 7> kWeekdayThresholds = {
    QStringLiteral("domingo"), QStringLiteral("segunda"), QStringLiteral("terca"),
    QStringLiteral("quarta"),  QStringLiteral("quinta"),  QStringLiteral("sexta"),
    QStringLiteral("sabado"),
};

void tell(Session& s, const QString& text, MsgIcon icon = MsgIcon::Exclamation)
{
    s.ui.message(text, QStringLiteral("Atenção"), icon);
}

QString missingText(const QString& name)
{
    return QStringLiteral("Não existe o arquivo de dias %1 deste cartão.").arg(name);
}

QString notDayFileText(const QString& name)
{
    return QStringLiteral("O arquivo %1 não é um arquivo de dias de cartão.").arg(name);
}

QString dmy(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// What the builder takes from the card record.
struct CardForDays {
    // A copy of the card's values, so the long loops do not depend on where cartao stands later.
    qint64 protocolo = 0;
    QDate dtinicio;
    QDate dtfinal;
    DayRowDefaults rows;
};

// Reading fields can throw, so the callers wrap this in a try of their own before touching any day
// file.
CardForDays readCard(const ITable& cartao)
{
    CardForDays c;
    c.protocolo = static_cast<qint64>(cartao.num(QStringLiteral("protocolo")));
    c.dtinicio = cartao.date(QStringLiteral("dtinicio"));
    c.dtfinal = cartao.date(QStringLiteral("dtfinal"));
    c.rows = cardDayRowDefaults(cartao);
    return c;
}

// The current card, or nullptr after telling the user that there is none.
ITable* currentCard(Session& s, const QString& whatFails)
{
    // find gives nullptr for a table that is not open, and eof means there is no record to read;
    // both are told to the user in the same words.
    ITable* cartao = s.ws.find(kCartao);
    if (!cartao || cartao->eof()) {
        tell(s, QStringLiteral("Nenhum cartão está selecionado: %1.").arg(whatFails));
        return nullptr;
    }
    return cartao;
}

// Runs inside catch blocks, where a second exception would hide the first error, so whatever
// closing throws is swallowed. Calling it with nothing open does nothing.
void closeDados(Session& s) noexcept
{
    try {
        if (s.ws.isOpen(kDados))
            s.ws.close(kDados);
    } catch (...) {
    }
}

} // namespace

// Slot 0 of excdia is Sunday and slot 6 Saturday, one below the weekday number.
DayRowDefaults cardDayRowDefaults(const ITable& cartao)
{
    DayRowDefaults d;
    for (std::size_t i = 0; i < kWeekdayThresholds.size(); ++i)
        d.excdia[i] = cartao.text(kWeekdayThresholds[i]);
    d.excsem = cartao.text(QStringLiteral("excsemanal"));
    d.decimal = cartao.text(QStringLiteral("decimal"));
    // True only for text starting with a capital P; dayRowOf turns it back into "P" or "N".
    d.prorroga = cartao.text(QStringLiteral("prorroga")).startsWith(QLatin1Char('P'));
    return d;
}

// Builds a complete new row of 35 values, one for each field in dayFileFields.
NamedValues dayRowOf(const QDate& day, const DayRowDefaults& d)
{
    const int wd = weekdayNumber(day);
    NamedValues row;
    row.reserve(35);
    row.emplace_back(QStringLiteral("dia"), day);
    for (int i = 1; i <= 10; ++i)
        row.emplace_back(QStringLiteral("ent%1").arg(i), kEmptyTime);
    // Stops at 9 because saida10 does not hold a time: it carries the "P" or "N" taken from
    // prorroga.
    for (int i = 1; i <= 9; ++i)
        row.emplace_back(QStringLiteral("saida%1").arg(i), kEmptyTime);
    row.emplace_back(QStringLiteral("saida10"), d.prorroga ? QStringLiteral("P") : QStringLiteral("N"));
    // Monday has weekday number 2 and takes excdia[1], the "segunda" threshold. A number below 1
    // would index before the array, so it falls back to "00:00".
    row.emplace_back(QStringLiteral("excdia"), wd >= 1 ? d.excdia[static_cast<std::size_t>(wd - 1)] : kEmptyTime);
    row.emplace_back(QStringLiteral("excsem"), d.excsem);
    row.emplace_back(QStringLiteral("decimal"), d.decimal);
    row.emplace_back(QStringLiteral("folga"), QStringLiteral("N"));
    for (const char* n : {"trabalho", "adnoturno", "hextra", "hextradia", "hextranot", "rsrdia"})
        row.emplace_back(QString::fromLatin1(n), 0.0);
    row.emplace_back(QStringLiteral("diasem"), double(wd));
    row.emplace_back(QStringLiteral("atestado"), false);
    row.emplace_back(QStringLiteral("atestadsr"), false);
    row.emplace_back(QStringLiteral("calcular"), QStringLiteral("N"));
    return row;
}

// The names and types here are also what isDayFile demands of an existing file, so a field added
// here makes older files without it fail that test.
FieldList dayFileFields()
{
    FieldList f;
    f.reserve(35);
    f.push_back(FieldDef::D(QStringLiteral("dia")));
    for (int i = 1; i <= 10; ++i)
        f.push_back(FieldDef::C(QStringLiteral("ent%1").arg(i), 5));
    for (int i = 1; i <= 10; ++i)
        f.push_back(FieldDef::C(QStringLiteral("saida%1").arg(i), 5));
    f.push_back(FieldDef::C(QStringLiteral("excdia"), 5));
    f.push_back(FieldDef::C(QStringLiteral("excsem"), 5));
    f.push_back(FieldDef::C(QStringLiteral("decimal"), 1));
    f.push_back(FieldDef::C(QStringLiteral("folga"), 1));
    // Width 5 includes the decimal point, so 99.99 is the largest value that fits.
    for (const char* n : {"trabalho", "adnoturno", "hextra", "hextradia", "hextranot", "rsrdia"})
        f.push_back(FieldDef::N(QString::fromLatin1(n), 5, 2));
    f.push_back(FieldDef::N(QStringLiteral("diasem"), 1, 0));
    f.push_back(FieldDef::L(QStringLiteral("atestado")));
    f.push_back(FieldDef::L(QStringLiteral("atestadsr")));
    f.push_back(FieldDef::C(QStringLiteral("calcular"), 1));
    return f;
}

// Protocol 42 gives CA000042.DBF. The number is padded to six digits and cut to its last six, so
// 1234567 gives CA234567.DBF and the name keeps eight characters before the extension.
QString dayFileName(qint64 protocolo)
{
    const QString digits = QStringLiteral("%1").arg(protocolo, 6, 10, QLatin1Char('0')).right(6);
    return QStringLiteral("CA") + digits + QStringLiteral(".DBF");
}

// Compares names and types but not widths, and extra fields do not matter. A missing field comes
// back as a negative index.
bool isDayFile(const ITable& t)
{
    const FieldList& have = t.fields();
    for (const FieldDef& want : dayFileFields()) {
        const int i = t.fieldIndex(want.name);
        if (i < 0 || have[static_cast<std::size_t>(i)].type != want.type)
            return false;
    }
    return true;
}

// On success the table stays open under dados for the caller and belongs to the workspace. On
// failure dados is closed, the user has been told and the result is nullptr.
ITable* openDayFile(Session& s, qint64 protocolo, OpenMode mode)
{
    const QString name = dayFileName(protocolo);
    if (!s.ws.fileExists(name)) {
        // Closes whatever dados held before, so the days of another card cannot remain under the
        // alias after the failure.
        closeDados(s);
        tell(s, missingText(name));
        return nullptr;
    }
    try {
        ITable& t = s.ws.open(name, kDados, mode, IndexFile::None);
        // The structure can be tested only once the file is open, so a wrong file has to be closed
        // again.
        if (!isDayFile(t)) {
            closeDados(s);
            tell(s, notDayFileText(name));
            return nullptr;
        }
        return &t;
    } catch (const std::exception& e) {
        closeDados(s);
        QString text = QStringLiteral("Não foi possível abrir o arquivo de dias %1.").arg(name);
        // The hint about another window or computer is added just for an exclusive open, which
        // fails as soon as someone else has the file.
        if (mode == OpenMode::Exclusive)
            text += QStringLiteral("\nO cartão pode estar aberto em outra janela ou em outro computador.");
        tell(s, text + QLatin1Char('\n') + errorText(e), MsgIcon::Stop);
        return nullptr;
    }
}

// Creates an empty day file and leaves it open in shared mode; an existing file is never
// overwritten.
bool CR_PONTO(Session& s, const QString& nomearq)
{
    if (s.ws.fileExists(nomearq)) {
        tell(s, QStringLiteral("O arquivo de dias %1 já existe e não foi alterado.").arg(nomearq));
        return false;
    }
    try {
        s.ws.create(nomearq, dayFileFields(), kDados, true, OpenMode::Shared, IndexFile::None);
        return true;
    } catch (const std::exception& e) {
        closeDados(s);
        tell(s, QStringLiteral("Não foi possível criar o arquivo de dias %1.\n%2").arg(nomearq, errorText(e)),
             MsgIcon::Stop);
        return false;
    }
}

// Writes the rows from dtinicio to dtfinal inclusive, applies the holidays and closes the file.
// The result is either a whole file and true, or false after an attempt to remove what was begun.
bool CRIAPONTO(Session& s)
{
    const QString notBuilt = QStringLiteral("o arquivo de dias não foi criado");
    ITable* cartao = currentCard(s, notBuilt);
    if (!cartao)
        return false;

    CardForDays card;
    try {
        card = readCard(*cartao);
    } catch (const std::exception& e) {
        tell(s, QStringLiteral("Não foi possível ler o cartão: %1.\n%2").arg(notBuilt, errorText(e)), MsgIcon::Stop);
        return false;
    }
    if (!card.dtinicio.isValid() || !card.dtfinal.isValid()) {
        tell(s, QStringLiteral("O cartão não tem data inicial ou data final: %1.").arg(notBuilt));
        return false;
    }
    // Equal dates pass and give a file of one day.
    if (card.dtfinal < card.dtinicio) {
        tell(s, QStringLiteral("A data final do cartão (%1) é anterior à data inicial (%2): %3.\n"
                               "Corrija as datas e salve o cartão de novo.")
                    .arg(dmy(card.dtfinal), dmy(card.dtinicio), notBuilt));
        return false;
    }

    const QString name = dayFileName(card.protocolo);
    // Tested before creating, because the error path below deletes the file and must not meet one
    // that was there earlier.
    if (s.ws.fileExists(name)) {
        tell(s, QStringLiteral("O arquivo de dias %1 já existe e não foi alterado.").arg(name));
        return false;
    }

    // Stays empty until create has succeeded; the catch block uses it to tell whether there is a
    // file of its own to delete.
    QString createdPath;
    try {
        // Created and kept exclusively, so no one else sees the file until it is whole.
        ITable& dados = s.ws.create(name, dayFileFields(), kDados, true, OpenMode::Exclusive, IndexFile::None);
        createdPath = dados.filePath();

        // daysTo leaves out the first day: from the 1st to the 31st it gives 30, and the added 1
        // makes 31 rows.
        const int days = static_cast<int>(card.dtinicio.daysTo(card.dtfinal)) + 1;
        {
            // The inner block ends the wait bar before the file is closed.
            WaitBar bar(s.ui, QStringLiteral("AGUARDE"), days);
            s.ui.waitText(QStringLiteral(">>>"));
            QDate d = card.dtinicio;
            for (int k = 0; k < days; ++k, d = d.addDays(1)) {
                dados.append(dayRowOf(d, card.rows));
                bar.step(k + 1);
            }
            // The rows are written out before PEGAFERIADO, which receives only the session and so
            // depends on dados being open. The second flush covers what it changes.
            dados.flush();
            PEGAFERIADO(s);
            dados.flush();
        }
        s.ws.close(kDados);
        return true;
    } catch (const std::exception& e) {
        // Closed before the removal, because an open file cannot be deleted on every platform.
        closeDados(s);
        if (!createdPath.isEmpty())
            QFile::remove(createdPath);
        tell(s, QStringLiteral("Não foi possível criar o arquivo de dias %1.\n%2").arg(name, errorText(e)),
             MsgIcon::Stop);
        return false;
    }
}

// Makes the dates in the day file run without gaps from dtinicio, one day per existing row, and
// then recalculates. No rows are added or removed, so dtfinal plays no part.
bool REVISACARTAO(Session& s)
{
    const QString notRepaired = QStringLiteral("o arquivo de dias não foi reparado");
    ITable* cartao = currentCard(s, notRepaired);
    if (!cartao)
        return false;

    CardForDays card;
    QSet<qint64> holidays;
    try {
        card = readCard(*cartao);
        // The holidays for the card's city are loaded ahead of the walk, so a failure here happens
        // before the day file is opened.
        holidays = cardHolidayDates(s.ws.get(QStringLiteral("feriado")),
                                    static_cast<int>(cartao->num(QStringLiteral("cidade"))));
    } catch (const std::exception& e) {
        tell(s, QStringLiteral("Não foi possível ler o cartão: %1.\n%2").arg(notRepaired, errorText(e)), MsgIcon::Stop);
        return false;
    }
    const qint64 protocolo = card.protocolo;
    QDate expected = card.dtinicio;
    if (!expected.isValid()) {
        tell(s, QStringLiteral("O cartão não tem data inicial: %1.").arg(notRepaired));
        return false;
    }

    // The repair needs the file to itself. When someone has it open, that goes to the error
    // handler and nothing is changed.
    const QString name = dayFileName(protocolo);
    if (!s.ws.fileExists(name)) {
        closeDados(s);
        tell(s, missingText(name));
        return false;
    }
    ITable* dados = nullptr;
    try {
        dados = &s.ws.open(name, kDados, OpenMode::Exclusive, IndexFile::None);
    } catch (const std::exception& e) {
        closeDados(s);
        ErrorInfo info;
        info.message = QStringLiteral("Não foi possível abrir o arquivo de dias %1 com exclusividade: "
                                      "o cartão pode estar aberto em outra janela ou em outro computador. "
                                      "Nada foi alterado.\n%2")
                           .arg(name, errorText(e));
        info.routine = QStringLiteral("REVISACARTAO");
        s.err.ERRORHANDLER(info);
        return false;
    }
    // Passing this test also guarantees that the field indexes taken below are not negative.
    if (!isDayFile(*dados)) {
        closeDados(s);
        tell(s, notDayFileText(name));
        return false;
    }

    try {
        const int fDia = dados->fieldIndex(QStringLiteral("dia"));
        const int fDiasem = dados->fieldIndex(QStringLiteral("diasem"));
        const int fExcdia = dados->fieldIndex(QStringLiteral("excdia"));
        const int fExcsem = dados->fieldIndex(QStringLiteral("excsem"));
        const int fFolga = dados->fieldIndex(QStringLiteral("folga"));
        const int fCalcular = dados->fieldIndex(QStringLiteral("calcular"));
        {
            WaitBar bar(s.ui, QStringLiteral("AGUARDE"), dados->reccount());
            s.ui.waitText(QStringLiteral(">>>"));
            // The walk must meet all rows in record order; a filter or an index would pair rows
            // with the wrong expected dates.
            dados->clearFilter();
            dados->setOrder(0);
            int walked = 0;
            // The expected date advances with each row, changed or not. If the rows hold days 1,
            // 2, 2 and 4, the third is compared with 3 and rewritten, and the fourth matches and
            // is left alone.
            for (dados->top(); !dados->eof(); dados->skip(), expected = expected.addDays(1)) {
                // A row with the right date is not touched, so its limits and day-off mark stay
                // even if the card has changed since.
                if (dados->value(fDia).toDate() != expected) {
                    // The row takes the new day's weekday, limits and day off as a new card's
                    // row of that date has them, holidays included; its times stay.
                    const int wd = weekdayNumber(expected);
                    const bool holiday = isCardHoliday(holidays, expected);
                    // On a holiday diasem becomes 8 and folga "S", while the threshold still
                    // follows the real weekday: a holiday on a Sunday takes excdia[0]. calcular is
                    // set to "S", where a new row starts with "N".
                    dados->setFields({{fDia, expected},
                                      {fDiasem, holiday ? 8.0 : double(wd)},
                                      {fExcdia, card.rows.excdia[static_cast<std::size_t>(wd - 1)]},
                                      {fExcsem, card.rows.excsem},
                                      {fFolga, holiday ? QStringLiteral("S") : QStringLiteral("N")},
                                      {fCalcular, QStringLiteral("S")}});
                }
                bar.step(++walked);
            }
            // The corrected dates are written out before CALCULO works from the session.
            dados->flush();
        }
        CALCULO(s);   // tells the user itself about any day it could not compute
        // CALCULO may have closed dados, so the alias is tested and fetched again and the earlier
        // pointer is not reused.
        if (s.ws.isOpen(kDados)) {
            s.ws.get(kDados).flush();
            s.ws.close(kDados);
        }
        return true;
    } catch (const std::exception& e) {
        // Unlike CRIAPONTO, this closes the file but keeps it, since it holds the employee's
        // times.
        closeDados(s);
        tell(s, QStringLiteral("Erro ao reparar o arquivo de dias %1.\n%2").arg(dayFileName(protocolo), errorText(e)),
             MsgIcon::Stop);
        return false;
    }
}
