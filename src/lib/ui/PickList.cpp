/*
 * Shows a shared table's rows in a modal grid so that the user can choose one, with the spec
 * supplying columns, buttons and hooks. The constructor runs the opening hook, then builds the
 * model, the grid and the buttons. Enter, the configured clicks and "Fechar" go through closeList
 * to done, where the closing hook runs. The choice is not returned: it is the row the table stands
 * on.
 */
#include "lib/ui/PickList.h"

#include "app/Session.h"
#include "lib/ui/DbGrid.h"
#include "lib/ui/DbTableModel.h"
#include "table/ITable.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The table is looked up by the alias in m_spec, because `spec` has been moved from by then;
// m_spec must therefore stay declared before m_t.
PickList::PickList(Session& s, PickSpec spec, QWidget* parent)
    : QDialog(parent), m_s(s), m_spec(std::move(spec)), m_t(s.ws.get(m_spec.alias))
{
    setObjectName(m_spec.name);
    setWindowTitle(m_spec.caption);
    setModal(true);
    // The hook runs before the model, the grid and the buttons exist: grid() and model() are still
    // null and button() finds nothing.
    if (m_spec.onOpen)
        m_spec.onOpen(*this);

    // Works on a copy, so the columns in the spec keep their own read-only flags.
    std::vector<ColumnSpec> cols = m_spec.columns;
    for (ColumnSpec& c : cols)
        c.readOnly = true;
    m_model = std::make_unique<DbTableModel>(m_t, std::move(cols));
    m_model->setReadOnly(true);
    m_grid = new DbGrid(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setTableModel(m_model.get());
    m_grid->horizontalHeader()->setStretchLastSection(true);

    connect(m_grid, &DbGrid::enterPressed, this, [this] { closeList(); });
    connect(m_grid, &DbGrid::cellDoubleClicked, this, [this](const QModelIndex& idx) {
        if (m_spec.closeOnDoubleClick && idx.isValid())
            closeList();
    });
    connect(m_grid, &DbGrid::cellClicked, this, [this](const QModelIndex& idx) {
        const auto& cs = m_spec.closeOnClickColumns;
        if (idx.isValid() && std::find(cs.begin(), cs.end(), idx.column()) != cs.end())
            closeList();
    });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(m_grid);
    if (!m_spec.note.isEmpty()) {
        auto* note = new QLabel(m_spec.note);
        note->setObjectName(QStringLiteral("lbl_obs"));
        note->setWordWrap(true);
        lay->addWidget(note);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (const PickButton& pb : m_spec.buttons) {
        auto* b = new QPushButton(pb.caption);
        b->setObjectName(QStringLiteral("btn_") + pb.caption);
        // Keeps Enter for the grid: an auto-default button in a dialog could be pressed by it.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        // The pointer holds as long as the dialog does, because it points into m_spec's own
        // buttons, which are not changed after this.
        const PickButton* p = &pb;
        connect(b, &QPushButton::clicked, this, [this, p] { p->action(*this); });
    }
    auto* fechar = new QPushButton(QStringLiteral("Fechar"));
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setAutoDefault(false);
    buttons->addWidget(fechar);
    connect(fechar, &QPushButton::clicked, this, [this] { closeList(); });
    lay->addLayout(buttons);

    int width = 40;
    for (int c = 0; c < m_model->columnCount(); ++c)
        width += m_grid->columnWidth(c);
    // Columns adding up to 200 give 240, raised to 360; very wide lists stop at 1000 and the grid
    // scrolls.
    resize(std::clamp(width, 360, 1000), 420);
    m_grid->setFocus();
}

// Defined here because unique_ptr needs the complete DbTableModel to delete it, and the header
// only declares that class.
PickList::~PickList() = default;

void PickList::run(Session& s, PickSpec spec, QWidget* parent)
{
    PickList list(s, std::move(spec), parent);
    if (list.spec().maximised)
        list.showMaximized();
    list.exec();
}

QPushButton* PickList::button(const QString& caption) const
{
    return findChild<QPushButton*>(QStringLiteral("btn_") + caption);
}

void PickList::reloadRows()
{
    m_grid->reload();
}

void PickList::closeList()
{
    // The table already stands on the highlighted line (or past its end when none is).
    accept();
}

void PickList::done(int r)
{
    // The flag is set before the hook runs, so a second call, even one made from inside the hook,
    // does not run it again.
    if (!m_closed) {
        m_closed = true;
        if (m_spec.onClose)
            m_spec.onClose(*this);
    }
    QDialog::done(r);
}

bool PickList::event(QEvent* e)
{
    // The grid is null until the constructor makes it, so an earlier activation is passed over.
    if (e->type() == QEvent::WindowActivate && m_grid) {
        // The rows were just loaded on opening; later activations (back from a window that a
        // button opened) take them again.
        const bool opening = !m_activatedOnce;
        m_activatedOnce = true;
        if (!opening) {
            // The hook takes the place of the reload: one that wants fresh rows must call
            // reloadRows itself.
            if (m_spec.onActivate)
                m_spec.onActivate(*this);
            else
                reloadRows();
        }
    }
    return QDialog::event(e);
}
