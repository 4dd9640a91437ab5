#pragma once
// The window "Cadastro de Feriados e Cidades": the cities in one grid and the holidays of the
// highlighted city in another, both edited in place (each accepted cell is written into the
// shared table at once, without a lock). The holiday grid follows the city grid; it works on a
// cursor of its own over `feriado`, so the holiday table's position and filter stay as other
// windows left them.

#include <QDialog>

#include <memory>

class DbGrid;
class DbTableModel;
class ITable;
class QPushButton;
class Session;

class CidadesWindow : public QDialog {
    Q_OBJECT
public:
    CidadesWindow(Session& s, QWidget* parent = nullptr);
    ~CidadesWindow() override;

    DbGrid* cityGrid() const { return m_cityGrid; }
    DbGrid* holidayGrid() const { return m_holidayGrid; }
    ITable& holidays() const { return *m_holidays; }
    int highlightedCity() const { return m_cityId; }   // -1 when no city is highlighted

    void incluirCidade();
    void apagarCidade();
    void incluirFeriado();
    void apagarFeriado();
    void feriadosMunicipais();

private:
    void followCity();

    Session& m_s;
    ITable& m_cidade;
    std::unique_ptr<ITable> m_holidays;
    std::unique_ptr<DbTableModel> m_cityModel;
    std::unique_ptr<DbTableModel> m_holidayModel;
    DbGrid* m_cityGrid = nullptr;
    DbGrid* m_holidayGrid = nullptr;
    int m_cityId = -1;
};
