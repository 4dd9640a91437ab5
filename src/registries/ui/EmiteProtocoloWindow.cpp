/*
 * Builds a list of lawsuits by clicks and previews it for printing. EMITEPROTOCOLO() creates the
 * line cursor, runs the window over it and drops it afterwards. A click on a protocol in the upper
 * grid goes through addLine(), which appends a line to the cursor; one in the lower grid goes
 * through dropLine(), which removes it; imprime() passes the cursor on to the report preview. The
 * order buttons act on the shared `processo` table itself, so done() has to restore its order.
 */
#include "registries/ui/EmiteProtocoloWindow.h"

#include "app/Session.h"
#include "lib/ui/ColumnSpec.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "registries/LawsuitSearch.h"
#include "registries/ListReports.h"
#include "registries/ProtocolList.h"
#include "registries/ui/LawsuitWindows.h"
#include "registries/ui/ListReportWindows.h"
#include "table/ITable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kCaption = QStringLiteral("Emite Protocolo");

QPushButton* makeButton(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // Keeps Enter, pressed while a note is typed in the lower grid, from clicking a button of the
    // dialog.
    b->setAutoDefault(false);
    return b;
}
} // namespace

EmiteProtocoloWindow::EmiteProtocoloWindow(Session& s, ITable& lines, QWidget* parent)
    : QDialog(parent), m_s(s), m_processo(s.ws.get(QStringLiteral("processo"))), m_lines(lines)
{
    setObjectName(QStringLiteral("emiteprotocolo"));
    setWindowTitle(kCaption);
    setModal(true);

    m_lawsuitModel = std::make_unique<DbTableModel>(
        m_processo, std::vector<ColumnSpec>{
                        ColumnSpec::of(QStringLiteral("Protocolo"), QStringLiteral("protocolo")),
                        ColumnSpec::of(QStringLiteral("Nr Processo"), QStringLiteral("nr")).withWidth(140),
                        ColumnSpec::of(QStringLiteral("Junta"), QStringLiteral("junta")).withWidth(150),
                        ColumnSpec::of(QStringLiteral("Reclamante"), QStringLiteral("reclam")).withWidth(180),
                        ColumnSpec::of(QStringLiteral("Reclamada"), QStringLiteral("reclada")).withWidth(180),
                        ColumnSpec::of(QStringLiteral("Idadvogado"), QStringLiteral("idadvogado")),
                        ColumnSpec::of(QStringLiteral("Idcalculis"), QStringLiteral("idcalculis"))});
    // The upper grid shows the shared lawsuit table directly, so an edit accepted here would
    // change the lawsuit itself.
    for (int c = 0; c < m_lawsuitModel->columnCount(); ++c)
        m_lawsuitModel->column(c).readOnly = true;
    m_lawsuitModel->setReadOnly(true);
    // The protocol is padded on the left to 7 characters so that the numbers line up: 123 gets
    // four spaces in front. A number longer than 7 digits is shown whole.
    m_lineModel = std::make_unique<DbTableModel>(
        m_lines, std::vector<ColumnSpec>{
                     ColumnSpec::of(QStringLiteral("Protocolo"), QStringLiteral("protocolo"))
                         .readOnlyCell()
                         .withText([](const ITable& r) { return QString::number(qRound64(r.num(QStringLiteral("protocolo")))).rightJustified(7); }),
                     ColumnSpec::of(QStringLiteral("Processo"), QStringLiteral("nr")).readOnlyCell(),
                     ColumnSpec::of(QStringLiteral("Junta"), QStringLiteral("junta")).readOnlyCell().withWidth(150),
                     ColumnSpec::of(QStringLiteral("Reclamante"), QStringLiteral("reclam")).readOnlyCell().withWidth(160),
                     ColumnSpec::of(QStringLiteral("Reclamada"), QStringLiteral("reclada")).readOnlyCell().withWidth(160),
                     ColumnSpec::of(QStringLiteral("Advogado"), QStringLiteral("advogado")).readOnlyCell().withWidth(140),
                     ColumnSpec::of(QStringLiteral("Calculista"), QStringLiteral("calculis")).readOnlyCell().withWidth(140),
                     ColumnSpec::of(QStringLiteral("Entrada"), QStringLiteral("entrada")).readOnlyCell(),
                     ColumnSpec::of(QStringLiteral("Saida"), QStringLiteral("saida")).readOnlyCell(),
                     ColumnSpec::of(QStringLiteral("Obs"), QStringLiteral("obs1")).upperCase().withWidth(200)});
    // Only the line model needs a sink, because the lawsuit model takes no edits that could fail.
    m_lineModel->setErrorSink([this](const QString& msg) {
        m_s.ui.message(msg, kCaption, MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });

    m_lawsuitGrid = new DbGrid;
    m_lawsuitGrid->setObjectName(QStringLiteral("grid_processos"));
    m_lawsuitGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lawsuitGrid->setTableModel(m_lawsuitModel.get());
    m_lawsuitGrid->horizontalHeader()->setStretchLastSection(true);
    m_lineGrid = new DbGrid;
    m_lineGrid->setObjectName(QStringLiteral("grid_protocolo"));
    m_lineGrid->setTableModel(m_lineModel.get());
    m_lineGrid->horizontalHeader()->setStretchLastSection(true);

    connect(m_lawsuitGrid, &DbGrid::cellClicked, this, [this](const QModelIndex& idx) {
        if (idx.isValid() && idx.column() == 0)
            addLine(idx.row());
    });
    connect(m_lineGrid, &DbGrid::cellClicked, this, [this](const QModelIndex& idx) {
        if (idx.isValid() && idx.column() == 0)
            dropLine(idx.row());
    });

    auto* orders = new QHBoxLayout;
    orders->addWidget(new QLabel(QStringLiteral("Listar por")));
    // The position of a caption decides the order it selects: index 0, "Protocolo", calls
    // listBy(1), and index 5, "Calculista", calls listBy(6). Moving a caption would therefore tie
    // it to another tag. The captions also form the buttons' object names.
    const char* const captions[] = {"Protocolo", "Processo", "Reclamante", "Reclamanda", "Advogado", "Calculista"};
    for (int i = 0; i < 6; ++i) {
        const QString caption = QString::fromUtf8(captions[i]);
        auto* b = makeButton(caption, QStringLiteral("btn_") + caption);
        connect(b, &QPushButton::clicked, this, [this, i] { listBy(i + 1); });
        orders->addWidget(b);
    }
    orders->addStretch();
    orders->addWidget(new QLabel(QStringLiteral("(Clique em protocolo para selecionar)")));

    auto* imprime = makeButton(QStringLiteral("Imprime"), QStringLiteral("btn_Imprime"));
    connect(imprime, &QPushButton::clicked, this, &EmiteProtocoloWindow::imprime);
    auto* fechar = makeButton(QStringLiteral("Fechar"), QStringLiteral("btn_Fechar"));
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("(Clique em protocolo para apagar)")));
    bottom->addStretch();
    bottom->addWidget(imprime);
    bottom->addWidget(fechar);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_lawsuitGrid, 1);
    lay->addLayout(orders);
    lay->addWidget(m_lineGrid, 1);
    lay->addLayout(bottom);
    resize(980, 620);
    m_lawsuitGrid->setFocus();
}

// Defined where DbTableModel is a complete type, as the unique_ptr members need. The line cursor
// is held by reference and is not released here.
EmiteProtocoloWindow::~EmiteProtocoloWindow() = default;

void EmiteProtocoloWindow::addLine(int lawsuitRow)
{
    // A separate cursor checks and reads the lawsuit, so the shared table's own position does not
    // move.
    auto lawsuit = m_processo.cursor();
    if (!lawsuit->go(m_lawsuitModel->recnoAt(lawsuitRow)) || lawsuit->isDeleted()) {
        m_s.ui.message(QStringLiteral("Este processo foi apagado por outro usuário."), kCaption, MsgIcon::Exclamation,
                       MsgButtons::Ok, MsgResult::Ok);
        // The grid still showed a record that is gone or deleted, so it is read again to match the
        // table.
        m_lawsuitGrid->reload();
        return;
    }
    // A note still being typed is committed before the new line goes in; if that is refused,
    // nothing is added.
    if (!m_lineGrid->commitCurrent())
        return;
    const int recno = appendProtocolLine(m_s, m_lines, *lawsuit);
    m_lineGrid->reload();
    // The new record has a row in the model only after the reload, so its row is looked up here
    // and scrolled into view.
    m_lineGrid->scrollTo(m_lineModel->index(m_lineModel->rowOfRecno(recno), 0));
}

void EmiteProtocoloWindow::dropLine(int lineRow)
{
    const int recno = m_lineModel->recnoAt(lineRow);
    // A row without a record, or one whose line is already deleted, is ignored without a message.
    if (recno <= 0 || !m_lines.go(recno) || m_lines.isDeleted())
        return;
    m_lines.remove();
    // Moves the cursor off the deleted line before the grid reads it again.
    m_lines.top();
    m_lineGrid->reload();
}

void EmiteProtocoloWindow::imprime()
{
    if (!m_lineGrid->commitCurrent())   // a note being typed goes into the list first
        return;
    previewListReport(m_s, protocolList(m_lines));
}

void EmiteProtocoloWindow::listBy(int tagNumber)
{
    // The order is changed on the shared table, not on a cursor, so it stays in force outside this
    // window until done() resets it.
    m_processo.setOrder(tagNumber);
    m_lawsuitGrid->reload();
}

// Qt brings accept(), reject() and the title bar's close button through done(), so this one place
// covers every way of closing. m_closed makes the reset happen once, even if done() is called
// again, and it happens before exec() returns to the caller.
void EmiteProtocoloWindow::done(int r)
{
    if (!m_closed) {
        m_closed = true;
        m_processo.setOrder(static_cast<int>(LawsuitOrder::Protocolo));
    }
    QDialog::done(r);
}

void EMITEPROTOCOLO(Session& s, QWidget* parent)
{
    // The inner block destroys the window, with the model that reads `lines`, before the cursor is
    // dropped. Without it the window would still hold a reference to a cursor that no longer
    // exists.
    ITable& lines = createProtocolCursor(s);
    {
        EmiteProtocoloWindow w(s, lines, parent);
        w.exec();
    }
    dropProtocolCursor(s);
}
