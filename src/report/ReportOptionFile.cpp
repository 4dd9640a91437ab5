/*
 * Converts the options of a card report to and from an array of 150 typed elements and names the
 * files that hold it. Writing goes from the options through toArray into one variable that MemFile
 * saves. Reading restores the variables, checks the array's size and its version number, and then
 * lets fromArray test and copy the elements. Both directions ask placesOf for the positions that
 * differ between the card and company layouts, so the two stay in step.
 */
#include "report/ReportOptionFile.h"

#include "app/Globals.h"

#include <cmath>

namespace {
const QString kName = QStringLiteral("ASALVA");
// Compared with element 149, which toArray fills from the version text; the comparison is
// inclusive, so 4.02 itself is accepted.
constexpr double kFirstVersion = 4.02;

bool isFlag(const MemValue& v) { return v.isNumber() && (v.toNumber() == 0.0 || v.toNumber() == 1.0); }

// Both bounds are inclusive. A value that passes can be cast to int without loss: 2.5 fails
// because its floor is 2.
bool isWhole(const MemValue& v, int lo, int hi)
{
    if (!v.isNumber() || !std::isfinite(v.toNumber()))
        return false;
    const double d = v.toNumber();
    return d == std::floor(d) && d >= lo && d <= hi;
}

// A break or overtime value that is unusable falls back alone, while a bad date, box or option
// number makes fromArray reject the whole array.
double numberOr(const MemValue& v, double fallback)
{
    return v.isNumber() && std::isfinite(v.toNumber()) ? v.toNumber() : fallback;
}

// Where the two layouts differ: how many boxes are kept from element 67, where the five break,
// overtime and allowance values begin, and whether `interfixa` follows them.
struct Places {
    int boxes;
    int values;
    bool interfixa;
};

// The values begin right after the last box, and the boxes start at element 67: 66 + 59 + 1 = 126
// for the card, 66 + 57 + 1 = 124 for the company.
Places placesOf(ReportOptionFile::Layout layout)
{
    if (layout == ReportOptionFile::Layout::Company)
        return {57, 124, false};
    return {59, 126, true};
}
} // namespace

QString ReportOptionFile::fileName(const Globals& g, int protocolo)
{
    return g.ncversao + QString::number(protocolo) + QStringLiteral(".mem");
}

QString ReportOptionFile::companyFileName(const Globals& g, const QString& empresa)
{
    // Trimming comes before the cut, so leading blanks do not use up the eight characters. The
    // replacement is one for one and keeps the length; an empty name ends as eight "E".
    QString part = empresa.trimmed().left(8);
    static const QString kUnfit = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : part)
        if (kUnfit.contains(c))
            c = QLatin1Char('_');
    return g.ncversao + part.leftJustified(8, QLatin1Char('E')) + QStringLiteral(".MEM");
}

QString ReportOptionFile::olderVersionMessage()
{
    return QStringLiteral("As definições deste relatório\rFORAM SALVAS COM A VERSÃO ANTERIOR\rE FORAM DESCONSIDERADAS");
}

MemArray ReportOptionFile::toArray(const ReportOptions& o, const Globals& g, Layout layout)
{
    const Places p = placesOf(layout);
    // Elements not assigned below stay the number 0: 132 to 148 for a card, 129 to 148 for a
    // company.
    MemArray a(kAsalva, MemValue::number(0));
    auto at = [&a](int element) -> MemValue& { return a[element - 1]; };
    at(1) = MemValue::date(o.dinicio);
    at(2) = MemValue::date(o.dfinal);
    at(3) = MemValue::number(o.nrcolunasaida);
    at(4) = MemValue::number(o.ndiames);
    at(5) = MemValue::number(o.restOption);
    at(6) = MemValue::number(o.layout);
    for (int k = 1; k <= kNtammatriz; ++k)
        at(k + 6) = MemValue::number(o.saida(k));
    for (int k = 1; k <= p.boxes; ++k)
        at(k + 66) = MemValue::number(o.acheck(k));
    at(p.values) = MemValue::number(o.intermax);
    at(p.values + 1) = MemValue::number(o.intermin);
    at(p.values + 2) = MemValue::number(o.qualinterv);
    at(p.values + 3) = MemValue::number(o.vqtde10);
    at(p.values + 4) = MemValue::number(o.hacomodacao);
    if (p.interfixa)
        at(p.values + 5) = o.interfixa ? MemValue::text(*o.interfixa) : MemValue::logical(false);
    at(149) = MemValue::number(g.ncversao.toDouble());
    at(150) = MemValue::text(g.cversao);
    return a;
}

std::optional<ReportOptions> ReportOptionFile::fromArray(const MemArray& a, Layout layout)
{
    const Places p = placesOf(layout);
    // The size is tested before the accessor below is used, since that accessor does no check of
    // its own.
    if (a.size() != kAsalva)
        return std::nullopt;
    auto at = [&a](int element) -> const MemValue& { return a[element - 1]; };
    if (!at(1).isDate() || !at(2).isDate() || !isWhole(at(3), 0, 999) || !isWhole(at(4), 0, 99)
        || !isWhole(at(5), 1, 6) || !isWhole(at(6), 1, 5))
        return std::nullopt;
    ReportOptions o;
    o.dinicio = at(1).toDate();
    o.dfinal = at(2).toDate();
    o.nrcolunasaida = static_cast<int>(at(3).toNumber());
    o.ndiames = static_cast<int>(at(4).toNumber());
    o.restOption = static_cast<int>(at(5).toNumber());
    o.layout = static_cast<int>(at(6).toNumber());
    for (int k = 1; k <= kNtammatriz; ++k) {
        if (!isFlag(at(k + 6)))
            return std::nullopt;
        o.saida(k) = static_cast<int>(at(k + 6).toNumber());
    }
    for (int k = 1; k <= p.boxes; ++k) {
        if (!isFlag(at(k + 66)))
            return std::nullopt;
        o.acheck(k) = static_cast<int>(at(k + 66).toNumber());
    }
    o.intermax = numberOr(at(p.values), 2.0);
    o.intermin = numberOr(at(p.values + 1), 1.0);
    o.qualinterv = numberOr(at(p.values + 2), 2.0);
    o.vqtde10 = numberOr(at(p.values + 3), 10.0);
    o.hacomodacao = numberOr(at(p.values + 4), 0.17);
    // An unset `interfixa` is saved as the logical false and comes back here as the text "N", not
    // as unset.
    if (p.interfixa)
        o.interfixa = at(p.values + 5).isText() ? at(p.values + 5).toText() : QStringLiteral("N");
    return o;
}

ReportOptionFile::Read ReportOptionFile::read(const QString& path, Layout layout)
{
    Read r;
    if (path.isEmpty())
        return r;
    const std::optional<MemVariables> vars = MemFile::restore(path);
    if (!vars || !vars->contains(kName))
        return r;
    const MemArray a = vars->value(kName);
    if (a.size() != kAsalva || !a[148].isNumber())
        return r;
    // Written as a negated >= so that a version that is not a number (NaN) also counts as older.
    // The test stands before fromArray, so an old file gets its own status even if its elements
    // would be rejected.
    if (!(a[148].toNumber() >= kFirstVersion)) {
        r.status = Status::OlderVersion;
        return r;
    }
    const std::optional<ReportOptions> o = fromArray(a, layout);
    if (!o)
        return r;
    r.status = Status::Loaded;
    r.options = *o;
    return r;
}

QString ReportOptionFile::write(const QString& path, const ReportOptions& o, const Globals& g, Layout layout)
{
    MemVariables vars;
    vars.insert(kName, toArray(o, g, layout));
    return MemFile::save(path, vars);
}
