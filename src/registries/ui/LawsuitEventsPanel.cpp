/*
 * Shows and edits the events of one lawsuit in a grid that follows the current row of the lawsuit
 * table. The panel reads events through its own cursor, whose filter compares each row with
 * m_protocolo. followLawsuit() sets that number and rereads the rows, so it has to run whenever
 * the lawsuit table moves. Adding an event goes through it too, before the row is appended.
 */
#include "registries/ui/LawsuitEventsPanel.h"

#include "app/Session.h"
#include "lib/ui/ColumnSpec.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "registries/LawsuitRegistry.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {
const QString kCaption = QStringLiteral("Cadastro de Processos");
}

LawsuitEventsPanel::LawsuitEventsPanel(Session& s, ITable& processo, QWidget* parent)
    : QWidget(parent), m_s(s), m_processo(processo), m_events(s.ws.get(QStringLiteral("agenda")).cursor())
{
    setObjectName(QStringLiteral("eventos"));
    m_events->setOrder(QStringLiteral("agenda"));
    // The filter captures the panel, not a number: it reads m_protocolo at each test, so changing
    // the member is enough to select another lawsuit without setting a new filter.
    m_events->setFilter(
        [this](const ITable& r) { return std::llround(r.num(QStringLiteral("protocolo"))) == m_protocolo; },
        QStringLiteral("eventos do processo"));

    ColumnSpec mark = ColumnSpec::of(QStringLiteral("Apaga"), QString());
    mark.deletionMark = true;
    // The model is built on the cursor. m_model is declared after m_events, so it is destroyed
    // first.
    m_model = std::make_unique<DbTableModel>(
        *m_events,
        std::vector<ColumnSpec>{
            ColumnSpec::of(QStringLiteral("Dia"), QStringLiteral("dia")).withPicture(QStringLiteral("99/99/9999")),
            ColumnSpec::of(QStringLiteral("Hora"), QStringLiteral("hora")).withPicture(QStringLiteral("99:99")),
            ColumnSpec::of(QStringLiteral("Evento"), QStringLiteral("descricao")).upperCase().withWidth(380),
            ColumnSpec::of(QStringLiteral("Recebimentos"), QStringLiteral("valor")),
            ColumnSpec::of(QStringLiteral("Pagamento"), QStringLiteral("pagamento")),
            mark,
        });
    m_model->setErrorSink([this](const QString& msg) {
        m_s.ui.message(msg, kCaption, MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    });
    m_grid = new DbGrid;
    m_grid->setObjectName(QStringLiteral("grid_eventos"));
    m_grid->setTableModel(m_model.get());
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setMinimumHeight(120);

    auto* adiciona = new QPushButton(QStringLiteral("Adiciona Evento"));
    adiciona->setObjectName(QStringLiteral("btn_Adiciona Evento"));
    adiciona->setAutoDefault(false);
    // TableError is caught here because an exception must not leave a slot and pass through Qt's
    // event loop.
    connect(adiciona, &QPushButton::clicked, this, [this] {
        try {
            adicionaEvento();
        } catch (const TableError& e) {
            m_s.ui.message(e.message(), kCaption, MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
        }
    });

    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("<b>Controle do Processo</b>")));
    head->addStretch();
    head->addWidget(adiciona);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addLayout(head);
    lay->addWidget(m_grid);
}

// Defined here, where ITable and DbTableModel are complete types; the header only declares them,
// and unique_ptr needs the full type to delete its object.
LawsuitEventsPanel::~LawsuitEventsPanel() = default;

void LawsuitEventsPanel::followLawsuit()
{
    const bool onLawsuit = !m_processo.eof() && !m_processo.isDeleted();
    // The number must change before top(), which then looks for the first row under the new
    // filter. A protocol read as 42.0 becomes 42; past the end or on a deleted lawsuit it becomes
    // -1.
    m_protocolo = onLawsuit ? static_cast<int>(std::llround(m_processo.num(QStringLiteral("protocolo")))) : -1;
    m_events->top();
    m_grid->reload();
}

void LawsuitEventsPanel::adicionaEvento()
{
    // A cell still being edited is committed first. If that is refused, nothing is added and the
    // edit is left to the user.
    if (!m_grid->commitCurrent())
        return;
    // Reads the lawsuit again, so that the event goes to the row on which the table stands now,
    // not to the one last shown.
    followLawsuit();
    if (m_protocolo < 0) {
        m_s.ui.message(QStringLiteral("Não há processo na tela para receber o evento."), kCaption, MsgIcon::Exclamation,
                       MsgButtons::Ok, MsgResult::Ok);
        return;
    }
    const int idAdvogado = static_cast<int>(std::llround(m_processo.num(QStringLiteral("idadvogado"))));
    const int recno = appendLawsuitEvent(*m_events, m_protocolo, idAdvogado);
    // The model must reload before rowOfRecno() can turn the new record number into a grid row.
    // Column 0 is "Dia".
    m_grid->reload();
    m_grid->setFocus();
    m_grid->moveToCell(m_model->rowOfRecno(recno), 0);
}
