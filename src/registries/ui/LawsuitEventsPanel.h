#pragma once
// The events of the lawsuit on screen in the lawsuit window, under its boxes: a grid edited in
// place in browse and edit mode alike (each accepted cell is written into the shared events
// table at once), a deletion mark per event, and "Adiciona Evento". It works on a cursor of its
// own over `agenda`, so the events table's position and filter stay as other windows left them;
// within a lawsuit the events stand in the order in which they were added.

#include <QWidget>

#include <memory>

class DbGrid;
class DbTableModel;
class ITable;
class QPushButton;
class Session;

class LawsuitEventsPanel : public QWidget {
    Q_OBJECT
public:
    // `processo` is the lawsuit table whose current row the panel follows.
    LawsuitEventsPanel(Session& s, ITable& processo, QWidget* parent = nullptr);
    ~LawsuitEventsPanel() override;

    DbGrid* grid() const { return m_grid; }
    ITable& events() const { return *m_events; }
    int lawsuit() const { return m_protocolo; }   // -1 when no lawsuit is on screen

    // Shows the events of the lawsuit on which `processo` stands.
    void followLawsuit();
    // "Adiciona Evento": a new event of the lawsuit on screen, its "Dia" cell current.
    void adicionaEvento();

private:
    Session& m_s;
    ITable& m_processo;
    std::unique_ptr<ITable> m_events;
    std::unique_ptr<DbTableModel> m_model;
    DbGrid* m_grid = nullptr;
    int m_protocolo = -1;
};
