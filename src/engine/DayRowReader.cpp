#include "engine/DayRowReader.h"

#include "table/ITable.h"

DayRowReader::DayRowReader(const ITable& dados)
{
    auto look = [&](const QString& name) {
        const int i = dados.fieldIndex(name);
        if (i < 0 && m_missing.isEmpty())
            m_missing = name;
        return i;
    };
    dia = look(QStringLiteral("dia"));
    for (int k = 0; k < 5; ++k) {
        ent[k] = look(QStringLiteral("ent%1").arg(k + 1));
        saida[k] = look(QStringLiteral("saida%1").arg(k + 1));
    }
    saida10 = look(QStringLiteral("saida10"));
    excdia = look(QStringLiteral("excdia"));
    decimal = look(QStringLiteral("decimal"));
    folga = look(QStringLiteral("folga"));
    trabalho = look(QStringLiteral("trabalho"));
    adnoturno = look(QStringLiteral("adnoturno"));
    hextra = look(QStringLiteral("hextra"));
    hextradia = look(QStringLiteral("hextradia"));
    hextranot = look(QStringLiteral("hextranot"));
    rsrdia = look(QStringLiteral("rsrdia"));
    calcular = look(QStringLiteral("calcular"));
}

namespace {

// The texts the engine reads, by the reader's field positions, through `text(position)`.
template <typename TextAt>
DayInput readTexts(const DayRowReader& r, TextAt text)
{
    DayInput d;
    for (int k = 0; k < 5; ++k) {
        d.ent[k] = text(r.ent[k]);
        d.saida[k] = text(r.saida[k]);
    }
    d.excdia = text(r.excdia);
    d.decimal = text(r.decimal);
    d.folga = text(r.folga);
    d.saida10 = text(r.saida10);
    return d;
}

} // namespace

DayInput DayRowReader::read(const ITable& dados) const
{
    return readTexts(*this, [&](int i) { return i < 0 ? QString() : dados.text(i); });
}

DayInput DayRowReader::read(const std::vector<QVariant>& row) const
{
    return readTexts(*this, [&](int i) {
        return i < 0 || i >= static_cast<int>(row.size()) ? QString() : row[i].toString();
    });
}

CardNight cardNightOf(const ITable& cartao)
{
    return CardNight::fromCard(cartao.text(QStringLiteral("ininoturno")), cartao.text(QStringLiteral("fimnoturno")),
                               cartao.text(QStringLiteral("reducao")), cartao.text(QStringLiteral("prorroga")));
}
