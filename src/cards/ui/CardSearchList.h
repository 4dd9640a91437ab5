#pragma once
// The card search list "cartaobusca" ("Busca Cartão"): a read-only list of the cards of
// `cartao` under the restriction its caller has set, re-sorted by the buttons under "Listar
// por". "Fechar", or a double-click on a cell, closes it and gives the record number of the
// card highlighted then (0 when the list is empty); `cartao` is back in protocol order.

#include <QDialog>

class DbGrid;
class DbTableModel;
class QPushButton;
class Session;

class CardSearchList : public QDialog {
    Q_OBJECT
public:
    CardSearchList(Session& s, QWidget* parent);

    DbGrid* grid() const { return m_grid; }
    int chosenRecno() const { return m_result; }   // after it has closed

    // Runs the list modal and gives its answer.
    static int run(Session& s, QWidget* parent);

public slots:
    void done(int r) override;

private:
    void sortBy(const QString& tag);

    Session& m_s;
    DbGrid* m_grid = nullptr;
    DbTableModel* m_model = nullptr;
    int m_result = 0;
};
