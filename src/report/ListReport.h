#pragma once
// A list report: a title and a table of text rows under column captions, laid out in fixed
// widths for the list painter. The rows are read beforehand through private cursors, so that
// printing a list never moves a table that a window is bound to.

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

struct ListColumn {
    QString caption;
    int width = 10;       // characters; longer texts are cut
    bool right = false;   // aligned to the right (numbers)
};

struct ListReport {
    QString layout;       // the layout's name: "PROCESSO", "ADVOGADO", "calculista", ...
    QString title;
    std::vector<ListColumn> columns;
    QList<QStringList> rows;

    // The captions, a rule, then one line per row; columns two blanks apart.
    QStringList lines() const;
    // The width of a line.
    int width() const;
};
