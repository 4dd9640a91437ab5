#pragma once
// The pick-list pattern: a modal, read-only grid over a shared table, one line per live row in
// the table's current order. The highlighted line is the table's current row, so moving in the
// list moves the table; it opens on the row where its caller left the table (no line
// highlighted when the table stands past its last row). Enter in a cell, a double-click (or a
// single click in the columns the list names) and "Fechar" close it, and every way of closing
// leaves the table on the highlighted row. It returns nothing: the caller reads the table's
// current row.

#include "lib/ui/PickSpec.h"

#include <QDialog>

#include <memory>

class DbGrid;
class DbTableModel;
class ITable;
class QLabel;
class QPushButton;
class Session;

class PickList : public QDialog {
    Q_OBJECT
public:
    PickList(Session& s, PickSpec spec, QWidget* parent = nullptr);
    ~PickList() override;

    // Runs the list modal; returns when it closes.
    static void run(Session& s, PickSpec spec, QWidget* parent);

    Session& session() const { return m_s; }
    ITable& table() const { return m_t; }
    const PickSpec& spec() const { return m_spec; }
    DbGrid* grid() const { return m_grid; }
    DbTableModel* model() const { return m_model.get(); }
    QPushButton* button(const QString& caption) const;

    // Takes the table's rows again and highlights its current row.
    void reloadRows();
    // Closes the list on the highlighted row.
    void closeList();

public slots:
    void done(int r) override;   // every way of closing passes here

protected:
    bool event(QEvent* e) override;

private:
    Session& m_s;
    PickSpec m_spec;
    ITable& m_t;
    std::unique_ptr<DbTableModel> m_model;
    DbGrid* m_grid = nullptr;
    bool m_closed = false;
    bool m_activatedOnce = false;
};
