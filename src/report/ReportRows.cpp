#include "report/ReportRows.h"

#include "app/Session.h"
#include "engine/DayRowReader.h"
#include "engine/SlotSplitter.h"
#include "lib/DecimalRound.h"
#include "lib/TimeHelpers.h"
#include "report/RestColumns.h"
#include "report/ReportState.h"
#include "table/ITable.h"

DayInput ReportDay::slotInput() const
{
    DayInput d;
    for (int k = 0; k < 5; ++k) {
        d.ent[static_cast<std::size_t>(k)] = ent[static_cast<std::size_t>(k)];
        d.saida[static_cast<std::size_t>(k)] = saida[static_cast<std::size_t>(k)];
    }
    d.excdia = excdia;
    d.decimal = decimal;
    d.folga = folga;
    d.saida10 = saida10;
    return d;
}

ReportRows::ReportRows(const ITable& dados, const ITable& cartao)
    : m_dados(&dados), m_card(cardNightOf(cartao))
{
    auto at = [&](const char* name) { return dados.fieldIndex(QString::fromLatin1(name)); };
    m_dia = at("dia");
    for (int k = 0; k < kReportPairs; ++k) {
        m_ent[static_cast<std::size_t>(k)] = dados.fieldIndex(QStringLiteral("ent%1").arg(k + 1));
        m_saida[static_cast<std::size_t>(k)] = dados.fieldIndex(QStringLiteral("saida%1").arg(k + 1));
    }
    m_saida10 = at("saida10");
    m_excdia = at("excdia");
    m_excsem = at("excsem");
    m_decimal = at("decimal");
    m_folga = at("folga");
    m_trabalho = at("trabalho");
    m_adnoturno = at("adnoturno");
    m_hextra = at("hextra");
    m_hextradia = at("hextradia");
    m_hextranot = at("hextranot");
    m_rsrdia = at("rsrdia");
    m_diasem = at("diasem");
    m_atestado = at("atestado");
    m_atestadsr = at("atestadsr");
}

template <typename Source>
ReportDay ReportRows::readFrom(const Source& t) const
{
    auto text = [&](int i) { return i < 0 ? QString() : t.text(i); };
    auto num = [&](int i) { return i < 0 ? 0.0 : t.value(i).toDouble(); };
    ReportDay d;
    d.recno = t.recno();
    d.dia = m_dia < 0 ? QDate() : t.value(m_dia).toDate();
    for (std::size_t k = 0; k < static_cast<std::size_t>(kReportPairs); ++k) {
        d.ent[k] = text(m_ent[k]);
        d.saida[k] = text(m_saida[k]);
    }
    d.saida10 = text(m_saida10);
    d.excdia = text(m_excdia);
    d.excsem = text(m_excsem);
    d.decimal = text(m_decimal);
    d.folga = text(m_folga);
    d.trabalho = num(m_trabalho);
    d.adnoturno = num(m_adnoturno);
    d.hextra = num(m_hextra);
    d.hextradia = num(m_hextradia);
    d.hextranot = num(m_hextranot);
    d.rsrdia = num(m_rsrdia);
    d.diasem = static_cast<int>(num(m_diasem));
    d.atestado = m_atestado >= 0 && t.value(m_atestado).toBool();
    d.atestadsr = m_atestadsr >= 0 && t.value(m_atestadsr).toBool();
    const bool clock = d.clockNotation();
    for (std::size_t k = 0; k < static_cast<std::size_t>(kReportPairs); ++k) {
        const double entry = clockHours(d.ent[k]);
        const double exit = clockHours(d.saida[k]);
        d.entHours[k] = roundHalfAway(entry, 3);
        d.saidaHours[k] = roundHalfAway(exit, 3);
        d.pairEmpty[k] = emptyTime(d.ent[k]) && emptyTime(d.saida[k]);
        if (k < d.entBreak.size()) {
            d.entBreak[k] = clock ? roundHalfAway(entry, 5) : HORAVAL(d.ent[k]);
            d.saidaBreak[k] = clock ? roundHalfAway(exit, 5) : HORAVAL(d.saida[k]);
        }
    }
    d.excdiaHours = HORAXDEC(d.excdia);
    d.excsemHours = HORAXDEC(d.excsem);
    return d;
}

const ReportDay& ReportRows::current(const ITable& dados)
{
    if (!m_haveDay || m_day.recno != dados.recno()) {
        if (m_haveDay) {
            std::swap(m_earlier[1], m_earlier[0]);
            std::swap(m_earlier[0], m_day);
        }
        m_day = readFrom(dados);
        m_haveDay = true;
    }
    return m_day;
}

std::array<ReportDay, 2> ReportRows::releaseRecent()
{
    if (!m_haveDay)
        return std::move(m_earlier);
    return {std::move(m_day), std::move(m_earlier[0])};
}

void ReportRows::takeRecent(std::array<ReportDay, 2>&& recent)
{
    m_earlier = std::move(recent);
    m_haveDay = false;
}

const ReportDay& ReportRows::at(int recno)
{
    // A walk in date order has just read the day before and the one before that.
    for (const ReportDay& d : m_earlier)
        if (d.recno == recno && recno > 0)
            return d;
    for (const ReportDay& d : m_sideRead)
        if (d.recno == recno && recno > 0)
            return d;
    if (!m_side)
        m_side = m_dados->cursor();   // made when first needed: a walk in date order seldom does
    m_side->go(recno);
    ReportDay& slot = m_sideRead[static_cast<std::size_t>(m_nextSide)];
    m_nextSide = 1 - m_nextSide;
    slot = readFrom(*m_side);
    return slot;
}

namespace {

ReportRows& rowsOf(Session& s, const ITable& dados)
{
    if (!s.rpt.rows || !s.rpt.rows->reads(dados)) {
        s.rpt.rows = std::make_shared<ReportRows>(dados, s.ws.get(QStringLiteral("cartao")));
        if (s.rpt.walk && &s.rpt.walk->days() == &dados)
        {
            s.rpt.rows->takeRecent(std::move(s.rpt.walk->recent));
            s.rpt.walk->recent = {};
        }
    }
    return *s.rpt.rows;
}

} // namespace

DayFilePin::DayFilePin(Session& s, const ITable& dados) : m_s(s), m_dados(dados), m_before(s.rpt.walk)
{
    s.rpt.walk = this;
}

DayFilePin::~DayFilePin()
{
    m_s.rpt.walk = m_before;
}

namespace {

const ITable& dayFile(Session& s)
{
    return s.rpt.walk ? s.rpt.walk->days() : s.ws.get(QStringLiteral("dados"));
}

} // namespace

ReportRows& reportRows(Session& s)
{
    return rowsOf(s, dayFile(s));
}

const ReportDay& reportDay(Session& s)
{
    const ITable& dados = dayFile(s);
    return rowsOf(s, dados).current(dados);
}

void forgetReportRows(Session& s)
{
    ReportState& r = s.rpt;
    if (r.rows && r.walk && r.rows->reads(r.walk->days()))
        r.walk->recent = r.rows->releaseRecent();
    r.rows.reset();
}

void splitDayBySlots(Session& s, const ReportDay& day, double t, double c)
{
    s.rpt.vtexcdia = t;
    const SlotOvertime r = splitOvertimeBySlots(reportRows(s).card(), day.slotInput(), t, c);
    s.eng.vthextradia = r.vthextradia;
    s.eng.vthextranot = r.vthextranot;
    s.eng.vthextra = r.vthextra;
}
