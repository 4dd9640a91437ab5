#pragma once
// Ties a box to a value: a field of a table's current row, a variable, or an element of an
// array. The box shows the value whenever it is refreshed; a value typed into it is written
// as soon as the box is left (focus-out), after the box's check. The check runs on every
// leave, changed or not; when it refuses, nothing is written and the focus is given back to
// the box (the check shows its own message). A value the user did not change is not written
// again, so a change made meanwhile by another window or workstation is not overwritten.
//
// Boxes: MaskedEdit / DateEdit / QLineEdit (text), QCheckBox (written when clicked; a
// refused tick reverts), QSpinBox (its range limits what can be typed or spun).
//
// Read-only and disabled are two states: a read-only box can be entered but not changed; a
// disabled box cannot be entered. A before-enter gate that says no makes the focus skip the
// box.

#include "lib/Arr1.h"
#include "table/FieldDef.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <vector>

class ITable;

class BoundField : public QObject {
    Q_OBJECT
public:
    using Getter = std::function<QVariant()>;
    using Setter = std::function<void(const QVariant&)>;

    // A box bound to `field` of the current row of `table`.
    BoundField(QWidget* box, ITable& table, const QString& field);
    // A box bound to a value of the given type through a getter and a setter.
    BoundField(QWidget* box, const FieldDef& type, Getter get, Setter set);

    static BoundField* onVariable(QWidget* box, int& v);
    static BoundField* onVariable(QWidget* box, double& v);
    static BoundField* onVariable(QWidget* box, QString& v);
    static BoundField* onVariable(QWidget* box, QDate& v);
    static BoundField* onVariable(QWidget* box, bool& v);
    template <int N>
    static BoundField* onElement(QWidget* box, Arr1<int, N>& a, int n)
    {
        return new BoundField(box, FieldDef::N(QStringLiteral("elemento"), 10), [&a, n] { return QVariant(a(n)); },
                              [&a, n](const QVariant& v) { a(n) = v.toInt(); });
    }

    QWidget* box() const { return m_box.data(); }
    ITable* table() const { return m_table; }
    QString fieldName() const { return m_def.name; }

    // The check of every leave; it may replace the value. False refuses it.
    void setCheck(std::function<bool(QVariant& value)> check) { m_check = std::move(check); }
    // Asked when the box is about to be entered; false makes the focus skip it.
    void setBeforeEnter(std::function<bool()> gate) { m_beforeEnter = std::move(gate); }
    // Runs after an accepted leave (the value written when it had changed).
    void setAfterLeave(std::function<void()> f) { m_afterLeave = std::move(f); }
    // Runs before a write into the table; it may move the table onto the row being edited.
    // False: nothing is written.
    void setRowGuard(std::function<bool()> f) { m_rowGuard = std::move(f); }
    // Where a refused write is told (a record held by another workstation).
    void setErrorSink(std::function<void(const QString&)> f) { m_errorSink = std::move(f); }
    // How the value is shown in a text box and read back (default: by the field's type).
    void setFormat(std::function<QString(const QVariant&)> show, std::function<QVariant(const QString&)> read);

    void setReadOnly(bool on);
    bool isReadOnly() const { return m_readOnly; }
    void setEnabled(bool on);
    bool isEnabled() const;

    // Shows the bound value.
    void refresh();
    // What leaving the box does: the check, then the write. False when refused.
    bool commit();
    // The last leave was refused and the focus is being given back to the box.
    bool wasRefused() const { return m_refused; }
    // Forgets that the box was entered: its next focus-out checks and writes nothing (the
    // window is undoing or closing the edit).
    void abandon()
    {
        m_entered = false;
        m_refused = false;
    }
    // The box has the focus and has not been left yet.
    bool isEntered() const { return m_entered; }

    // The box of a window's row bound to `field` (any case); nullptr when there is none.
    static BoundField* byField(const std::vector<BoundField*>& boxes, const QString& field);
    // Leaves the focused box of a window's row as a button press does: its check and write
    // run now. False when that box refused, or a box is still refused from its last leave.
    static bool commitFocused(const std::vector<BoundField*>& boxes);

    QVariant boxValue() const;          // the value the box holds, read by the field's type
    void setBoxValue(const QVariant& v);
    QVariant boundValue() const;        // the value it is bound to, as it is now

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    QString boxSnapshot() const;
    void write(const QVariant& v);
    void skipFocus(bool backwards);
    void onCheckBoxClicked();

    QPointer<QWidget> m_box;
    ITable* m_table = nullptr;
    int m_field = -1;
    FieldDef m_def;
    Getter m_get;
    Setter m_set;
    std::function<bool(QVariant&)> m_check;
    std::function<bool()> m_beforeEnter;
    std::function<void()> m_afterLeave;
    std::function<bool()> m_rowGuard;
    std::function<void(const QString&)> m_errorSink;
    std::function<QString(const QVariant&)> m_show;
    std::function<QVariant(const QString&)> m_read;
    QString m_shown;          // what the box showed after the last refresh or write
    bool m_readOnly = false;
    bool m_entered = false;   // focus came in and the box has not been left yet
    bool m_leaving = false;
    bool m_refused = false;
};
