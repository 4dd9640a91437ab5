/*
 * Ties one input box to a table field or a program variable and carries values both ways.
 * refresh() reads the bound value into the box and keeps a snapshot of what is shown; commit()
 * compares the box with that snapshot, runs the optional check, writes and refreshes again. An
 * event filter starts commit() when the focus leaves, while check boxes write on each click. The
 * flags for entered, leaving and refused link these steps: they keep a commit from nesting and let
 * a refused box regain the focus.
 */
#include "lib/ui/BoundField.h"

#include "lib/ui/BoxPalette.h"
#include "lib/ui/DateEdit.h"
#include "lib/ui/FieldText.h"
#include "lib/ui/MaskedEdit.h"
#include "table/ITable.h"
#include "table/TableError.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

namespace {
bool isIgnoredFocusReason(Qt::FocusReason r)
{
    // Another window (a message box among them), a popup or the menu bar took the focus; the
    // box is not being left. PopupFocusReason is also how a refused box gets its focus back.
    return r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason || r == Qt::MenuBarFocusReason;
}

// A widget with a focus proxy is passed over, because setFocus() on it would send the focus to the
// proxy.
bool acceptsTabFocus(QWidget* w)
{
    return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
}
} // namespace

// The box becomes the parent, so the binding is deleted with it. The table is held by pointer and
// must outlive the binding's use of it.
BoundField::BoundField(QWidget* box, ITable& table, const QString& field)
    : QObject(box), m_box(box), m_table(&table), m_field(table.requireField(field))
{
    m_def = table.fields()[static_cast<size_t>(m_field)];
    attach();
}

BoundField::BoundField(QWidget* box, const FieldDef& type, Getter get, Setter set)
    : QObject(box), m_box(box), m_def(type), m_get(std::move(get)), m_set(std::move(set))
{
    attach();
}

// The lambdas hold a reference to the variable, so it must live as long as the box can still be
// refreshed or committed. The same holds for the other overloads.
BoundField* BoundField::onVariable(QWidget* box, int& v)
{
    return new BoundField(box, FieldDef::N(QStringLiteral("variavel"), 10), [&v] { return QVariant(v); },
                          [&v](const QVariant& x) { v = x.toInt(); });
}

BoundField* BoundField::onVariable(QWidget* box, double& v)
{
    return new BoundField(box, FieldDef::N(QStringLiteral("variavel"), 20, 4), [&v] { return QVariant(v); },
                          [&v](const QVariant& x) { v = x.toDouble(); });
}

BoundField* BoundField::onVariable(QWidget* box, QString& v)
{
    return new BoundField(box, FieldDef::C(QStringLiteral("variavel"), 254), [&v] { return QVariant(v); },
                          [&v](const QVariant& x) { v = x.toString(); });
}

BoundField* BoundField::onVariable(QWidget* box, QDate& v)
{
    return new BoundField(box, FieldDef::D(QStringLiteral("variavel")), [&v] { return QVariant(v); },
                          [&v](const QVariant& x) { v = x.toDate(); });
}

BoundField* BoundField::onVariable(QWidget* box, bool& v)
{
    return new BoundField(box, FieldDef::L(QStringLiteral("variavel")), [&v] { return QVariant(v); },
                          [&v](const QVariant& x) { v = x.toBool(); });
}

void BoundField::attach()
{
    m_box->installEventFilter(this);
    // A window that browses switches its boxes off: what they hold stays readable.
    BoxPalette::readableWhenDisabled(m_box);
    if (auto* cb = qobject_cast<QCheckBox*>(m_box.data()))
        connect(cb, &QAbstractButton::clicked, this, &BoundField::onCheckBoxClicked);
    refresh();
}

// Either function may be empty, and the conversion by field type then applies in that direction.
// The box is redrawn at once in the new format.
void BoundField::setFormat(std::function<QString(const QVariant&)> show, std::function<QVariant(const QString&)> read)
{
    m_show = std::move(show);
    m_read = std::move(read);
    refresh();
}

void BoundField::setReadOnly(bool on)
{
    m_readOnly = on;
    if (auto* le = qobject_cast<QLineEdit*>(m_box.data()))
        le->setReadOnly(on);
    else if (auto* sb = qobject_cast<QAbstractSpinBox*>(m_box.data()))
        sb->setReadOnly(on);
    else if (auto* cb = qobject_cast<QAbstractButton*>(m_box.data()))
        cb->setAttribute(Qt::WA_TransparentForMouseEvents, on);
}

void BoundField::setEnabled(bool on)
{
    if (m_box)
        m_box->setEnabled(on);
}

bool BoundField::isEnabled() const
{
    return m_box && m_box->isEnabled();
}

QVariant BoundField::boundValue() const
{
    if (m_table) {
        // Without a current row the box shows what an empty text means for the field's type.
        if (m_table->eof())
            return fieldtext::read(m_def, QString());
        return m_table->value(m_field);
    }
    return m_get ? m_get() : QVariant();
}

QVariant BoundField::boxValue() const
{
    QWidget* w = m_box.data();
    if (auto* cb = qobject_cast<QCheckBox*>(w))
        return cb->isChecked();
    // A spin box over a text field gives its number as digits, so the value keeps the field's
    // type.
    if (auto* sb = qobject_cast<QSpinBox*>(w))
        return m_def.type == FieldType::Character ? QVariant(QString::number(sb->value())) : QVariant(double(sb->value()));
    // Date and masked boxes are tried before the plain line edit, so that their own reading of the
    // text is used.
    if (auto* de = qobject_cast<DateEdit*>(w))
        return m_read ? m_read(de->text()) : QVariant(de->date());
    QString text;
    if (auto* me = qobject_cast<MaskedEdit*>(w))
        text = me->value();
    else if (auto* le = qobject_cast<QLineEdit*>(w))
        text = le->text();
    if (m_read)
        return m_read(text);
    return fieldtext::read(m_def, text);
}

void BoundField::setBoxValue(const QVariant& v)
{
    QWidget* w = m_box.data();
    if (!w)
        return;
    if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        // Signals are held back so that filling the box does not look like an action of the user
        // to connected slots.
        const QSignalBlocker block(cb);
        cb->setChecked(v.toBool());
    } else if (auto* sb = qobject_cast<QSpinBox*>(w)) {
        const QSignalBlocker block(sb);
        sb->setValue(v.toInt());
    } else if (auto* de = qobject_cast<DateEdit*>(w)) {
        if (m_show)
            de->setValue(m_show(v));
        else
            de->setDate(v.toDate());
    } else {
        const QString text = m_show ? m_show(v) : fieldtext::show(m_def, v);
        if (auto* me = qobject_cast<MaskedEdit*>(w))
            me->setValue(text);
        else if (auto* le = qobject_cast<QLineEdit*>(w)) {
            le->setText(text);
            le->setModified(false);
        }
    }
    // Taken from the box after filling it, so whatever form the box gives the text counts as
    // unchanged in commit().
    m_shown = boxSnapshot();
}

QString BoundField::boxSnapshot() const
{
    QWidget* w = m_box.data();
    if (auto* cb = qobject_cast<QCheckBox*>(w))
        return cb->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto* sb = qobject_cast<QSpinBox*>(w))
        return sb->text();
    if (auto* le = qobject_cast<QLineEdit*>(w))
        return le->displayText();
    return {};
}

void BoundField::refresh()
{
    // A table error goes to the error sink instead of the caller, and a failed read leaves the box
    // as it was.
    try {
        setBoxValue(boundValue());
    } catch (const TableError& e) {
        if (m_errorSink)
            m_errorSink(e.message());
    }
}

BoundField* BoundField::byField(const std::vector<BoundField*>& boxes, const QString& field)
{
    for (BoundField* b : boxes)
        if (b->fieldName().compare(field, Qt::CaseInsensitive) == 0)
            return b;
    return nullptr;
}

bool BoundField::commitFocused(const std::vector<BoundField*>& boxes)
{
    // For actions that run without moving the focus, such as a shortcut: the box being edited is
    // committed now, and an earlier box in the list that is still refused blocks the action. With
    // nothing pending the answer is true.
    for (BoundField* b : boxes) {
        if (b->box() && b->box()->hasFocus() && b->isEntered())
            return b->commit();
        if (b->wasRefused())
            return false;
    }
    return true;
}

void BoundField::write(const QVariant& v)
{
    if (m_table) {
        // A guard that says no drops the write without a message; the refresh after it in commit()
        // brings the bound value back into the box.
        if (m_rowGuard && !m_rowGuard())
            return;
        if (m_table->eof()) {
            // No row to write into: say so rather than lose the text silently.
            if (m_errorSink)
                m_errorSink(QStringLiteral("Não há registro atual em %1: o valor digitado não foi gravado.")
                                .arg(m_table->alias().toUpper()));
            return;
        }
        m_table->set(m_field, v);
    } else if (m_set) {
        m_set(v);
    }
}

bool BoundField::commit()
{
    // The check may open a message box and shift the focus while a commit is running. A nested
    // call therefore does nothing and repeats the last known outcome.
    if (!m_box || m_leaving)
        return !m_refused;
    m_leaving = true;
    bool ok = true;
    try {
        if (!m_readOnly) {
            QVariant v = boxValue();
            // The check may alter `v`, so the value as typed is kept for comparison. If the check
            // pads an untouched code "7" to "007", `changed` is false but the values may differ,
            // and the new form is written.
            const QVariant typed = v;
            const bool changed = boxSnapshot() != m_shown;
            // A value the check only put in its standard form is written back, but not when
            // the table stands on no row (a new card just undone): nothing was typed.
            const bool noRow = m_table && m_table->eof();
            if (m_check && !m_check(v)) {
                ok = false;
            } else if (changed || (!noRow && !fieldtext::sameValue(m_def, v, typed))) {
                write(v);
                // Shows the value as stored and renews the snapshot, so a second commit without
                // typing has no change to write.
                refresh();
            }
        }
    } catch (const TableError& e) {
        ok = false;
        if (m_errorSink)
            m_errorSink(e.message());
    }
    m_leaving = false;
    m_refused = !ok;
    if (ok) {
        // Cleared on success alone: a refused box still counts as entered, so leaving it again
        // repeats the check.
        m_entered = false;
        if (m_afterLeave)
            m_afterLeave();
    } else {
        QPointer<QWidget> box = m_box;
        // The focus is still moving during this call, so it is taken back from the event loop. The
        // popup reason keeps the entry condition from being asked again, and the guarded pointer
        // covers a box deleted meanwhile.
        QTimer::singleShot(0, this, [box] {
            if (box && box->isEnabled() && box->isVisible()) {
                box->setFocus(Qt::PopupFocusReason);
                if (auto* me = qobject_cast<MaskedEdit*>(box.data()))
                    me->toFirstPlace();   // the text stays as typed, and the next typing lands
            }
        });
    }
    return ok;
}

void BoundField::onCheckBoxClicked()
{
    if (m_readOnly) {
        refresh();
        return;
    }
    // The tick has already changed when the click arrives, so this is the new state, and each
    // refusal or error below has to refresh to undo it.
    QVariant v = boxValue();
    try {
        if (m_check && !m_check(v)) {
            refresh();   // the refused tick reverts
            return;
        }
        write(v);
        refresh();
        if (m_afterLeave)
            m_afterLeave();
    } catch (const TableError& e) {
        refresh();
        if (m_errorSink)
            m_errorSink(e.message());
    }
}

void BoundField::skipFocus(bool backwards)
{
    QWidget* w = m_box.data();
    // The focus chain is a ring, so the walk ends on returning to this box. If no other widget can
    // take the focus, it stays here.
    for (QWidget* n = backwards ? w->previousInFocusChain() : w->nextInFocusChain(); n && n != w;
         n = backwards ? n->previousInFocusChain() : n->nextInFocusChain()) {
        if (n->window() == w->window() && acceptsTabFocus(n)) {
            n->setFocus(backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

bool BoundField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_box.data())
        return false;
    if (event->type() == QEvent::FocusIn) {
        auto* fe = static_cast<QFocusEvent*>(event);
        // A refused entry does not set `m_entered`, so moving on commits nothing. The move waits
        // for the event loop and keeps the direction: Shift+Tab goes on backwards, other ways of
        // entering go forwards.
        if (!isIgnoredFocusReason(fe->reason()) && m_beforeEnter && !m_beforeEnter()) {
            const bool back = fe->reason() == Qt::BacktabFocusReason;
            QPointer<BoundField> self = this;
            QTimer::singleShot(0, this, [self, back] {
                if (self && self->m_box && self->m_box->hasFocus())
                    self->skipFocus(back);
            });
        } else {
            // Entered by the keyboard or the mouse, given back after a refusal, or holding the
            // focus as its window became active.
            m_entered = true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(event);
        // Check boxes are left out because their clicks have already been written.
        if (m_entered && !m_leaving && !isIgnoredFocusReason(fe->reason())
            && !qobject_cast<QCheckBox*>(m_box.data()))
            commit();
    }
    // The event is passed on, so the box still does its own focus handling.
    return false;
}
