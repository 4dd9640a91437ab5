/*
 * Runs the modal window that moves imported punches into the cards of one company. The constructor
 * restricts cartao to the company of the import and puts an editable grid over it; a disabled box
 * repeats the employee of the current card. The three transfers share the ClockImport given by the
 * caller and follow one pattern: commit what is being typed, run the transfer, report in the
 * status line, reload the grid. The caller keeps the session and the import alive for as long as
 * the window exists.
 */
#include "clock/ui/ClockTransferWindow.h"

#include "app/Session.h"
#include "clock/ClockTransfer.h"
#include "clock/ui/ManualTransferWindow.h"
#include "lib/TypedTimeCheck.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/WindowPlacement.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The captions are also the lookup keys: makeButton names a button "btn_" plus its caption and
// button() searches for that name, so both sides must use these constants.
const QString kManual = QStringLiteral("Transferência Manual");
const QString kAuto = QStringLiteral("Transfere Automaticamente Horário de Almoço Registrado");
const QString kFixed = QStringLiteral("Transfere Automaticamente Com Horário de Almoço Fixo");
const QString kClose = QStringLiteral("Fechar");
} // namespace

ClockTransferWindow::ClockTransferWindow(Session& s, ClockImport& imp, QWidget* parent)
    : QDialog(parent), m_s(s), m_imp(imp)
{
    setObjectName(QStringLiteral("lepontoma"));
    setModal(true);
    ITable& empresas = s.ws.get(QStringLiteral("empresas"));
    // The title comes from the record empresas stands on, so that table must already be on the
    // company being imported.
    setWindowTitle(empresas.text(QStringLiteral("empresa")).trimmed());
    ITable& cartao = s.ws.get(QStringLiteral("cartao"));
    // Done before the model and the grid are built, so they start on the restricted table.
    restrictCardsToCompany(s, imp.idEmpresa);

    m_model = std::make_unique<DbTableModel>(
        cartao, std::vector<ColumnSpec>{ColumnSpec::of(QStringLiteral("Matricula"), QStringLiteral("matricula")).upperCase(),
                                        ColumnSpec::of(QStringLiteral("Empregado"), QStringLiteral("empregado")).upperCase()});
    m_model->setErrorSink([this](const QString& m) {
        m_s.ui.message(m, QStringLiteral("Atenção"), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });
    m_cards = new DbGrid(this);
    m_cards->setObjectName(QStringLiteral("grid_cartoes"));
    m_cards->setTableModel(m_model.get());
    m_cards->horizontalHeader()->setStretchLastSection(true);
    // Two signals lead to refresh so that the employee box follows the card both on a click and
    // when the current record changes in another way.
    connect(m_cards, &DbGrid::cellClicked, this, [this] { refresh(); });
    connect(m_cards, &DbGrid::currentRecnoChanged, this, [this] { refresh(); });

    auto* employee = new QLineEdit(this);
    employee->setObjectName(QStringLiteral("box_empregado"));
    m_employee = new BoundField(employee, cartao, QStringLiteral("empregado"));
    m_employee->setEnabled(false);

    auto* note = new QLabel(QStringLiteral("Obs.: Na transferência automática o sistema carrega os dados do Ponto "
                                           "Eletrônico para o Cartão Normal do empregado selecionado"),
                            this);
    note->setWordWrap(true);

    m_lunchBox = new MaskedEdit(QStringLiteral("99:99"), this);
    m_lunchBox->setObjectName(QStringLiteral("horaalmoco"));
    // Room for one digit more than the five characters of the mask, plus 16 pixels for the frame.
    m_lunchBox->setFixedWidth(m_lunchBox->fontMetrics().horizontalAdvance(QStringLiteral("00:000")) + 16);
    // Bound to the member m_horaalmoco and not to a table field; automaticFixed passes that member
    // on after committing the box. The refresh below brings the initial "01:00" into the box.
    m_lunch = BoundField::onVariable(m_lunchBox, m_horaalmoco);
    m_lunch->setCheck([this](QVariant& v) {
        // Never more than 24 hours or 59 minutes, whatever the card's notation.
        return warnTypedTime(m_s.ui, m_s.g, checkTypedTime(v.toString(), true));
    });
    m_lunch->refresh();

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lbl_status"));

    auto makeButton = [this](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("btn_") + caption);
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter typed in the
        // window could then start a transfer.
        b->setAutoDefault(false);
        return b;
    };

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_cards, 1);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(new QLabel(QStringLiteral("Empregado Selecionado:"), this));
    chosen->addWidget(employee, 1);
    lay->addLayout(chosen);
    lay->addWidget(note);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(makeButton(kManual));
    row1->addWidget(makeButton(kAuto));
    row1->addStretch();
    lay->addLayout(row1);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(new QLabel(QStringLiteral("Intervalo de Almoço"), this));
    row2->addWidget(m_lunchBox);
    row2->addWidget(makeButton(kFixed));
    row2->addStretch();
    row2->addWidget(makeButton(kClose));
    lay->addLayout(row2);
    lay->addWidget(m_status);

    // button() finds children by object name, so these connections have to come after the layout
    // code that creates the buttons.
    connect(button(kManual), &QPushButton::clicked, this, [this] { manual(); });
    connect(button(kAuto), &QPushButton::clicked, this, [this] { automatic(); });
    connect(button(kFixed), &QPushButton::clicked, this, [this] { automaticFixed(); });
    connect(button(kClose), &QPushButton::clicked, this, [this] { accept(); });

    resize(WindowPlacement::withCaptionRoom(this, QSize(680, 440)));
    refresh();
    m_cards->setFocus();
}

// Defined here because the header only forward-declares DbTableModel, and unique_ptr needs the
// complete type to delete it.
ClockTransferWindow::~ClockTransferWindow() = default;

// Returns nullptr when no button has that caption.
QPushButton* ClockTransferWindow::button(const QString& caption) const
{
    return findChild<QPushButton*>(QStringLiteral("btn_") + caption);
}

void ClockTransferWindow::refresh()
{
    m_employee->refresh();
}

void ClockTransferWindow::manual()
{
    // A cell that refuses its value stops the transfer before anything is opened.
    if (!m_cards->commitCurrent())
        return;
    if (openManualTransfer(m_s, m_imp)) {
        {
            // The inner block destroys the window before closeManualTransfer runs, because its
            // models hold references to the tables used by the manual transfer.
            ManualTransferWindow w(m_s, this);
            w.exec();
        }
        closeManualTransfer(m_s);
        m_status->setText(QStringLiteral("Transferência manual concluída."));
    }
    // Reached also when openManualTransfer returned false; the status line then keeps its earlier
    // text.
    m_cards->reload();
    refresh();
}

void ClockTransferWindow::automatic()
{
    // Matricula and Empregado are edited in this grid, so a pending edit must reach the card
    // before the transfer uses it.
    if (!m_cards->commitCurrent())
        return;
    const TransferOutcome out = TRANSFEREPONTO(m_s, m_imp);
    if (out.done)
        m_status->setText(transferStatusText(out.flush));
    m_cards->reload();
    refresh();
}

void ClockTransferWindow::automaticFixed()
{
    // The grid is committed first and the lunch box second; if either refuses, nothing is
    // transferred. After both succeed m_horaalmoco holds what the box shows.
    if (!m_cards->commitCurrent() || !m_lunch->commit())
        return;
    const TransferOutcome out = TRANSFEREPONTOFIXO(m_s, m_imp, m_horaalmoco);
    if (out.done)
        m_status->setText(transferStatusText(out.flush));
    m_cards->reload();
    refresh();
}
