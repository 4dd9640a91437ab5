/*
 * Builds a form window from a RegistrySpec and steers one shared table through it. The constructor
 * makes a BoundField per spec box and the button row; the clicks that work on the table run
 * through guarded(), which turns a TableError into a message and a redraw. Browsing moves the
 * table and then calls refresh(). edita() and novo() note the row number and switch the mode;
 * salva() and desfaz() first return to that row through standOnEditRow(), then leave edit mode.
 * All ways of closing through reject() share m_closing, which keeps the closing hook to a single
 * run.
 */
#include "lib/ui/RegistryWindow.h"

#include "app/Session.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/RecordMoves.h"
#include "lib/ui/WindowPlacement.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The order counts: setEditMode() gives the focus to the first button when a box loses it. The
// captions are also the keys for button(), except "Busca", which the spec's search caption
// replaces.
const char* const kBrowseCaptions[] = {"|<", "<", ">", ">|", "Busca", "Edita", "Novo", "Apaga"};
}

// m_t is looked up by m_spec.alias, so m_spec must stay declared before m_t in the class. The
// parameter has been moved from by then; the body reads m_spec only. Boxes and buttons keep
// pointers into m_spec's lists, so those lists must not change after construction.
RegistryWindow::RegistryWindow(Session& s, RegistrySpec spec, QWidget* parent)
    : QDialog(parent), m_s(s), m_spec(std::move(spec)), m_t(s.ws.get(m_spec.alias))
{
    setObjectName(m_spec.name);
    setWindowTitle(m_spec.caption);
    // A dialog window of the window that opened it, so that it stays above that one.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setModal(m_spec.modal);

    // The opening: the window's own edit state, the order its registry sets.
    m_copy.assign(m_t.fields().size(), QVariant());
    if (!m_spec.openOrder.isEmpty())
        m_t.setOrder(m_spec.openOrder);
    // The hook runs before any box or button exists: table() is ready for it, but button() and
    // besideBox() still return null.
    if (m_spec.onOpen)
        m_spec.onOpen(*this);

    auto* form = new QGridLayout;
    const QFontMetrics fm = fontMetrics();
    int row = 0;
    QHBoxLayout* lastLine = nullptr;
    for (const RegistryBox& b : m_spec.boxes) {
        const int f = m_t.requireField(b.field);
        const FieldDef& def = m_t.fields()[static_cast<size_t>(f)];
        QWidget* w = nullptr;
        if (def.type == FieldType::Logical) {
            w = new QCheckBox;
        } else if (def.type == FieldType::Date) {
            w = new DateEdit;
        } else {
            auto* me = new MaskedEdit;
            me->setPicture(b.picture);
            me->setUpperCase(b.upper);
            me->setStoreLiterals(b.storeLiterals);
            // Without a picture the length limit is set here: an explicit maxLength wins, else a
            // Character field of width 10 takes 10 characters and another type of that width takes
            // 11.
            if (b.picture.isEmpty())
                me->setMaxLength(b.maxLength > 0 ? b.maxLength : (def.type == FieldType::Character ? def.width : def.width + 1));
            w = me;
        }
        w->setObjectName(QStringLiteral("box_") + b.field.toLower());
        // An explicit widthChars wins, then 11 for dates, then the length limit or field width,
        // cut to 60 so that a long text field does not stretch the form.
        const int chars = b.widthChars > 0 ? b.widthChars
                          : def.type == FieldType::Date ? 11
                          : std::min(b.maxLength > 0 ? b.maxLength : def.width, 60);
        // Four fifths of an "M" per character plus 14 pixels: with an "M" of 10 pixels, 10
        // characters give 94 pixels. One character counts as two. Check boxes keep their natural
        // size.
        if (!qobject_cast<QCheckBox*>(w))
            w->setFixedWidth(fm.horizontalAdvance(QLatin1Char('M')) * std::max(chars, 2) * 4 / 5 + 14);
        auto* label = new QLabel(b.label);
        label->setBuddy(w);
        // A box marked sameLine with no line before it starts a row of its own. A heading is shown
        // only for a box that starts a row.
        const bool besidePrevious = b.sameLine && lastLine;
        if (!b.heading.isEmpty() && !besidePrevious) {
            auto* heading = new QLabel(QStringLiteral("<b>%1</b>").arg(b.heading.toHtmlEscaped()));
            form->addWidget(heading, row, 0, 1, 2);
            ++row;
        }
        QHBoxLayout* line = besidePrevious ? lastLine : new QHBoxLayout;
        if (besidePrevious) {
            // Each pass ends by adding a stretch, so the last item is that stretch. takeAt() hands
            // the item over to the caller, hence the delete.
            delete line->takeAt(line->count() - 1);   // the stretch moves to the end again
            line->addSpacing(8);
            line->addWidget(label);
        } else {
            form->addWidget(label, row, 0);
        }
        line->addWidget(w);
        auto* bf = new BoundField(w, m_t, b.field);
        // The guard passes on the result of standOnEditRow(), so the field learns when the table
        // could not be put back on the edited row.
        bf->setRowGuard([this] { return standOnEditRow(); });
        bf->setErrorSink([this](const QString& msg) { tell(msg); });
        bf->setReadOnly(b.readOnly);
        if (b.check) {
            // The lambda outlives this loop, so it holds a pointer to the element in m_spec.boxes
            // rather than the loop's reference.
            const RegistryBox* spec = &b;
            // Outside edit mode the check counts as passed without being called, and the gate
            // below works the same way.
            bf->setCheck([this, spec](QVariant& v) { return !m_editing || spec->check(*this, v); });
        }
        if (b.gate) {
            const RegistryBox* spec = &b;
            bf->setBeforeEnter([this, spec] { return !m_editing || spec->gate(*this); });
        }
        if (b.beside) {
            auto* beside = new QLineEdit;
            beside->setObjectName(QStringLiteral("beside_") + b.field.toLower());
            beside->setReadOnly(true);
            beside->setFocusPolicy(Qt::NoFocus);
            beside->setMinimumWidth(fm.horizontalAdvance(QLatin1Char('M')) * 24);
            line->addWidget(beside);
            m_beside.insert(b.field.toLower(), beside);
        }
        // A value accepted in one box can change the text beside another, so all of them are
        // worked out again.
        bf->setAfterLeave([this] { showBeside(); });
        line->addStretch();
        if (!besidePrevious) {
            form->addLayout(line, row, 1);
            ++row;
        }
        lastLine = line;
        // m_boxes and m_boxSpecs grow together: setEditMode() pairs them by index to find the
        // boxes kept off.
        m_boxes.push_back(bf);
        m_boxSpecs.push_back(&b);
    }
    form->setColumnStretch(1, 1);

    m_noRow = new QLabel(QStringLiteral("Nenhum registro: a tabela está vazia ou fora de um registro."));
    m_noRow->setObjectName(QStringLiteral("lbl_semregistro"));
    m_noRow->setStyleSheet(QStringLiteral("color: #a00000;"));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    auto place = [&](const QString& caption) {
        QPushButton* b = addButton(caption);
        buttons->addWidget(b);
        return b;
    };
    for (const char* c : kBrowseCaptions) {
        const QString caption = QString::fromUtf8(c);
        m_browseButtons.push_back(place(caption == QLatin1String("Busca") ? m_spec.searchCaption : caption));
    }
    // The close button belongs to the browse set. "Salva" and "Desfaz" stay out of it because
    // setEditMode() switches them the opposite way.
    m_browseButtons.push_back(place(m_spec.closeCaption));
    place(QStringLiteral("Salva"));
    place(QStringLiteral("Desfaz"));
    for (const RegistryButton& extra : m_spec.extraButtons) {
        QPushButton* b = place(extra.caption);
        // An extra button without browseOnly is not in the set that setEditMode() switches, so it
        // stays enabled while editing.
        if (extra.browseOnly)
            m_browseButtons.push_back(b);
        const RegistryButton* e = &extra;
        connect(b, &QPushButton::clicked, this, [this, e] { guarded([&] { e->action(*this); }); });
    }
    buttons->addStretch();

    connect(button(QStringLiteral("|<")), &QPushButton::clicked, this, [this] { guarded([&] { primeiro(); }); });
    connect(button(QStringLiteral("<")), &QPushButton::clicked, this, [this] { guarded([&] { anterior(); }); });
    connect(button(QStringLiteral(">")), &QPushButton::clicked, this, [this] { guarded([&] { proximo(); }); });
    connect(button(QStringLiteral(">|")), &QPushButton::clicked, this, [this] { guarded([&] { ultimo(); }); });
    connect(button(m_spec.searchCaption), &QPushButton::clicked, this, [this] { guarded([&] { busca(); }); });
    connect(button(QStringLiteral("Edita")), &QPushButton::clicked, this, [this] { guarded([&] { edita(); }); });
    connect(button(QStringLiteral("Novo")), &QPushButton::clicked, this, [this] { guarded([&] { novo(); }); });
    connect(button(QStringLiteral("Apaga")), &QPushButton::clicked, this, [this] { guarded([&] { apaga(); }); });
    connect(button(m_spec.closeCaption), &QPushButton::clicked, this, [this] { fim(); });
    connect(button(QStringLiteral("Salva")), &QPushButton::clicked, this, [this] { guarded([&] { salva(); }); });
    connect(button(QStringLiteral("Desfaz")), &QPushButton::clicked, this, [this] { guarded([&] { desfaz(); }); });

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(form);
    // Called after the boxes and buttons are made, so the builder can look them up through the
    // window.
    if (m_spec.below)
        lay->addWidget(m_spec.below(*this));
    lay->addWidget(m_noRow);
    lay->addStretch();
    lay->addLayout(buttons);

    // The buttons were created without a parent and became children of this window when their
    // layout joined the main one; compactButtons() finds them only as children. refresh() also has
    // to wait for the layout, since showing m_noRow without a parent would open it as a separate
    // window.
    WindowPlacement::compactButtons(this);
    setEditMode(false);
    refresh();
}

// Covers a window destroyed without passing through reject(), for instance along with its parent.
// After reject() m_closing is set and the hook is not run twice.
RegistryWindow::~RegistryWindow()
{
    if (!m_closing && m_spec.onClose)
        m_spec.onClose(*this);
}

// The search for an open window goes by object name, which the constructor sets from spec.name.
// With a null parent nothing is found and another window is opened. The name must be read before
// spec is moved into the new window.
RegistryWindow* RegistryWindow::open(Session& s, RegistrySpec spec, QWidget* parent)
{
    if (spec.modal) {
        RegistryWindow w(s, std::move(spec), parent);
        w.exec();
        return nullptr;
    }
    // A registry whose window is open already: that window comes forward.
    if (auto* open = qobject_cast<RegistryWindow*>(WindowPlacement::openWindow(parent, spec.name))) {
        WindowPlacement::bringForward(open);
        return open;
    }
    auto* w = new RegistryWindow(s, std::move(spec), parent);
    w->setAttribute(Qt::WA_DeleteOnClose);
    WindowPlacement::fitToScreen(w);
    WindowPlacement::bringForward(w);
    return w;
}

// Only TableError is caught; other exceptions pass through. A step may have stopped halfway, so
// refresh() shows the row where the table stands now, and the edit mode stays as the step left it.
template <class F>
void RegistryWindow::guarded(F&& step)
{
    try {
        step();
    } catch (const TableError& e) {
        tell(e.message());
        refresh();
    }
}

// The caption is the key in m_buttons, so captions must differ: a second button with the same one
// would replace the first in lookups.
QPushButton* RegistryWindow::addButton(const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(QStringLiteral("btn_") + caption);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one instead of moving the focus as keyPressEvent() does.
    b->setAutoDefault(false);
    m_buttons.insert(caption, b);
    return b;
}

BoundField* RegistryWindow::box(const QString& field) const
{
    return BoundField::byField(m_boxes, field);
}

// Returns null for a field whose box has no text beside it.
QLineEdit* RegistryWindow::besideBox(const QString& field) const
{
    return m_beside.value(field.toLower());
}

QPushButton* RegistryWindow::button(const QString& caption) const
{
    return m_buttons.value(caption);
}

void RegistryWindow::tell(const QString& text)
{
    m_s.ui.message(text, m_spec.caption, MsgIcon::Exclamation, MsgButtons::Ok, MsgResult::Ok);
}

// A deleted row the table still stands on counts as no row, just like the end of the table.
bool RegistryWindow::hasCurrentRow() const
{
    return !m_t.eof() && !m_t.isDeleted();
}

// Does nothing and reports success when no edit is running. While row 12 is edited and another
// window has moved the table to row 15, it goes back to 12 and returns whether that worked; on row
// 12 already, it does not move. Call it while m_editing is still true.
bool RegistryWindow::standOnEditRow()
{
    if (!m_editing || m_editRecno <= 0)
        return true;
    if (m_t.eof() || m_t.recno() != m_editRecno)
        return m_t.go(m_editRecno);
    return true;
}

// The lookup needs no null check: the constructor made a line for each spec that has a beside
// function.
void RegistryWindow::showBeside()
{
    for (const RegistryBox* b : m_boxSpecs)
        if (b->beside)
            m_beside.value(b->field.toLower())->setText(b->beside(*this));
}

void RegistryWindow::focusEditBox()
{
    if (BoundField* f = m_spec.focusField.isEmpty() ? nullptr : box(m_spec.focusField))
        f->box()->setFocus(Qt::TabFocusReason);
}

// onShowRow comes last, so the hook finds the boxes, the texts beside them and the note already
// set for the current row.
void RegistryWindow::refresh()
{
    for (BoundField* b : m_boxes)
        b->refresh();
    showBeside();
    m_noRow->setVisible(!hasCurrentRow());
    if (m_spec.onShowRow)
        m_spec.onShowRow(*this);
}

void RegistryWindow::setEditMode(bool editing)
{
    m_editing = editing;
    button(QStringLiteral("Salva"))->setEnabled(editing);
    button(QStringLiteral("Desfaz"))->setEnabled(editing);
    if (editing) {
        // keptOff boxes stay disabled in edit mode too.
        for (size_t i = 0; i < m_boxes.size(); ++i)
            m_boxes[i]->setEnabled(!m_boxSpecs[i]->keptOff);
        for (QPushButton* b : m_browseButtons)
            b->setEnabled(false);
    } else {
        for (QPushButton* b : m_browseButtons)
            b->setEnabled(true);
        // The boxes are switched off without being left again.
        bool boxHadFocus = false;
        // The focus is checked before the boxes are disabled, because Qt takes it away from a
        // widget being disabled. The browse buttons are enabled first, since a disabled button
        // could not receive it.
        for (BoundField* b : m_boxes) {
            b->abandon();
            if (b->box() && b->box()->hasFocus())
                boxHadFocus = true;
        }
        if (boxHadFocus)
            m_browseButtons.front()->setFocus(Qt::OtherFocusReason);
        for (BoundField* b : m_boxes)
            b->setEnabled(false);
    }
}

// The four moves change the position of the shared table itself, so another browsing window over
// it shows the new row once it is activated.
void RegistryWindow::primeiro()
{
    recordmoves::first(m_t);
    refresh();
}

void RegistryWindow::anterior()
{
    recordmoves::previous(m_t);
    refresh();
}

void RegistryWindow::proximo()
{
    recordmoves::next(m_t);
    refresh();
}

void RegistryWindow::ultimo()
{
    recordmoves::last(m_t);
    refresh();
}

// A search given by the spec takes the place of the general dialog. Either may move the table, so
// the boxes are redrawn afterwards.
void RegistryWindow::busca()
{
    if (m_spec.search)
        m_spec.search(*this);
    else
        BuscaDialog::busca(m_s, m_t, this);
    refresh();
}

void RegistryWindow::edita()
{
    // The redraw comes before the message, so the window already shows the missing row while the
    // message is open.
    if (!hasCurrentRow()) {
        refresh();
        tell(QStringLiteral("Não há registro para editar: a tabela está vazia ou fora de um registro."));
        return;
    }
    m_t.skip(0);   // the row as it is in the file now
    // Taken after the reread above, so desfaz() puts back the values the row had when editing
    // began.
    m_copy = m_t.rowValues();
    m_editRecno = m_t.recno();
    m_lnovo = false;
    setEditMode(true);
    refresh();
    focusEditBox();
}

// A newRow hook must leave the table on the row it added, because the row number is read right
// after it. m_copy is not taken: desfaz() removes a new row instead of restoring it.
void RegistryWindow::novo()
{
    if (m_spec.newRow)
        m_spec.newRow(*this);
    else
        m_t.appendBlank();
    m_editRecno = m_t.recno();
    m_lnovo = true;
    setEditMode(true);
    refresh();
    focusEditBox();
}

void RegistryWindow::apaga()
{
    if (!hasCurrentRow()) {
        refresh();
        tell(QStringLiteral("Não há registro para apagar: a tabela está vazia ou fora de um registro."));
        return;
    }
    if (m_s.ui.message(QStringLiteral("Confirme a exclusão "), QStringLiteral("Aviso"), MsgIcon::Question,
                       MsgButtons::YesNo, MsgResult::No)
        != MsgResult::Yes)
        return;
    // The hook runs after the user has confirmed and while the row is still current, so it can
    // read the row's values.
    if (m_spec.beforeDelete)
        m_spec.beforeDelete(*this);
    m_t.remove();
    m_t.skip(-1);   // the row before, or the first row when it was the first
    refresh();
}

// Ignored while editing. The frame's close control does not come through here but goes to
// reject(), which closes in either mode.
void RegistryWindow::fim()
{
    if (m_editing)
        return;
    reject();
}

void RegistryWindow::salva()
{
    if (!m_editing)
        return;
    // When the focused box refuses its value the window stays in edit mode and nothing is flushed.
    if (!BoundField::commitFocused(m_boxes))
        return;
    // This must come before setEditMode(false), after which standOnEditRow() no longer moves the
    // table.
    standOnEditRow();
    setEditMode(false);
    m_t.flush();
    m_lnovo = false;
    refresh();
}

// Accepted values are already in the row, so undoing means writing again. A new row is removed and
// the table steps back one; an edited row gets the whole field copy back, including fields without
// a box. At the end of the table neither the removal nor the copy is done.
void RegistryWindow::desfaz()
{
    if (!m_editing)
        return;
    for (BoundField* b : m_boxes)
        b->abandon();
    standOnEditRow();
    if (m_lnovo) {
        if (!m_t.eof() && !m_t.isDeleted())
            m_t.remove();
        m_t.skip(-1);
    } else if (!m_t.eof()) {
        m_t.setRowValues(m_copy);
    }
    m_lnovo = false;
    setEditMode(false);
    m_t.flush();
    refresh();
}

// m_closing is set first, so a repeated call skips the commit and the hook, and event() stops
// redrawing. The hook runs after the last box is committed and can see its value.
void RegistryWindow::reject()
{
    if (!m_closing) {
        m_closing = true;
        // What was typed into the box being left is kept.
        for (BoundField* b : m_boxes)
            if (b->box() && b->box()->hasFocus() && b->isEntered()) {
                // A table error while keeping the last value does not hold the window open;
                // closing goes on.
                try {
                    b->commit();
                } catch (const TableError&) {
                }
            }
        if (m_spec.onClose)
            m_spec.onClose(*this);
    }
    QDialog::reject();
}

// While editing only the table position is restored: a refresh() would reload the boxes and could
// replace text still being typed. The work is done before the base class sees the activation.
bool RegistryWindow::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate && !m_closing) {
        // Another window may have moved the shared table meanwhile.
        if (m_editing)
            standOnEditRow();
        else
            refresh();
    }
    return QDialog::event(e);
}

// QDialog itself would close on Escape and click the default button on Enter, so these keys are
// handled here and not passed on.
void RegistryWindow::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Escape:
        e->accept();   // the window closes by "Fim" or its close control only
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();   // Enter leaves a box as Tab does
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}
