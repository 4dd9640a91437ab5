#pragma once
// The registry window pattern: one row of a shared table shown in bound boxes, under the
// button row "|<", "<", ">", ">|", "Busca", "Edita", "Novo", "Apaga", "Fim", "Salva", "Desfaz".
//
// - It opens in browse mode: the nine browse buttons enabled, "Salva" and "Desfaz" and every
//   box disabled. "Edita" and "Novo" switch to edit mode: the nine disabled, "Salva" and
//   "Desfaz" enabled, the boxes enabled but those the registry keeps off.
// - Each accepted box value is written into the shared row at once; nothing else is held back
//   and no lock is held while editing. "Salva" only writes the table through to disk.
// - The edit state is this window's own: `lnovo` (the row on screen was appended by "Novo" and
//   not yet saved) and the field copy taken by "Edita" (`aeditacampos`), one value per field.
//   A window opened over another keeps the other's state untouched.
// - While editing, the boxes write into the row being edited: if another window moved the
//   shared table meanwhile, the table is put back on that row first.
// - On an empty table, or one standing past its last row, the boxes show blank values and a
//   note says there is no row; "Edita" and "Apaga" then say so instead of acting.
// - Closing it by its frame in edit mode keeps what was typed (a row appended by "Novo" stays).

#include "lib/ui/RegistrySpec.h"

#include <QDialog>
#include <QHash>
#include <QVariant>

#include <vector>

class BoundField;
class ITable;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

class RegistryWindow : public QDialog {
    Q_OBJECT
public:
    RegistryWindow(Session& s, RegistrySpec spec, QWidget* parent = nullptr);
    ~RegistryWindow() override;

    // Opens the window as its registry says: a modeless window shown beside the others (it
    // deletes itself when closed; when the registry's window is open already over `parent`,
    // that one is brought forward and returned), or a modal one that returns when closed
    // (nullptr then).
    static RegistryWindow* open(Session& s, RegistrySpec spec, QWidget* parent);

    Session& session() const { return m_s; }
    ITable& table() const { return m_t; }
    const RegistrySpec& spec() const { return m_spec; }

    bool isEditing() const { return m_editing; }
    bool lnovo() const { return m_lnovo; }
    const std::vector<QVariant>& aeditacampos() const { return m_copy; }
    int editRecno() const { return m_editRecno; }

    BoundField* box(const QString& field) const;
    QLineEdit* besideBox(const QString& field) const;
    QPushButton* button(const QString& caption) const;
    QLabel* noRowNote() const { return m_noRow; }

    // Shows the table's current row in every box.
    void refresh();

    // The buttons.
    void primeiro();
    void anterior();
    void proximo();
    void ultimo();
    void busca();
    void edita();
    void novo();
    void apaga();
    void fim();
    void salva();
    void desfaz();

public slots:
    void reject() override;   // the close control

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    QPushButton* addButton(const QString& caption);
    void setEditMode(bool editing);
    bool standOnEditRow();
    void showBeside();          // the texts beside the boxes, for the row on screen
    void focusEditBox();        // the registry's focus box, on entering edit mode
    bool hasCurrentRow() const;
    void tell(const QString& text);
    template <class F>
    void guarded(F&& step);

    Session& m_s;
    RegistrySpec m_spec;
    ITable& m_t;
    std::vector<BoundField*> m_boxes;
    std::vector<const RegistryBox*> m_boxSpecs;
    QHash<QString, QLineEdit*> m_beside;
    QHash<QString, QPushButton*> m_buttons;
    std::vector<QPushButton*> m_browseButtons;
    QLabel* m_noRow = nullptr;
    bool m_editing = false;
    bool m_lnovo = false;
    int m_editRecno = 0;
    std::vector<QVariant> m_copy;
    bool m_closing = false;
};
