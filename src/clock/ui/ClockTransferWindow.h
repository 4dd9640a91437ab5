#pragma once
// The transfer window `lepontoma` (modal, caption the company's name): the company's cards in
// a grid whose "Matricula" and "Empregado" are typed straight into the card, the chosen
// employee, the manual transfer (window `lepontoemp`), the two automatic transfers with the
// lunch box `horaalmoco` ("01:00", hours at most 24 and minutes at most 59), and a status line
// counting what the last transfer wrote.

#include <QDialog>
#include <QString>

#include <memory>

class BoundField;
class DbGrid;
class DbTableModel;
class MaskedEdit;
class QLabel;
class QPushButton;
class Session;
struct ClockImport;

class ClockTransferWindow : public QDialog {
    Q_OBJECT
public:
    ClockTransferWindow(Session& s, ClockImport& imp, QWidget* parent = nullptr);
    ~ClockTransferWindow() override;

    DbGrid* cards() const { return m_cards; }
    MaskedEdit* lunchBox() const { return m_lunchBox; }
    QLabel* status() const { return m_status; }
    QPushButton* button(const QString& caption) const;
    const QString& horaalmoco() const { return m_horaalmoco; }

    void manual();
    void automatic();
    void automaticFixed();
    void refresh();

private:
    Session& m_s;
    ClockImport& m_imp;
    QString m_horaalmoco = QStringLiteral("01:00");
    std::unique_ptr<DbTableModel> m_model;
    DbGrid* m_cards = nullptr;
    BoundField* m_employee = nullptr;
    MaskedEdit* m_lunchBox = nullptr;
    BoundField* m_lunch = nullptr;
    QLabel* m_status = nullptr;
};
