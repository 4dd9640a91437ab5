#pragma once
// The table imports of "Importar": each appends the live rows of one table file of an earlier
// installation to the open table, by field name, then converts the old code fields of the rows
// just appended (rows already in the table are left alone):
//   "Processo"    PROCESSO.DBF -> processo    file lock   idadvogado, idcalculis from the old
//                                                          codes advogado, calculi; ativa1..3 1,0,0
//   "Agenda"      AGENDA.DBF   -> agenda
//   "Advogado"    ADVOGADO.DBF -> advogado    file lock   idadvogado from codigo ("0012" -> 12)
//   "Feriado"     FERIADO.DBF  -> feriado     file lock
//   "Cidades"     CIDADES.DBF  -> cidade
//   "Calculista"  CALCULIS.DBF -> calculista  file lock   idcalculis from codigo
//   "RSR"         RESERE.DBF   -> resere                  mes MM/YY -> MM/YYYY
//   "Empresas"    EMPRESAS.DBF -> empresas
//   "Rodape"      RODAPE.DBF   -> rodape
// A refused file lock is told ("Atenção estão usando este arquivo") and nothing is imported.
// Without a file lock, a row whose conversion meets a row lock of another workstation is left
// as it came and listed at the end.
//
// What is refused, with a message and nothing appended: the data folder itself as the source,
// a source file that is not there (named), and a file the table engine cannot read (named,
// with the reason). Imports append again what an earlier import brought (no duplicate check).

#include <QString>

#include <vector>

class ITable;
class DriveMap;
class Session;

enum class LegacyTable { Processo, Agenda, Advogado, Feriado, Cidades, Calculista, Resere, Empresas, Rodape };

struct LegacyImportSpec {
    QString alias;      // the target table
    QString fileName;   // the file of the earlier installation
    bool fileLock;      // the import holds the whole target table
};

const LegacyImportSpec& legacyImportSpec(LegacyTable t);

// An old month key "MM/YY" as "MM/YYYY" (a two-digit year below 50 is 20yy, else 19yy); a key
// already "MM/YYYY" stays as it is.
QString legacyMonthKey(const QString& mes);

// The conversion of the entry applied to the rows `rows` of `target`, just appended. A row
// that cannot be written (its lock held elsewhere) stays as it came; those are told at the end.
void convertAppended(Session& s, LegacyTable t, ITable& target, const std::vector<int>& rows);

// The import from `folder`. True when it ran (a refused file lock included); false when the
// folder is refused, the file is missing or cannot be read. The target table ends on its first
// row.
bool importLegacyTableFrom(Session& s, LegacyTable t, const QString& folder);

// The whole routine of the menu entry: asks for the folder ("ORIGEM DADOS"), imports, and
// comes back to the data folder. False when no folder was chosen.
bool importLegacyTable(Session& s, LegacyTable t, const DriveMap& drives);

// "Empregados": the earlier installation's EMPREGADOS.DBF has no table to go to here (the
// employees are cards), so the user is told so; nothing is asked or read. Returns false.
bool IMP_EMPREGADOS(Session& s);
