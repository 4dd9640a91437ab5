/*
 * Supplies the starting field values of a new card as a list of name and value pairs, and merges
 * other values over such a list.
 */
#include "cards/CardDefaults.h"

NamedValues newCardValues(const QDate& today)
{
    // Times are "HH:MM" text and numbers are doubles. The day values add up to excsemanal: 5 x
    // 8:00 + 4:00 + 0:00 = 44:00. dtfinal is 365 days on, not the same date next year: 2023-03-01
    // gives 2024-02-29.
    return {
        {QStringLiteral("inclusao"), today},
        {QStringLiteral("portuario"), QStringLiteral("N")},
        {QStringLiteral("colunas"), 3.0},
        {QStringLiteral("excsemanal"), QStringLiteral("44:00")},
        {QStringLiteral("domingo"), QStringLiteral("00:00")},
        {QStringLiteral("segunda"), QStringLiteral("08:00")},
        {QStringLiteral("terca"), QStringLiteral("08:00")},
        {QStringLiteral("quarta"), QStringLiteral("08:00")},
        {QStringLiteral("quinta"), QStringLiteral("08:00")},
        {QStringLiteral("sexta"), QStringLiteral("08:00")},
        {QStringLiteral("sabado"), QStringLiteral("04:00")},
        {QStringLiteral("ininoturno"), QStringLiteral("22:00")},
        {QStringLiteral("fimnoturno"), QStringLiteral("05:00")},
        {QStringLiteral("reducao"), QStringLiteral("S")},
        {QStringLiteral("cidade"), 0.0},
        {QStringLiteral("ativo"), true},
        {QStringLiteral("dtinicio"), today},
        {QStringLiteral("dtfinal"), today.addDays(365)},
        {QStringLiteral("decimal"), QStringLiteral("H")},
        {QStringLiteral("prorroga"), QStringLiteral("N")},
    };
}

// Works on its own copy of base and keeps its order.
NamedValues withOverrides(NamedValues base, const NamedValues& overrides)
{
    for (const auto& [name, value] : overrides) {
        bool replaced = false;
        for (auto& entry : base) {
            // "COLUNAS" replaces the value of "colunas", and the spelling in base stays.
            if (entry.first.compare(name, Qt::CaseInsensitive) == 0) {
                entry.second = value;
                replaced = true;
                break;
            }
        }
        // Appended names are searched too, so of two overrides with the same name the later wins.
        if (!replaced)
            base.emplace_back(name, value);
    }
    return base;
}
