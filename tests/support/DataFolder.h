#pragma once
// A data folder for the logic and window tests: a session over a temporary folder, with either
// every permanent table opened as at start-up or only the bare card, city and holiday tables
// (without index files); cards appended with the values a test needs, holidays, day files
// built as the card window builds them or written row by row, and reads of single fields.

#include "FakeUi.h"

#include "app/Session.h"
#include "platform/Clock.h"
#include "table/ITable.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <array>
#include <optional>

namespace testsupport {

enum class FolderTables {
    Every,   // every permanent table, created and opened as at start-up, messages cleared
    Bare,    // `cartao`, `cidade` (with city 0) and `feriado` (with Christmas of city 0), no index files
};

struct FolderOptions {
    QDate today = QDate(2009, 4, 24);
    FolderTables tables = FolderTables::Every;
};

// A card of the bare tables: its period, city, notation and limits.
struct CardSpec {
    int protocolo = 1;
    QDate dtinicio;
    QDate dtfinal;
    int cidade = 0;
    QString prorroga = QStringLiteral("N");
    QString decimal = QStringLiteral("H");
    QString excsemanal = QStringLiteral("44:00");
    // domingo .. sabado
    std::array<QString, 7> excdia = {QStringLiteral("00:00"), QStringLiteral("08:00"), QStringLiteral("08:00"),
                                     QStringLiteral("08:00"), QStringLiteral("08:00"), QStringLiteral("08:00"),
                                     QStringLiteral("04:00")};
};

// A card of the given protocol and period, every other setting as above.
CardSpec cardFor(int protocolo, const QDate& dtinicio, const QDate& dtfinal);

// The values the engine stores on a computed row.
struct StoredDay {
    double trabalho = 0.0;
    double adnoturno = 0.0;
    double hextra = 0.0;
    double hextradia = 0.0;
    double hextranot = 0.0;
    double rsrdia = 0.0;
};

// A day row written the way the cases read: "08:00-12:00 13:00-18:00" fills pairs 1 and 2
// (up to ten pairs; the tenth exit is never written, `saida10` holds the prorogation flag).
struct PairsRow {
    QString pairs;
    QString excdia = QStringLiteral("08:00");
    QString excsem = QStringLiteral("44:00");
    QString decimal = QStringLiteral("H");
    QString folga = QStringLiteral("N");
    QString saida10 = QStringLiteral("N");
    int diasem = 0;                 // 0: the weekday of the date
    bool atestado = false;          // marked late
    bool atestadsr = false;         // marked absent
    QString calcular = QStringLiteral("S");
    std::optional<StoredDay> stored;   // computed values written as they are
};

// Appends the row for `dia` to `dados`; returns its record number. The pairs are written
// "08:00-12:00 13:00-18:00"; in a time (and in `excdia`) "_" stands for a blank, so that
// partly typed texts such as "08:3_" can be given.
int appendPairsRow(ITable& dados, const QDate& dia, const PairsRow& r);

// A field of row `recno` of `t`, read through a cursor of its own (`t` stays where it is).
QString rowText(const ITable& t, int recno, const char* field);
double rowNum(const ITable& t, int recno, const char* field);
// Writes one field of row `recno` through a cursor of its own (`t` stays where it is).
void setRowField(ITable& t, int recno, const char* field, const QVariant& v);
// Every row's `calcular` "N", so that what a tool marks shows.
void unmarkAllRows(ITable& t);

// Consecutive days from `first` to `last`, both included.
QList<QDate> daysFrom(const QDate& first, const QDate& last);

class DataFolder {
public:
    explicit DataFolder(const FolderOptions& options = {});

    ITable& table(const char* alias) { return s.ws.get(QString::fromLatin1(alias)); }
    ITable& cartao() { return table("cartao"); }
    QString path(const QString& name) const { return dir.filePath(name); }
    QStringList messageTexts() const;

    // Appends a card with the values of a new card and `extra`; leaves `cartao` on it.
    int addCard(int protocolo, const NamedValues& extra = {});
    // Appends a card of the bare tables and leaves `cartao` on it.
    void addCard(const CardSpec& c);

    // The card current in `cartao` gets its day file, as its first save builds it.
    void buildDayFile();
    // A card with its day file, left current; the day file closed.
    int addCardWithDays(int protocolo, const NamedValues& extra = {});
    // The card's day file opened shared as `dados`, on its first row.
    ITable& openDays(int protocolo);
    bool dayFileThere(int protocolo) const;

    void addHoliday(const QDate& d, int city, const QString& name = QStringLiteral("FERIADO"));

    // A client company in `empresas` (left current), with its city and first two footers.
    int addCompany(int idEmpresa, const QString& name, int idCidade = 0, const QString& rodape1 = {},
                   const QString& rodape2 = {});
    // An employee's card of company `idEmpresa` (its name, `empregado`, `ativo`, `extra`),
    // left current; with its day file when `withDays`.
    int addEmployeeCard(int protocolo, int idEmpresa, const QString& empregado, bool ativo = true, bool withDays = true,
                        const NamedValues& extra = {});

    // A new empty day file for the protocol, open shared as `dados`.
    ITable& createDayFile(int protocolo);
    // A day file written directly, one row per date, no prorogation, clock notation, nothing
    // marked; left open shared as `dados`, on its first row.
    ITable& writeDayFile(int protocolo, const QList<QDate>& dates);

    QTemporaryDir dir;
    FakeUi ui;
    FixedClock clock;
    Session s;
    bool ok = false;   // the folder is there and its tables are open
};

} // namespace testsupport
