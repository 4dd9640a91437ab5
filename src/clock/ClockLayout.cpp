/*
 * Turns a row of the layout table into a ClockLayout, checks whether such a layout can be used,
 * and interprets its entry codes. The table kItems drives the first two: it ties each ClockItem to
 * its cursor field, its layout field prefix, its caption and whether it must be present. A layout
 * is meant to pass clockLayoutProblem before lines are cut by it, since clockLayoutFrom copies the
 * numbers unchecked. clockEntryCodes prepares the list that clockMovementMark compares each
 * movement text with.
 */
#include "clock/ClockLayout.h"

#include "table/ITable.h"

namespace {

struct ItemNames {
    const char* field;       // of the punch cursor
    const char* layoutName;  // prefix of the layout table's fields
    const char* caption;
    bool required;
};

// Rows must stand in the order of the ClockItem values, because names() and the loops below use
// the value as the index.
constexpr std::array<ItemNames, kClockItems> kItems{{
    {"matricula", "mat", "Matrícula", true},
    {"dia", "dia", "Dia", true},
    {"mes", "mes", "Mes", true},
    {"ano", "ano", "Ano", true},
    {"hora", "hora", "Hora", true},
    {"minuto", "minuto", "Minuto", true},
    {"segundo", "segundo", "Segundo", false},
    {"movimento", "movi", "Movimento", true},
    {"CAMPO1", "campo1", "Campo1", false},
    {"CAMPO2", "campo2", "Campo2", false},
}};

const ItemNames& names(ClockItem i) { return kItems[static_cast<size_t>(i)]; }

} // namespace

QString clockItemField(ClockItem i) { return QString::fromLatin1(names(i).field); }

QString clockItemCaption(ClockItem i) { return QString::fromUtf8(names(i).caption); }

ClockLayout clockLayoutFrom(const ITable& pontoele)
{
    ClockLayout l;
    l.relogio = pontoele.text(QStringLiteral("relogio")).trimmed();
    for (int k = 0; k < kClockItems; ++k) {
        const QString base = QString::fromLatin1(kItems[static_cast<size_t>(k)].layoutName);
        // The field names are put together from prefix and ending: "mat" gives "matini" for the
        // start and "mattam" for the width.
        l.items[static_cast<size_t>(k)].start = pontoele.value(pontoele.requireField(base + QStringLiteral("ini"))).toInt();
        l.items[static_cast<size_t>(k)].width = pontoele.value(pontoele.requireField(base + QStringLiteral("tam"))).toInt();
    }
    l.codigoent = pontoele.text(QStringLiteral("codigoent"));
    return l;
}

ClockLayout seedClockLayout()
{
    ClockLayout l;
    l.relogio = QStringLiteral("PONTO1");
    // The items follow one another without gaps over columns 1 to 26. Seconds and the two extra
    // fields are not set and so keep start 0, absent.
    l.at(ClockItem::Matricula) = {1, 15};
    l.at(ClockItem::Dia) = {16, 2};
    l.at(ClockItem::Mes) = {18, 2};
    l.at(ClockItem::Ano) = {20, 2};
    l.at(ClockItem::Hora) = {22, 2};
    l.at(ClockItem::Minuto) = {24, 2};
    l.at(ClockItem::Movimento) = {26, 1};
    l.codigoent = QStringLiteral("00/02/04/06/08/10");
    return l;
}

QString clockLayoutProblem(const ClockLayout& layout)
{
    const QString name = layout.relogio.isEmpty() ? QString() : QStringLiteral(" %1").arg(layout.relogio);
    // Indexed by column, 1 to 80, with slot 0 unused; holds the item that claimed the column, or
    // -1 while it is free.
    std::array<int, kClockColumns + 1> owner{};
    owner.fill(-1);
    for (int k = 0; k < kClockItems; ++k) {
        const ClockItemPlace& p = layout.items[static_cast<size_t>(k)];
        const QString item = QString::fromUtf8(kItems[static_cast<size_t>(k)].caption);
        if (p.start < 0 || p.width < 0)
            return QStringLiteral("O layout%1 tem valor negativo no item %2.").arg(name, item);
        if (p.start == 0) {
            // An absent optional item is skipped whatever its width says, so its width may be 0.
            if (kItems[static_cast<size_t>(k)].required)
                return QStringLiteral("O layout%1 não tem o item %2.").arg(name, item);
            continue;
        }
        if (p.width == 0)
            return QStringLiteral("O item %2 do layout%1 tem tamanho zero.").arg(name, item);
        // The last column is included: start 16 and width 2 end at 17.
        const int last = p.start + p.width - 1;
        if (last > kClockColumns)
            return QStringLiteral("O item %2 do layout%1 passa da coluna %3.").arg(name, item).arg(kClockColumns);
        for (int c = p.start; c <= last; ++c) {
            const int o = owner[static_cast<size_t>(c)];
            if (o >= 0)
                return QStringLiteral("Os itens %2 e %3 do layout%1 ocupam a mesma coluna %4.")
                    .arg(name, QString::fromUtf8(kItems[static_cast<size_t>(o)].caption), item)
                    .arg(c);
            owner[static_cast<size_t>(c)] = k;
        }
    }
    return {};
}

QStringList clockEntryCodes(const QString& codigoent)
{
    QStringList codes;
    const QString text = codigoent.left(29);
    qsizetype from = 0;
    for (;;) {
        const qsizetype slash = text.indexOf(QLatin1Char('/'), from);
        // Text after the last slash is not a code: "00/02/04/06/08/10" gives 00, 02, 04, 06 and
        // 08.
        if (slash < 0)
            break;
        const QString piece = text.mid(from, slash - from);
        from = slash + 1;
        if (piece.trimmed().isEmpty())
            continue;
        codes << piece.left(2).trimmed().toUpper();
    }
    return codes;
}

QChar clockMovementMark(const QString& movement, const QStringList& codes)
{
    if (codes.isEmpty())
        return QLatin1Char('N');
    const QString m = movement.trimmed().toUpper();
    // The code must begin with the movement text, not the reverse: with code "02" the texts "0"
    // and "02" give "E", while "021" gives "S".
    for (const QString& code : codes)
        if (code.startsWith(m))
            return QLatin1Char('E');
    return QLatin1Char('S');
}
