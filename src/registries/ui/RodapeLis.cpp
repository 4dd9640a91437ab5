/*
 * Shows the current row of the shared `rodape` table in four bound boxes and lets the user step
 * through the footers, search them or confirm one. Each button handler goes through settle()
 * first, so text still in the focused box is committed before the row changes or the dialog
 * closes. If settle() fails, moves, search and confirmation stop there, while "Cancela" closes
 * regardless. After a move or a search, refresh() reloads the boxes from the row the table then
 * stands on.
 */
#include "registries/ui/RodapeLis.h"

#include "app/Session.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/RecordMoves.h"
#include "registries/FooterRegistry.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

RodapeLis::RodapeLis(Session& s, QWidget* parent) : QDialog(parent), m_s(s), m_t(s.ws.get(QStringLiteral("rodape")))
{
    setObjectName(QStringLiteral("rodapelis"));
    setWindowTitle(QStringLiteral("Seleção de Rodape"));
    setModal(true);

    auto* form = new QFormLayout;
    const int wide = fontMetrics().horizontalAdvance(QLatin1Char('M')) * 56;
    auto addBox = [&](const QString& label, const QString& field, bool line) {
        auto* e = new MaskedEdit;
        e->setObjectName(QStringLiteral("box_") + field);
        if (line) {
            e->setMaxLength(70);
            e->setMinimumWidth(wide);
        } else {
            e->setMaxLength(6);
            e->setFixedWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 14);
            // The key is only displayed: a disabled edit cannot take the focus or typed text, so
            // the row's code changes only by moving to another row.
            e->setEnabled(false);
        }
        form->addRow(label, e);
        auto* bf = new BoundField(e, m_t, field);
        // Errors from a box appear under the dialog's own title, the same way as the table errors
        // caught in move().
        bf->setErrorSink([this](const QString& msg) {
            m_s.ui.message(msg, windowTitle(), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
        });
        m_boxes.push_back(bf);
    };
    addBox(QStringLiteral("Código"), QStringLiteral("id_rodape"), false);
    addBox(QStringLiteral("Rodape 1"), QStringLiteral("rodape1"), true);
    addBox(QStringLiteral("Rodape 2"), QStringLiteral("rodape2"), true);
    addBox(QStringLiteral("Rodape 3"), QStringLiteral("rodape3"), true);

    auto* hint = new QLabel(QStringLiteral("Selecione o rodape depois clique em [CONFIRME]"));
    hint->setObjectName(QStringLiteral("lbl_selecione"));

    auto* buttons = new QHBoxLayout;
    auto add = [&](const QString& caption) {
        auto* b = new QPushButton(caption);
        // button() looks a button up by this name, so the prefix and the caption must match what
        // it builds.
        b->setObjectName(QStringLiteral("btn_") + caption);
        // Buttons in a QDialog are auto-default, so without this, Enter typed in a footer box
        // would click one of them.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    connect(add(QStringLiteral("|<")), &QPushButton::clicked, this, [this] { move(&recordmoves::first); });
    connect(add(QStringLiteral("<")), &QPushButton::clicked, this, [this] { move(&recordmoves::previous); });
    connect(add(QStringLiteral(">")), &QPushButton::clicked, this, [this] { move(&recordmoves::next); });
    connect(add(QStringLiteral(">|")), &QPushButton::clicked, this, [this] { move(&recordmoves::last); });
    connect(add(QStringLiteral("Busca")), &QPushButton::clicked, this, [this] {
        if (!settle())
            return;
        BuscaDialog::busca(m_s, m_t, this);
        refresh();
    });
    connect(add(QStringLiteral("Cancela")), &QPushButton::clicked, this, [this] {
        // The result is ignored on purpose of closing: text that commits stays in the table, text
        // that does not is no obstacle to leaving.
        settle();
        reject();
    });
    connect(add(QStringLiteral("Confirme")), &QPushButton::clicked, this, [this] {
        if (!settle())
            return;
        // Runs while the table still stands on the footer shown, and before accept() returns
        // control to the caller.
        confirmFooter(m_s);
        accept();
    });
    buttons->addStretch();

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addStretch();
    lay->addWidget(hint);
    lay->addLayout(buttons);
    refresh();
}

BoundField* RodapeLis::box(const QString& field) const
{
    return BoundField::byField(m_boxes, field);
}

QPushButton* RodapeLis::button(const QString& caption) const
{
    return findChild<QPushButton*>(QStringLiteral("btn_") + caption);
}

void RodapeLis::refresh()
{
    for (BoundField* b : m_boxes)
        b->refresh();
}

bool RodapeLis::settle()
{
    return BoundField::commitFocused(m_boxes);
}

void RodapeLis::move(void (*step)(ITable&))
{
    if (!settle())
        return;
    // A table error is reported and the boxes are still refreshed below, so they show whichever
    // row the table ended on.
    try {
        step(m_t);
    } catch (const TableError& e) {
        m_s.ui.message(e.message(), windowTitle(), MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
    }
    refresh();
}
