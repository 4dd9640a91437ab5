#include "report/ReportOptionFile.h"

#include "app/Globals.h"

#include <cmath>

namespace {
const QString kName = QStringLiteral("ASALVA");
constexpr double kFirstVersion = 4.02;

bool isFlag(const MemValue& v) { return v.isNumber() && (v.toNumber() == 0.0 || v.toNumber() == 1.0); }

bool isWhole(const MemValue& v, int lo, int hi)
{
    if (!v.isNumber() || !std::isfinite(v.toNumber()))
        return false;
    const double d = v.toNumber();
    return d == std::floor(d) && d >= lo && d <= hi;
}

double numberOr(const MemValue& v, double fallback)
{
    return v.isNumber() && std::isfinite(v.toNumber()) ? v.toNumber() : fallback;
}
} // namespace

QString ReportOptionFile::fileName(const Globals& g, int protocolo)
{
    return g.ncversao + QString::number(protocolo) + QStringLiteral(".mem");
}

QString ReportOptionFile::olderVersionMessage()
{
    return QStringLiteral("As definições deste relatório\rFORAM SALVAS COM A VERSÃO ANTERIOR\rE FORAM DESCONSIDERADAS");
}

MemArray ReportOptionFile::toArray(const ReportOptions& o, const Globals& g)
{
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
    for (int k = 1; k <= 59; ++k)
        at(k + 66) = MemValue::number(o.acheck(k));
    at(126) = MemValue::number(o.intermax);
    at(127) = MemValue::number(o.intermin);
    at(128) = MemValue::number(o.qualinterv);
    at(129) = MemValue::number(o.vqtde10);
    at(130) = MemValue::number(o.hacomodacao);
    at(131) = o.interfixa ? MemValue::text(*o.interfixa) : MemValue::logical(false);
    at(149) = MemValue::number(g.ncversao.toDouble());
    at(150) = MemValue::text(g.cversao);
    return a;
}

std::optional<ReportOptions> ReportOptionFile::fromArray(const MemArray& a)
{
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
    for (int k = 1; k <= 59; ++k) {
        if (!isFlag(at(k + 66)))
            return std::nullopt;
        o.acheck(k) = static_cast<int>(at(k + 66).toNumber());
    }
    o.intermax = numberOr(at(126), 2.0);
    o.intermin = numberOr(at(127), 1.0);
    o.qualinterv = numberOr(at(128), 2.0);
    o.vqtde10 = numberOr(at(129), 10.0);
    o.hacomodacao = numberOr(at(130), 0.17);
    o.interfixa = at(131).isText() ? at(131).toText() : QStringLiteral("N");
    return o;
}

ReportOptionFile::Read ReportOptionFile::read(const QString& path)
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
    if (!(a[148].toNumber() >= kFirstVersion)) {
        r.status = Status::OlderVersion;
        return r;
    }
    const std::optional<ReportOptions> o = fromArray(a);
    if (!o)
        return r;
    r.status = Status::Loaded;
    r.options = *o;
    return r;
}

QString ReportOptionFile::write(const QString& path, const ReportOptions& o, const Globals& g)
{
    MemVariables vars;
    vars.insert(kName, toArray(o, g));
    return MemFile::save(path, vars);
}
