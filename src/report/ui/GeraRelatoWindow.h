#pragma once
// `gerarelato`: the report options of the current card (`cartao`, its day file open as
// `dados`): the column boxes with their dialogs, the period and the day each month starts on,
// the weekly-rest mode, full card or totals only, the layout and the output; "Emite Relatório"
// runs the report, "Fechar" (or the close box) saves the options in the card's option file.
//
// The company report window is a variant of it (`GeraRelatoEmpresaWindow`): it takes the
// protected constructor, which leaves the set-up to it, and the hooks below.

#include "report/ReportBoxes.h"
#include "report/ReportOptionFile.h"
#include "report/ReportPrintPort.h"

#include <QDialog>

#include <array>

class BoundField;
class BoundOptionGroup;
class DateEdit;
class ITable;
class MaskedEdit;
class QCheckBox;
class QHBoxLayout;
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

protected:
    // Builds nothing yet: the variant calls setUp() once its own members are ready.
    GeraRelatoWindow(Session& s, QWidget* parent, BoxRules rules);
    // The opening: report state, the option file or the defaults, the controls.
    void setUp();

    // The option file's name (in the data folder) and layout.
    virtual QString optionFileName() const;
    virtual ReportOptionFile::Layout optionLayout() const { return ReportOptionFile::Layout::Card; }
    // The defaults when no option file is taken (`older`: a file of an earlier version was
    // found). `dados` stands where the caller left it.
    virtual ReportOptions defaultOptions(int colunas, bool onFirstRow, const QDate& current, bool older);
    // The caption, once the option file was read (`status`).
    virtual QString caption(ReportOptionFile::Status status) const;
    // The card's read-only boxes at the head of the window.
    virtual void addCardFields(QHBoxLayout* row);
    // Buttons beside "Emite Relatório".
    virtual void addButtons(QHBoxLayout* row) { (void)row; }

    ITable& cartao() const { return m_cartao; }
    ITable& dados() const;   // the day file open now
    QString cardText(const char* field) const;
    QLineEdit* readOnlyBox(QHBoxLayout* row, const QString& label, const QString& value, const QString& name, int width);

    // The first and last days of the day file open now; it stays where it stood.
    void readDayBounds();
    // The boxes' period and day into the report state.
    void fromBoxes();
    // Steps before an emission: totals, layout, weekly-rest mode (asking `rsrfixado` in mode
    // "F"), and the article 72 dialog when `article72` and its column is chosen but unset.
    void prepareEmission(bool article72);
    // The print port of the session (one that prints nothing when there is none).
    ReportPrintPort& printPort();
    void refreshAll();
    DateEdit* toBox() const { return m_to; }

    Session& m_s;
    Arr1<int, kAcheck> m_acheck;
    int m_restOption = 1;
    int m_totals = 1;     // 1 "Geral", 2 "Somente Totais"
    int m_layout = 1;
    int m_output = 1;     // 1 printer, 2 text, 3 spreadsheet
    QDate m_firstDay, m_lastDay;

private:
    void build();
    void load();
    bool boxClicked(int n, bool ticked);

    class NoPrinter : public ReportPrintPort {
    public:
        bool printCardReport(CardLayout, PrintMode, const ReportText&) override { return false; }
    };

    const BoxRules m_rules;
    ITable& m_cartao;
    NoPrinter m_noPrinter;
    std::array<QCheckBox*, 36> m_boxes{};
    std::vector<BoundField*> m_boxFields;
    std::vector<BoundOptionGroup*> m_groups;
    DateEdit* m_from = nullptr;
    DateEdit* m_to = nullptr;
    MaskedEdit* m_day = nullptr;
    QLineEdit* m_count = nullptr;
    bool m_saved = false;
};
