#pragma once
// Reads back an Excel 5 workbook for the tests, independently of the writer: the compound
// document's header, sector table and directory, the "Book" stream followed along its chain,
// and the BIFF records of its first worksheet. Text cells (LABEL) only, decoded as code page 1252.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace testsupport {

struct XlsSheet {
    QString error;              // empty when the file was read
    QString streamName;         // the directory entry holding the workbook
    int biffVersion = 0;        // 0x0500 for BIFF5
    int codePage = 0;           // the CODEPAGE record
    QString sheetName;
    int dimensionRows = 0;      // DIMENSIONS: rows and columns used
    int dimensionColumns = 0;
    QList<QStringList> rows;    // cells by row and column, "" where there is none
};

XlsSheet readXls(const QString& path);

}
