/*
 * Reads rows of the day table into ReportDay records straight from the record bytes, keeping
 * recent texts, numbers and days so that repeated values are not decoded again. The constructor
 * finds the fields and their places once; current and at then fill records through readFrom. One
 * reader is shared through the session's report state and is replaced when a different table is
 * asked for. Kept days are found by record number alone, so a row changed in place goes unnoticed
 * until the reader is dropped. DayFilePin therefore drops it at both ends of a walk, and
 * forgetReportRows does so outside one.
 */
#include "report/ReportRows.h"

#include "app/Session.h"
#include "engine/DayRowReader.h"
#include "engine/SlotSplitter.h"
#include "lib/DecimalRound.h"
#include "lib/TimeHelpers.h"
#include "report/RestColumns.h"
#include "report/ReportState.h"
#include "table/FieldCodec.h"
#include "table/ITable.h"
#include "table/TableCursor.h"
#include "table/TableError.h"

#include <algorithm>
#include <cstring>
#include <utility>

DayInput ReportDay::slotInput() const
{
    // The slot split takes the first five pairs; later pairs of the day are not passed on.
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

namespace {

// The reader works on raw record bytes, which it gets from TableCursor, so any other kind of table
// is refused with an exception.
const TableCursor& cursorOf(const ITable& t)
{
    const auto* c = dynamic_cast<const TableCursor*>(&t);
    if (!c)
        throw TableError(QStringLiteral("O arquivo %1 não pode ser lido pelo relatório").arg(t.alias()));
    return *c;
}

} // namespace

// The layout and code page are reached through `m_dados`, which must therefore be initialised
// before them. The reader keeps pointers into the table, so `dados` has to outlive it.
ReportRows::ReportRows(const ITable& dados, const ITable& cartao)
    : m_table(&dados), m_dados(&cursorOf(dados)), m_layout(&m_dados->store().layout()),
      m_codePage(&m_dados->store().codePage()), m_card(cardNightOf(cartao))
{
    // A field the table lacks gets a negative index, which the reading methods answer with an
    // empty text, 0, false or a null date.
    auto at = [&](const char* name) { return dados.fieldIndex(QString::fromLatin1(name)); };
    m_dia = at("dia");
    // Pairs 8 and 9 are only printed: their texts are enough.
    for (int k = 0; k < kReportTextPairs; ++k) {
        const TextKind kind = k < kReportPairs ? TextKind::Time : TextKind::Plain;
        m_ent[static_cast<std::size_t>(k)] = {dados.fieldIndex(QStringLiteral("ent%1").arg(k + 1)), kind};
        m_saida[static_cast<std::size_t>(k)] = {dados.fieldIndex(QStringLiteral("saida%1").arg(k + 1)), kind};
    }
    m_saida10.field = at("saida10");
    m_excdia = {at("excdia"), TextKind::Limit};
    m_excsem = {at("excsem"), TextKind::Limit};
    m_decimal.field = at("decimal");
    m_folga.field = at("folga");
    for (auto [f, name] : {std::pair{&m_trabalho, "trabalho"}, {&m_adnoturno, "adnoturno"}, {&m_hextra, "hextra"},
                           {&m_hextradia, "hextradia"}, {&m_hextranot, "hextranot"}, {&m_rsrdia, "rsrdia"},
                           {&m_diasem, "diasem"}}) {
        f->field = at(name);
        f->place = placeOf(f->field);
    }
    for (TextField* f : {&m_saida10, &m_excdia, &m_excsem, &m_decimal, &m_folga})
        f->place = placeOf(f->field);
    for (int k = 0; k < kReportTextPairs; ++k) {
        m_ent[static_cast<std::size_t>(k)].place = placeOf(m_ent[static_cast<std::size_t>(k)].field);
        m_saida[static_cast<std::size_t>(k)].place = placeOf(m_saida[static_cast<std::size_t>(k)].field);
    }
    // These two need no place or cache: flagOf decodes them from the row on each read.
    m_atestado = at("atestado");
    m_atestadsr = at("atestadsr");
}

// The field's text as ITable::text gives it (empty for a field the table lacks).
ReportRows::FieldPlace ReportRows::placeOf(int field) const
{
    FieldPlace p;
    if (field < 0)
        return p;
    const FieldSlot& slot = m_layout->slot(field);
    p.offset = slot.offset;
    p.width = slot.def.width;
    // A field can be compared as one integer if it fits in eight bytes and the eight bytes from
    // its offset lie inside the record. A field 5 wide at offset 100 qualifies when the record has
    // at least 108 bytes.
    p.asNumber = p.width <= 8 && slot.offset + 8 <= m_layout->recordLength();
    // The mask keeps the field's own bytes: width 5 gives the low 40 bits. Width 8 is handled
    // apart because shifting a 64-bit value by 64 is undefined.
    p.mask = p.width >= 8 ? ~std::uint64_t(0) : (std::uint64_t(1) << (8 * p.width)) - 1;
    return p;
}

// Returns a reference into the field's own ring of decoded texts. A later call for the same field
// may overwrite that entry, while calls for other fields leave it alone.
const ReportRows::FieldText& ReportRows::textOf(TextField& f, const char* row)
{
    static const FieldText kNone;
    if (f.field < 0)
        return kNone;
    const char* bytes = row + f.place.offset;
    const auto width = static_cast<std::size_t>(f.place.width);
    const std::uint64_t key = f.place.asNumber ? f.place.keyOf(row) : 0;
    // `filled` keeps an unused entry from matching a key by chance. Fields without a key are
    // compared byte by byte, where the size test does the same work.
    for (const FieldText& t : f.seen) {
        if (f.place.asNumber ? t.filled && t.key == key
                             : t.bytes.size() == width && std::memcmp(t.bytes.data(), bytes, width) == 0)
            return t;
    }
    // No match: the entry written longest ago is replaced.
    FieldText& t = f.seen[static_cast<std::size_t>(f.next)];
    f.next = (f.next + 1) % static_cast<int>(f.seen.size());
    t.bytes.assign(bytes, width);
    t.key = key;
    t.filled = true;
    t.text = FieldCodec::decode(m_layout->slot(f.field), row, *m_codePage).toString();
    // The derived values are worked out once for each text decoded. A Plain field gets none of
    // them, so its text is all that may be used.
    if (f.kind == TextKind::Time) {
        t.hours = clockHours(t.text);
        // Both roundings start from the unrounded hours, so none is rounded twice: 8.3333333 gives
        // 8.333 and 8.33333.
        t.hours3 = roundHalfAway(t.hours, 3);
        t.hours5 = roundHalfAway(t.hours, 5);
        t.horaval = HORAVAL(t.text);
        t.empty = emptyTime(t.text);
    } else if (f.kind == TextKind::Limit) {
        t.hours = HORAXDEC(t.text);
    }
    return t;
}

// The field's value as ITable::value(field).toDate() and .toBool() give it.
QDate ReportRows::dateOf(int field, const char* row) const
{
    if (field < 0)
        return QDate();
    const FieldSlot& slot = m_layout->slot(field);
    // A date field is decoded directly from its bytes; other types take the general decoding and
    // conversion.
    if (slot.def.type == FieldType::Date)
        return FieldCodec::decodeDate(row + slot.offset);
    return FieldCodec::decode(slot, row, *m_codePage).toDate();
}

bool ReportRows::flagOf(int field, const char* row) const
{
    if (field < 0)
        return false;
    const FieldSlot& slot = m_layout->slot(field);
    if (slot.def.type == FieldType::Logical)
        return FieldCodec::decodeLogical(row[slot.offset]);
    return FieldCodec::decode(slot, row, *m_codePage).toBool();
}

// The field's value as ITable::value(field).toDouble() gives it (0 for a field the table lacks).
double ReportRows::numberOf(NumberField& f, const char* row)
{
    if (f.field < 0)
        return 0.0;
    const FieldSlot& slot = m_layout->slot(f.field);
    if (slot.def.type != FieldType::Numeric)
        return FieldCodec::decode(slot, row, *m_codePage).toDouble();
    // Without an integer key there is nothing cheap to search by, so such a field is decoded on
    // every read.
    if (!f.place.asNumber)
        return FieldCodec::decodeNumber(row + slot.offset, slot.def.width);
    // The values of a day file repeat: the last few read are kept with their bytes.
    const std::uint64_t key = f.place.keyOf(row);
    // The search stops at the entries already written, so the initial contents of the ring cannot
    // pass for a value.
    for (int k = 0; k < f.filled; ++k)
        if (f.keys[static_cast<std::size_t>(k)] == key)
            return f.values[static_cast<std::size_t>(k)];
    const double v = FieldCodec::decodeNumber(row + slot.offset, slot.def.width);
    const auto k = static_cast<std::size_t>(f.next);
    f.keys[k] = key;
    f.values[k] = v;
    f.next = (f.next + 1) % static_cast<int>(f.keys.size());
    // The count grows until the ring is full; when `next` wraps to 0, the maximum keeps it at the
    // full size.
    f.filled = std::max(f.filled, static_cast<int>(k) + 1);
    return v;
}

namespace {

// Shared texts are mostly the same from one row to the next: no copy then.
void take(QString& to, const QString& from)
{
    if (!to.isSharedWith(from))
        to = from;
}

} // namespace

// The record passed in is a reused one, so a value added to ReportDay must be set here too, or it
// would keep what an earlier row left.
void ReportRows::readFrom(const TableCursor& t, ReportDay& d)
{
    const char* row = t.rowBytes();
    d.recno = t.recno();
    d.dia = dateOf(m_dia, row);
    take(d.saida10, textOf(m_saida10, row).text);
    // These references can be held together because the two fields have separate rings.
    const FieldText& excdia = textOf(m_excdia, row);
    const FieldText& excsem = textOf(m_excsem, row);
    take(d.excdia, excdia.text);
    take(d.excsem, excsem.text);
    d.excdiaHours = excdia.hours;
    d.excsemHours = excsem.hours;
    take(d.decimal, textOf(m_decimal, row).text);
    take(d.folga, textOf(m_folga, row).text);
    d.trabalho = numberOf(m_trabalho, row);
    d.adnoturno = numberOf(m_adnoturno, row);
    d.hextra = numberOf(m_hextra, row);
    d.hextradia = numberOf(m_hextradia, row);
    d.hextranot = numberOf(m_hextranot, row);
    d.rsrdia = numberOf(m_rsrdia, row);
    d.diasem = static_cast<int>(numberOf(m_diasem, row));
    d.atestado = flagOf(m_atestado, row);
    d.atestadsr = flagOf(m_atestadsr, row);
    // The notation is asked of the record itself, so this comes after the row's `decimal` and
    // other texts have been put into it.
    const bool clock = d.clockNotation();
    for (std::size_t k = 0; k < static_cast<std::size_t>(kReportPairs); ++k) {
        const FieldText& entry = textOf(m_ent[k], row);
        const FieldText& exit = textOf(m_saida[k], row);
        take(d.ent[k], entry.text);
        take(d.saida[k], exit.text);
        d.entHours[k] = entry.hours3;
        d.saidaHours[k] = exit.hours3;
        // A pair with just one of its two times is not empty.
        d.pairEmpty[k] = entry.empty && exit.empty;
        // The break arrays may be shorter than the pairs read. In clock notation they take the
        // hours rounded to five places, otherwise the HORAVAL value.
        if (k < d.entBreak.size()) {
            d.entBreak[k] = clock ? entry.hours5 : entry.horaval;
            d.saidaBreak[k] = clock ? exit.hours5 : exit.horaval;
        }
    }
    for (std::size_t k = kReportPairs; k < static_cast<std::size_t>(kReportTextPairs); ++k) {
        take(d.ent[k], textOf(m_ent[k], row).text);
        take(d.saida[k], textOf(m_saida[k], row).text);
    }
}

const ReportDay& ReportRows::current(const ITable& dados)
{
    const int recno = reads(dados) ? m_dados->TableCursor::recno() : dados.recno();
    // While the table stays on the same record the last day is returned without looking at the
    // bytes again.
    if (m_newest >= 0 && m_recent[static_cast<std::size_t>(m_newest)].recno == recno)
        return m_recent[static_cast<std::size_t>(m_newest)];
    // The next slot of the ring is taken, which leaves the days just before this one for at to
    // find. The returned reference holds until the ring comes round to its slot.
    m_newest = (m_newest + 1) % static_cast<int>(m_recent.size());
    ReportDay& d = m_recent[static_cast<std::size_t>(m_newest)];
    readFrom(reads(dados) ? *m_dados : cursorOf(dados), d);
    return d;
}

const ReportDay& ReportRows::at(int recno)
{
    // A walk in date order has just read the day before and the one before that.
    if (recno > 0) {
        // Numbers of 0 or below skip the search, so they cannot match a kept record and go through
        // the side cursor.
        for (const ReportDay& d : m_recent)
            if (d.recno == recno)
                return d;
        for (const ReportDay& d : m_sideRead)
            if (d.recno == recno)
                return d;
    }
    if (!m_side)
        m_side = m_dados->cursor();   // made when first needed: a walk in date order seldom does
    // The side cursor is moved instead of `m_dados`, so looking up another day does not change the
    // current row.
    m_side->go(recno);
    ReportDay& slot = m_sideRead[static_cast<std::size_t>(m_nextSide)];
    // Two slots are used in turn, so two days read this way can be held at once. Reading records
    // 10, 20 and 30 puts 30 over 10.
    m_nextSide = 1 - m_nextSide;
    readFrom(cursorOf(*m_side), slot);
    return slot;
}

namespace {

ReportRows& rowsOf(Session& s, const ITable& dados)
{
    // `cartao` is passed in when the reader is made and not on later calls, so a change of card
    // needs a new reader.
    if (!s.rpt.rows || !s.rpt.rows->reads(dados))
        s.rpt.rows = std::make_shared<ReportRows>(dados, s.ws.get(QStringLiteral("cartao")));
    return *s.rpt.rows;
}

} // namespace

// A walk starts and ends with no reader, so that it reads nothing a reader kept from before
// it and leaves nothing read during it.
DayFilePin::DayFilePin(Session& s, const ITable& dados) : m_s(s), m_dados(dados), m_before(s.rpt.walk)
{
    // The pin that stood before is put back by the destructor, so pins can nest if they are
    // destroyed in reverse order.
    s.rpt.walk = this;
    s.rpt.rows.reset();
}

DayFilePin::~DayFilePin()
{
    m_s.rpt.walk = m_before;
    m_s.rpt.rows.reset();
}

namespace {

const ITable& dayFile(Session& s)
{
    // While a pin stands its table is used, and the workspace is not asked for `dados`.
    return s.rpt.walk ? s.rpt.walk->days() : s.ws.get(QStringLiteral("dados"));
}

} // namespace

// The reference is good while the session keeps this reader; a pin starting or ending, or a
// request for another table, replaces or drops it.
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
    // The reader of a pinned table is kept, so calls made during the walk do not discard its days;
    // the pin's destructor drops it.
    if (r.rows && r.walk && r.rows->reads(r.walk->days()))
        return;
    r.rows.reset();
}

// Nothing is returned: `t` is left in the report state and the three overtime results in the
// engine state, replacing those of the previous call. The card data comes from the shared reader,
// which is made here if there is none.
void splitDayBySlots(Session& s, const ReportDay& day, double t, double c)
{
    s.rpt.vtexcdia = t;
    const SlotOvertime r = splitOvertimeBySlots(reportRows(s).card(), day.slotInput(), t, c);
    s.eng.vthextradia = r.vthextradia;
    s.eng.vthextranot = r.vthextranot;
    s.eng.vthextra = r.vthextra;
}
