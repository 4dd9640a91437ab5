#pragma once
// The clock import window `pontoelet`, "PONTO ELETRÔNICO" (modal): the company and the clock
// layout chosen in two read-only grids, "Confirme a Importação" runs LEPONTO with the transfer
// window `lepontoma`, and the window stays open for a further import.

#include <QDialog>

#include <memory>

class BoundField;
class DbGrid;
class DbTableModel;
class QPushButton;
class Session;

class ClockImportWindow : public QDialog {
    Q_OBJECT
public:
    ClockImportWindow(Session& s, QWidget* parent = nullptr);
    ~ClockImportWindow() override;

    DbGrid* companies() const { return m_companies; }
    DbGrid* layouts() const { return m_layouts; }
    QPushButton* button(const QString& caption) const;

    // "Confirme a Importação".
    void confirm();
    void refresh();

private:
    Session& m_s;
    std::unique_ptr<DbTableModel> m_companyModel;
    std::unique_ptr<DbTableModel> m_layoutModel;
    DbGrid* m_companies = nullptr;
    DbGrid* m_layouts = nullptr;
    BoundField* m_company = nullptr;
    BoundField* m_layout = nullptr;
};

// "Cartão Empresas" > "Importar Ponto Eletrônico".
void openPontoelet(Session& s, QWidget* parent);
