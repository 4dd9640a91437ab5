#pragma once
// The protocol list window "Emite Protocolo" (`emiteprotocolo`, modal), over the lawsuits and
// the temporary cursor `PROTOCOLO`:
// - upper grid, read-only, the lawsuits in the table's current order, with the six order
//   buttons under "Listar por"; a click in its "Protocolo" column adds that lawsuit's line;
// - lower grid over the lines in the order they were added; only "Obs" is typed into, and a
//   click in its "Protocolo" column deletes that line;
// - "Imprime" previews the layout "protocolo" over the live lines, from which the user prints.
// However it closes, the lawsuits go back to protocol order.

#include <QDialog>

#include <memory>

class DbGrid;
class DbTableModel;
class ITable;
class QPushButton;
class Session;

class EmiteProtocoloWindow : public QDialog {
    Q_OBJECT
public:
    // `lines` is the cursor `PROTOCOLO`, made by the caller for the time the window is open.
    EmiteProtocoloWindow(Session& s, ITable& lines, QWidget* parent = nullptr);
    ~EmiteProtocoloWindow() override;

    DbGrid* lawsuitGrid() const { return m_lawsuitGrid; }
    DbGrid* lineGrid() const { return m_lineGrid; }
    ITable& lines() const { return m_lines; }

    // The line of the lawsuit in the upper grid's row, added at the end of the list.
    void addLine(int lawsuitRow);
    // The line in the lower grid's row, deleted.
    void dropLine(int lineRow);
    // One of the six orders (the lawsuit table's first to sixth tags).
    void listBy(int tagNumber);
    // "Imprime".
    void imprime();

public slots:
    void done(int r) override;

private:
    Session& m_s;
    ITable& m_processo;
    ITable& m_lines;
    std::unique_ptr<DbTableModel> m_lawsuitModel;
    std::unique_ptr<DbTableModel> m_lineModel;
    DbGrid* m_lawsuitGrid = nullptr;
    DbGrid* m_lineGrid = nullptr;
    bool m_closed = false;
};
