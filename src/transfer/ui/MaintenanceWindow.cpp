#include "transfer/ui/MaintenanceWindow.h"

#include "app/Session.h"
#include "data/FileMaintenance.h"
#include "lib/ui/WindowPlacement.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kColumns = 2;
}

MaintenanceWindow::MaintenanceWindow(Session& s, QWidget* parent) : QDialog(parent), m_s(s)
{
    setObjectName(QStringLiteral("manutencao"));
    setWindowTitle(QStringLiteral("Manutenção dos Arquivos"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* attention = new QLabel(QStringLiteral("ATENÇÃO!!"), this);
    QFont bold = attention->font();
    bold.setBold(true);
    attention->setFont(bold);
    attention->setAlignment(Qt::AlignCenter);
    layout->addWidget(attention);
    auto* notice = new QLabel(QStringLiteral("A  MANUTENÇÃO NÃO PODE SER FEITA COM OUTROS USUÁRIOS UTILIZANDO O SISTEMA, "
                                             "SERÁ PRECISO QUE ELES PAREM DE UTILIZAR ."),
                              this);
    notice->setObjectName(QStringLiteral("lbl_aviso"));
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setMinimumWidth(fontMetrics().horizontalAdvance(QString(48, QLatin1Char('M'))));
    layout->addWidget(notice);
    layout->addSpacing(8);
    layout->addWidget(new QLabel(QStringLiteral("Selecione o Arquivo para Manutenção"), this));

    auto* grid = new QGridLayout;
    int n = 0;
    // Fills the grid row by row: with two columns the fifth button (n = 4) goes to row 2, column
    // 0. It captures the constructor's locals by reference, so it must not be kept for later.
    auto addButton = [&](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QStringLiteral("btn_") + caption);
        grid->addWidget(b, n / kColumns, n % kColumns);
        ++n;
        return b;
    };
    for (const maintenance::MaintenanceButton& mb : maintenance::buttons()) {
        // The handler copies this pointer, since `mb` ends with each pass of the loop; the table
        // definition must therefore outlive the window.
        const TableDef* table = mb.table;
        connect(addButton(mb.caption), &QPushButton::clicked, this, [this, table] { maintenance::rebuildOne(m_s, *table); });
    }
    connect(addButton(QStringLiteral("Todos")), &QPushButton::clicked, this, [this] { maintenance::rebuildAll(m_s); });
    layout->addLayout(grid);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    fechar->setObjectName(QStringLiteral("btn_Fechar"));
    fechar->setDefault(true);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(fechar);
    layout->addLayout(bottom);
    // Focus starts on the closing button, so that an Enter or Space pressed at once does not start
    // a rebuild.
    fechar->setFocus();
}

QPushButton* MaintenanceWindow::button(const QString& caption) const
{
    return findChild<QPushButton*>(QStringLiteral("btn_") + caption);
}

void openManutencao(Session& s, QWidget* parent)
{
    // Lives on the stack: exec() returns once the window is closed, and the next opening builds it
    // anew.
    MaintenanceWindow w(s, parent);
    w.adjustSize();
    WindowPlacement::placeInside(&w, parent);
    w.exec();
}
