/*
 * Turns a click on a column box into changes of the report state, driven by one table of box data.
 * The table is filled once; a click looks up its box, may be refused, notes which elements were
 * free, then writes elements, counter and flags and picks the dialog. Several boxes share elements
 * (34 to 37 belong to boxes 24, 25 and 30), so the latest click decides their value. The caller
 * owns the state and opens the returned dialog itself.
 */
#include "report/ReportBoxes.h"

namespace {
QList<int> range(int a, int b)
{
    QList<int> l;
    for (int i = a; i <= b; ++i)
        l << i;
    return l;
}

std::array<ReportBox, 36> makeBoxes()
{
    std::array<ReportBox, 36> b;
    // An untick clears what the tick set unless a later line overrides it, so the exceptions must
    // come after their `set` call. The counter step is given apart from the lists: box 25 writes
    // ten elements and steps by 7.
    auto set = [&b](int n, const QString& caption, QList<int> elements, int counter, BoxDialog d = BoxDialog::None) {
        ReportBox& x = b[n - 1];
        x.number = n;
        x.caption = caption;
        x.tickSets = elements;
        x.untickClears = elements;
        x.counter = counter;
        x.dialog = d;
    };
    // Box n covers the entry and exit elements of pair n: box 3 sets elements 5 and 6.
    for (int n = 1; n <= 9; ++n) {
        set(n, QStringLiteral("-%1").arg(n), {2 * n - 1, 2 * n}, 2);
        b[n - 1].hidden = n >= 6;
    }
    set(10, QStringLiteral("Prorrogação Hor. Noturno"), {20}, 1);
    // The tick sets element 20 alone, but the untick clears 19 as well.
    b[9].untickClears = {19, 20};
    set(11, QStringLiteral("Artigo 66"), {29}, 1);
    set(12, QStringLiteral("Artigo 67"), {30}, 1);
    set(13, QStringLiteral("Artigo 71 -Min."), {31}, 1, BoxDialog::Intervalo);
    set(14, QStringLiteral("Artigo 71- Max."), {32}, 1, BoxDialog::IntervaloIfNoMin);
    set(15, QStringLiteral("Artigo 72"), {33}, 1, BoxDialog::Artigo72);
    set(16, QStringLiteral("Acomodação"), {42, 43}, 2, BoxDialog::Acomodacao);
    set(17, QStringLiteral("Total Horas Trabalhadas"), {22}, 1);
    set(18, QStringLiteral("Adicional Noturno"), {26}, 1);
    set(19, QStringLiteral("RSR trabalhado"), {28}, 1);
    set(20, QStringLiteral("H.E. Diurna ( Exc. Diário)"), {23}, 1);
    set(21, QStringLiteral("H.E. Noturna  ( Exc. Diário)"), {24}, 1);
    set(22, QStringLiteral("H.E. Total  ( Exc. Diário)"), {25}, 1);
    set(23, QStringLiteral("Hora Noturna Normal"), {27}, 1);
    set(24, QStringLiteral("H.E. Duplas Diárias"), range(34, 37), 4, BoxDialog::HoraPrimeira);
    set(25, QStringLiteral("H.E. Duplas Diárias + Exc. Semanal"), range(34, 37) + range(44, 49), 7, BoxDialog::HoraPrimeiraIfFree);
    set(26, QStringLiteral("H.E. Duplas Semanais"), range(38, 41), 4, BoxDialog::ExcSemanal);
    set(27, QStringLiteral("H.E. Duplas Semanais + Exc. Semanal"), range(38, 41) + range(44, 49), 7, BoxDialog::ExcSemanalIfFree);
    set(28, QStringLiteral("H.E. Excedente Semanal/Diaria"), range(44, 49), 6);
    set(29, QStringLiteral("H.E. Excedente Semanal"), range(44, 50), 5);
    set(30, QStringLiteral("H.E. Duplas Diárias - Totais"), {34, 36}, 2, BoxDialog::HoraPrimeira);
    // The tick keeps 34 and 36 and drops 35 and 37, which box 24 may have set; the untick clears
    // all four.
    b[29].tickClears = {35, 37};
    b[29].untickClears = range(34, 37);
    set(31, QStringLiteral("Atrasos"), {51}, 1);
    set(32, QStringLiteral("Faltas"), {52}, 1);
    set(33, QStringLiteral("H.E. Exced. Sem/Dia. Total"), {44, 45, 53}, 3);
    // Ticking leaves 44, 45 and 53 set and puts out 46 to 49; unticking clears the whole group.
    b[32].tickClears = range(46, 49);
    b[32].untickClears = range(44, 49) + QList<int>{53};
    set(34, QStringLiteral("Descontar Fal/Atr."), {51, 52, 54}, 3);
    set(35, QStringLiteral("RSR Trabalhado(Diurno/Noturno)"), {55, 56}, 2);
    set(36, QStringLiteral("H.E. Sábados"), range(57, 59), 3);
    return b;
}

// Both ends are included, and any nonzero element counts as set.
bool allClear(const ReportState& r, int a, int b)
{
    for (int i = a; i <= b; ++i)
        if (r.saida(i) != 0)
            return false;
    return true;
}
} // namespace

const std::array<ReportBox, 36>& reportBoxes()
{
    // Built on the first call and kept for the life of the program, so references to its boxes
    // stay valid.
    static const std::array<ReportBox, 36> boxes = makeBoxes();
    return boxes;
}

QString boxCaption(const ReportBox& box, BoxRules rules)
{
    if (rules == BoxRules::Company) {
        switch (box.number) {
        case 10: return QStringLiteral("Prorrogação do Horário Noturno");
        case 21: return QStringLiteral("H.E. Noturna ( Exc. Diário)");
        case 22: return QStringLiteral("H.E. Total  (Exc. Diário)");
        default: break;
        }
    }
    return box.caption;
}

bool boxHidden(const ReportBox& box, BoxRules rules)
{
    return box.hidden || (rules == BoxRules::Company && box.number == 10);
}

QString prorogationRefusedMessage()
{
    return QStringLiteral("Atenção o Cartão não está preparado para PRORROGAÇÃO DO HORÁRIO NOTURNO");
}

BoxClick applyBoxClick(ReportState& r, Arr1<int, kAcheck>& acheck, int box, bool ticked, const QString& prorroga,
                       BoxRules rules)
{
    BoxClick out;
    if (box < 1 || box > 36)
        return out;
    const ReportBox& b = reportBoxes()[box - 1];
    // Blanks around the flag are ignored but case is not: " P " passes and "p" is refused. An
    // untick is not tested. The refusal comes before any element or counter is written, so only
    // the box's own mark is reset.
    if (box == 10 && ticked && prorroga.trimmed() != QLatin1String("P")) {
        out.refused = true;
        acheck(10) = 0;
        return out;
    }
    // These must be read before the writes below: box 25 sets 34 to 37 itself, so a later test
    // would find them taken and its dialog would not open.
    const bool free3437 = allClear(r, 34, 37);
    const bool free3841 = allClear(r, 38, 41);
    const bool minChosen = r.saida(31) != 0;
    acheck(box) = ticked ? 1 : 0;
    if (ticked) {
        for (int e : b.tickSets)
            r.saida(e) = 1;
        for (int e : b.tickClears)
            r.saida(e) = 0;
        // The step is added without looking at the previous mark, so the same tick applied twice
        // counts twice. Call this once per change of the box.
        r.nrcolunasaida += b.counter;
    } else {
        for (int e : b.untickClears)
            r.saida(e) = 0;
        r.nrcolunasaida -= b.counter;
    }
    if (rules == BoxRules::Company) {
        // "+ Exc. Semanal" counts 10 here; the weekly excess starts at element 45.
        if (box == 25 || box == 27)
            r.nrcolunasaida += ticked ? 3 : -3;
        // Has to follow the loop above, which set 44 to 50; the result is 45 to 50.
        if (box == 29 && ticked)
            r.saida(44) = 0;
    }
    if (box == 25)
        r.cdupladiarasemanal = ticked;
    if (box == 27)
        r.cduplasemanal = ticked;
    if (box == 36)
        r.lsabado = ticked;
    // Only the marks of 31 and 32 follow. Their elements 51 and 52 are already in box 34's own
    // lists and its step of 3, so their own steps are not added.
    if (box == 34) {
        acheck(31) = ticked ? 1 : 0;
        acheck(32) = ticked ? 1 : 0;
    }
    // An untick leaves the dialog at None.
    if (ticked) {
        switch (b.dialog) {
        case BoxDialog::IntervaloIfNoMin:
            out.dialog = minChosen ? BoxDialog::None : BoxDialog::Intervalo;
            break;
        case BoxDialog::HoraPrimeiraIfFree:
            out.dialog = free3437 ? BoxDialog::HoraPrimeira : BoxDialog::None;
            break;
        case BoxDialog::ExcSemanalIfFree:
            out.dialog = free3841 ? BoxDialog::ExcSemanal : BoxDialog::None;
            break;
        default:
            out.dialog = b.dialog;
        }
    }
    return out;
}
