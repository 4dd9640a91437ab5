#include "engine/Calculo.h"

#include "app/Session.h"
#include "engine/CardNight.h"
#include "engine/DayComputation.h"
#include "engine/DayRowReader.h"
#include "lib/DayListMessage.h"
#include "table/ITable.h"
#include "table/TableError.h"

namespace {

// How long a row is waited for when another workstation holds it. Once a row has been
// refused, the next rows are only tried (the other workstation may keep the whole file for
// long); a row granted again brings the wait back.
constexpr int kRowLockWaitMs = 2000;
// The most days a skip message lists one by one.
constexpr int kListedDays = 15;
// Under the whole-file lock, computed days that follow one another are written together, at
// most this many at a time (days whose write has not returned stay marked for the next run).
constexpr size_t kDaysPerWrite = 512;

void tell(Session& s, const QString& text)
{
    s.ui.message(text, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
}

} // namespace

QString calculoSkipMessage(const std::vector<CalculoSkip>& skipped)
{
    if (skipped.empty())
        return QString();
    QStringList lines;
    for (const CalculoSkip& k : skipped) {
        const QString day = k.dia.isValid() ? k.dia.toString(QStringLiteral("dd/MM/yyyy"))
                                            : QStringLiteral("registro %1").arg(k.recno);
        QString why;
        switch (k.reason) {
        case CalculoSkip::Reason::TooLarge: why = QStringLiteral("resultado de %1 horas, acima de 99,99").arg(k.detail); break;
        case CalculoSkip::Reason::TooLow: why = QStringLiteral("resultado de %1 horas, abaixo de -9,99").arg(k.detail); break;
        case CalculoSkip::Reason::RowInUse: why = QStringLiteral("dia em uso por outro usuário"); break;
        case CalculoSkip::Reason::WriteFailed: why = QStringLiteral("não foi possível gravar (%1)").arg(k.detail); break;
        }
        lines << QStringLiteral("%1 - %2").arg(day, why);
    }
    QString text = QStringLiteral("Os dias abaixo não foram calculados e continuam marcados para cálculo:")
                   + listedDays(lines, kListedDays);
    text += QStringLiteral("\nCorrija os horários e calcule novamente.");
    return text;
}

CalculoOutcome CALCULO(Session& s)
{
    CalculoOutcome out;
    ITable* cartaoPtr = s.ws.find(QStringLiteral("cartao"));
    ITable* dadosPtr = s.ws.find(QStringLiteral("dados"));
    if (!cartaoPtr || !dadosPtr || cartaoPtr->eof()) {
        tell(s, QStringLiteral("Não há cartão aberto para calcular; nada foi calculado."));
        out.cancelled = true;
        return out;
    }
    ITable& cartao = *cartaoPtr;
    ITable& dados = *dadosPtr;

    const DayRowReader rd(dados);
    if (!rd.missingField().isEmpty()) {
        tell(s, QStringLiteral("O arquivo %1 não é um arquivo de dias do cartão (falta o campo %2); nada foi calculado.")
                    .arg(dados.filePath(), rd.missingField().toUpper()));
        out.cancelled = true;
        return out;
    }
    if (dados.isReadOnly()) {
        tell(s, QStringLiteral("O cartão está aberto somente para leitura; nada foi calculado."));
        out.cancelled = true;
        return out;
    }

    // The card's night window and reduction factor.
    const CardNight card = cardNightOf(cartao);
    s.eng.hora22 = card.window.hora22;
    s.eng.hora05 = card.window.hora05;
    s.eng.oitoporsete = card.oitoporsete;
    if (!card.runsOvernight()) {
        tell(s, QStringLiteral("O horário noturno do cartão (%1 às %2) deve começar à noite e terminar na manhã "
                               "seguinte; corrija o cartão. Nada foi calculado.")
                    .arg(cartao.trimmed(QStringLiteral("ininoturno")), cartao.trimmed(QStringLiteral("fimnoturno"))));
        out.cancelled = true;
        return out;
    }

    // The whole file, or the user's leave to go on row by row.
    const bool heldBefore = dados.holdsFileLock();
    bool wholeFile = dados.isExclusive() || heldBefore || dados.lockFile(0);
    if (!wholeFile) {
        const MsgResult answer = s.ui.message(
            QStringLiteral("Este cartão está sendo utilizado por outro usuário\nContinua"), QStringLiteral("Atenção"),
            MsgIcon::Question, MsgButtons::OkCancel, MsgResult::Ok);
        if (answer != MsgResult::Ok) {
            out.cancelled = true;
            return out;
        }
    }
    const bool tookFileLock = wholeFile && !heldBefore && !dados.isExclusive();

    dados.clearFilter();
    const int rows = dados.reccount();
    int rowLockWait = kRowLockWaitMs;
    // The fields each computed day writes, in this order: its results and its mark.
    const std::vector<int> resultFields{rd.trabalho,  rd.adnoturno, rd.hextra,  rd.hextradia,
                                        rd.hextranot, rd.rsrdia,    rd.calcular};
    const QVariant notMarked = QStringLiteral("N");
    const auto putResults = [&](const DayResult& r, std::vector<QVariant>& into) {
        for (const double v : {r.trabalho, r.adnoturno, r.hextra, r.hextradia, r.hextranot, r.rsrdia})
            into.emplace_back(v);
        into.push_back(notMarked);
    };
    const auto fieldValuesOf = [&](const QVariant* values) {
        FieldValues fv;
        fv.reserve(resultFields.size());
        for (size_t k = 0; k < resultFields.size(); ++k)
            fv.emplace_back(resultFields[k], values[k]);
        return fv;
    };
    // Days computed under the whole-file lock and not yet written: their record numbers, their
    // values (resultFields.size() each, one day after the other) and what the engine keeps.
    struct ComputedDay {
        double hora05;
        Split split;
    };
    std::vector<int> unwritten;
    std::vector<QVariant> unwrittenValues;
    std::vector<ComputedDay> unwrittenDays;
    unwritten.reserve(kDaysPerWrite);
    unwrittenValues.reserve(kDaysPerWrite * resultFields.size());
    unwrittenDays.reserve(kDaysPerWrite);
    std::vector<QVariant> dayValues;
    const auto writeComputed = [&]() {
        if (unwritten.empty())
            return;
        try {
            dados.setFieldsOfRows(resultFields, unwritten, unwrittenValues);
            out.computed += static_cast<int>(unwritten.size());
            s.eng.hora05 = unwrittenDays.back().hora05;
            s.eng.setSplit(unwrittenDays.back().split);
        } catch (const TableError&) {
            // Day by day, so that each one refused is told with its own reason.
            for (size_t i = 0; i < unwritten.size(); ++i) {
                const bool there = dados.go(unwritten[i]);
                const QDate dia = there ? dados.value(rd.dia).toDate() : QDate();
                try {
                    if (!there)
                        throw TableError(QStringLiteral("registro %1 fora do arquivo").arg(unwritten[i]));
                    dados.setFields(fieldValuesOf(unwrittenValues.data() + i * resultFields.size()));
                    ++out.computed;
                    s.eng.hora05 = unwrittenDays[i].hora05;
                    s.eng.setSplit(unwrittenDays[i].split);
                } catch (const TableError& e) {
                    out.skipped.push_back({unwritten[i], dia, CalculoSkip::Reason::WriteFailed, e.message()});
                }
            }
        }
        unwritten.clear();
        unwrittenValues.clear();
        unwrittenDays.clear();
    };
    {
        WaitBar bar(s.ui, QStringLiteral("Aguarde - Calculando"), rows, QLatin1Char('#'), 38);
        for (int recno = 1; recno <= rows; ++recno) {
            if (!unwritten.empty() && (unwritten.back() != recno - 1 || unwritten.size() >= kDaysPerWrite))
                writeComputed();
            if (!dados.go(recno) || dados.isDeleted() || !rd.marked(dados))
                continue;

            // Without the whole file, the row is taken and read again under its own lock.
            bool tookRow = false;
            if (!wholeFile && !dados.holdsRecordLock(recno)) {
                if (!dados.lockRecord(recno, rowLockWait)) {
                    out.skipped.push_back({recno, dados.value(rd.dia).toDate(), CalculoSkip::Reason::RowInUse, {}});
                    rowLockWait = 0;
                    continue;
                }
                rowLockWait = kRowLockWaitMs;
                tookRow = true;
                if (!dados.go(recno) || dados.isDeleted() || !rd.marked(dados)) {
                    dados.unlockRecord(recno);
                    continue;
                }
            }

            const DayResult r = computeDay(card, rd.readTimes(dados));
            if (!r.ok()) {
                const QDate dia = dados.value(rd.dia).toDate();
                writeComputed();   // the days before it are told first
                const auto reason = r.status == DayStatus::TooLow ? CalculoSkip::Reason::TooLow
                                                                   : CalculoSkip::Reason::TooLarge;
                out.skipped.push_back({recno, dia, reason, r.fault});
            } else {
                // The day's results and its mark in one write; the other fields stay as they are.
                if (wholeFile) {
                    unwritten.push_back(recno);
                    putResults(r, unwrittenValues);
                    unwrittenDays.push_back({r.hora05, r.lastSplit});
                    bar.step(recno);
                    continue;
                }
                try {
                    dayValues.clear();
                    putResults(r, dayValues);
                    dados.setFields(fieldValuesOf(dayValues.data()));
                    ++out.computed;
                    s.eng.hora05 = r.hora05;
                    s.eng.setSplit(r.lastSplit);
                } catch (const TableError& e) {
                    out.skipped.push_back(
                        {recno, dados.value(rd.dia).toDate(), CalculoSkip::Reason::WriteFailed, e.message()});
                }
            }
            if (tookRow)
                dados.unlockRecord(recno);
            bar.step(recno);
        }
        writeComputed();
    }
    if (tookFileLock)
        dados.unlockAll();
    dados.goEof();

    const QString skippedText = calculoSkipMessage(out.skipped);
    if (!skippedText.isEmpty())
        tell(s, skippedText);
    return out;
}
