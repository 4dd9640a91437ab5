#pragma once
// `gerarelato`: the report options of the current card (`cartao`, its day file open as
// `dados`): the column boxes with their dialogs, the period and the day each month starts on,
// the weekly-rest mode, full card or totals only, the layout and the output; "Emite Relatório"
// runs the report, "Fechar" (or the close box) saves the options in the card's option file.

#include "report/ReportOptionFile.h"

#include <QDialog>

#include <array>

class BoundField;
class BoundOptionGroup;
class DateEdit;
class ITable;
class MaskedEdit;
class QCheckBox;
class QLineEdit;
class Session;

class GeraRelatoWindow : public QDialog {
    Q_OBJECT
public:
    GeraRelatoWindow(Session& s, QWidget* parent = nullptr);

    // Opens the window maximised over `parent` and returns when it closes.
    static void run(Session& s, QWidget* parent);

    void emitReport();   // "Emite Relatório"
    void done(int r) override;

    QCheckBox* box(int n) const { return m_boxes[n - 1]; }
    const Arr1<int, kAcheck>& acheck() const { return m_acheck; }
    QString optionFilePath() const;

private:
    void build();
    void load();
    void refreshAll();
    bool boxClicked(int n, bool ticked);
    void fromBoxes();

    Session& m_s;
    ITable& m_cartao;
    ITable& m_dados;
    Arr1<int, kAcheck> m_acheck;
    int m_restOption = 1;
    int m_totals = 1;     // 1 "Geral", 2 "Somente Totais"
    int m_layout = 1;
    int m_output = 1;     // 1 printer, 2 text, 3 spreadsheet
    QDate m_firstDay, m_lastDay;
    std::array<QCheckBox*, 36> m_boxes{};
    std::vector<BoundField*> m_boxFields;
    std::vector<BoundOptionGroup*> m_groups;
    DateEdit* m_from = nullptr;
    DateEdit* m_to = nullptr;
    MaskedEdit* m_day = nullptr;
    QLineEdit* m_count = nullptr;
    bool m_saved = false;
};
