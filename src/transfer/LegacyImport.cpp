/*
 * Appends the rows of an old installation's table to the table of the same kind, then adapts just
 * those rows to the present fields. A fixed list gives the alias, the file name and whether the
 * whole table is locked; a second switch gives the conversion, if the table has one. The record
 * numbers returned by the append link the two steps, so rows that were there before are not
 * converted. The lock, where taken, covers both steps and is released by a scope object.
 */
#include "transfer/LegacyImport.h"

#include "app/Session.h"
#include "data/LegacyTakeOver.h"
#include "lib/DayListMessage.h"
#include "lib/TimeHelpers.h"
#include "platform/FileOps.h"
#include "table/ITable.h"
#include "table/TableError.h"
#include "transfer/LegacyFolder.h"

#include <QRegularExpression>

#include <functional>
#include <vector>

namespace {

void tell(Session& s, const QString& text, const QString& title = QStringLiteral("Atenção"),
          MsgIcon icon = MsgIcon::Exclamation)
{
    s.ui.message(text, title, icon);
}

// Releases the file lock taken for the import however it ends.
struct FileLockRelease {
    // Null until the lock is really held, so that a refused lock is not released here.
    ITable* t = nullptr;
    ~FileLockRelease()
    {
        if (t)
            t->unlockAll();
    }
};

using Conversion = std::function<FieldValues(const ITable& row)>;

FieldValues idFrom(const ITable& row, const char* id, const char* code)
{
    // One pair of field position and number, read from the text code of the same row; the caller
    // can extend the list.
    return {{row.requireField(QString::fromLatin1(id)), leadingNumber(row.trimmed(QString::fromLatin1(code)))}};
}

// An empty function means that the table needs no conversion; convertAppended tests for this and
// returns at once.
Conversion conversionOf(LegacyTable t)
{
    switch (t) {
    case LegacyTable::Processo:
        return [](const ITable& row) {
            FieldValues v = idFrom(row, "idadvogado", "advogado");
            // idFrom returns a list with one entry, and front() takes it out to join the two ids
            // in one write.
            v.push_back(idFrom(row, "idcalculis", "calculi").front());
            // Each imported row gets the same three values, whatever the old file held in these
            // fields.
            v.emplace_back(row.requireField(QStringLiteral("ativa1")), 1.0);
            v.emplace_back(row.requireField(QStringLiteral("ativa2")), 0.0);
            v.emplace_back(row.requireField(QStringLiteral("ativa3")), 0.0);
            return v;
        };
    case LegacyTable::Advogado:
        return [](const ITable& row) { return idFrom(row, "idadvogado", "codigo"); };
    case LegacyTable::Calculista:
        return [](const ITable& row) { return idFrom(row, "idcalculis", "codigo"); };
    case LegacyTable::Resere:
        return [](const ITable& row) {
            const int f = row.requireField(QStringLiteral("mes"));
            return FieldValues{{f, legacyMonthKey(row.text(f))}};
        };
    default:
        return {};
    }
}

} // namespace

const LegacyImportSpec& legacyImportSpec(LegacyTable t)
{
    // Indexed by the enum's numeric value, so the rows must stand in the order of the enumerators.
    // Inserting or moving one without the other would import the wrong file into a table.
    static const LegacyImportSpec specs[] = {
        {QStringLiteral("processo"), QStringLiteral("PROCESSO.DBF"), true},
        {QStringLiteral("agenda"), QStringLiteral("AGENDA.DBF"), false},
        {QStringLiteral("advogado"), QStringLiteral("ADVOGADO.DBF"), true},
        {QStringLiteral("feriado"), QStringLiteral("FERIADO.DBF"), true},
        {QStringLiteral("cidade"), QStringLiteral("CIDADES.DBF"), false},
        {QStringLiteral("calculista"), QStringLiteral("CALCULIS.DBF"), true},
        {QStringLiteral("resere"), QStringLiteral("RESERE.DBF"), false},
        {QStringLiteral("empresas"), QStringLiteral("EMPRESAS.DBF"), false},
        {QStringLiteral("rodape"), QStringLiteral("RODAPE.DBF"), false},
    };
    return specs[static_cast<int>(t)];
}

QString legacyMonthKey(const QString& mes)
{
    QString t = mes;
    // Blanks are removed only for the test and the rebuilding: "03/ 98" is handled as "03/98".
    t.remove(QLatin1Char(' '));
    static const QRegularExpression full(QStringLiteral("^\\d\\d/\\d{4}$"));
    // A month that already has a four-digit year, or text too short to hold a year, goes back
    // exactly as it came, blanks included.
    if (full.match(t).hasMatch() || t.size() < 2)
        return mes;
    const QString yy = t.right(2);
    // Years 00 to 49 belong to 20xx and 50 to 99 to 19xx: "03/49" becomes "03/2049" and "03/98"
    // becomes "03/1998".
    const QString century = yy.toInt() < 50 ? QStringLiteral("20") : QStringLiteral("19");
    return t.left(3) + century + yy;
}

void convertAppended(Session& s, LegacyTable t, ITable& target, const std::vector<int>& rows)
{
    const Conversion convert = conversionOf(t);
    if (!convert)
        return;
    QStringList left;
    // A cursor of its own, so `target` does not move during the conversion.
    auto row = target.cursor();
    for (int r : rows) {
        // Caught row by row: a record that cannot be written stays imported with its old values,
        // is listed for the user, and the rest are still converted.
        try {
            row->go(r);
            // The conversion reads the old values of the row before setFields writes the new ones.
            row->setFields(convert(*row));
        } catch (const TableError& e) {
            left << QStringLiteral("registro %1: %2").arg(r).arg(e.message());
        }
    }
    row->flush();
    if (!left.isEmpty())
        tell(s, QStringLiteral("Registros importados sem conversão (em uso por outro usuário):")
                    + listedDays(left, 15, QStringLiteral("registro(s)")));
}

bool importLegacyTableFrom(Session& s, LegacyTable t, const QString& folder)
{
    const LegacyImportSpec& spec = legacyImportSpec(t);
    ITable& target = s.ws.get(spec.alias);
    // Checked before the search and the lock, so a refusal leaves the table untouched.
    if (refuseDataFolder(s, folder))
        return false;
    const std::optional<QString> source = FileOps::find(folder, spec.fileName);
    if (!source) {
        tell(s, QStringLiteral("Não achei o arquivo %1 na pasta %2.\nNada foi importado.").arg(spec.fileName, folder));
        return false;
    }

    // Declared ahead of the lock attempt, so that every later return and exception gives the lock
    // back. Tables without fileLock leave it empty.
    FileLockRelease release;
    if (spec.fileLock) {
        if (!target.lockFile()) {
            tell(s, QStringLiteral("Atenção estão usando este arquivo"), QStringLiteral("Ação bloqueada"));
            return true;
        }
        release.t = &target;
    }

    std::vector<int> added;
    try {
        // The record numbers of the new rows; the conversion is limited to them.
        added = legacy::appendRows(s, target, *source);
    } catch (const std::exception& e) {
        tell(s, QStringLiteral("%1\nNada foi importado.").arg(errorText(e)), QStringLiteral("Atenção"), MsgIcon::Stop);
        return false;
    }

    convertAppended(s, t, target, added);
    // Written out while the file lock, if taken, is still held; the table then stands on its first
    // row.
    target.flush();
    target.top();
    return true;
}

bool importLegacyTable(Session& s, LegacyTable t, const DriveMap& drives)
{
    // Created before the dialog, so a cancelled choice also ends in the data folder.
    BackToDataFolder back(s);
    const QString folder = askLegacyFolder(s, drives);
    if (folder.isEmpty())
        return false;
    return importLegacyTableFrom(s, t, folder);
}

// Touches no table: it tells the user to import the cards instead, and returns false as nothing
// was imported.
bool IMP_EMPREGADOS(Session& s)
{
    tell(s, QStringLiteral("Este sistema não tem cadastro de empregados para receber o arquivo EMPREGADOS.DBF.\n"
                           "Os empregados das empresas são os seus cartões: importe-os por Importar > Cartão."));
    return false;
}
