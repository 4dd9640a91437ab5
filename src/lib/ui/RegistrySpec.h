#pragma once
// What one registry window is: its name and caption, its table, whether it is modal, the order
// it sets on opening, how "Novo" makes a row, its boxes (and which stay off in edit mode), the
// box that takes the focus, and the hooks where a registry departs from the pattern.

#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QWidget;
class RegistryWindow;

struct RegistryBox {
    QString label;
    QString field;
    QString picture;            // "99:99"; empty: free text
    bool upper = false;
    int maxLength = 0;          // 0: the field's width
    bool storeLiterals = true;
    bool keptOff = false;       // stays disabled in edit mode
    bool readOnly = false;      // can be entered but not changed
    int widthChars = 0;         // shown width; 0: from the field
    bool sameLine = false;      // placed on the line of the box before it, after that one
    QString heading;            // a heading on a line of its own above this box
    // A read-only box beside this one, showing a text found elsewhere (the city's name).
    std::function<QString(RegistryWindow&)> beside;
    // The box's check when it is left in edit mode, changed or not; it may replace the value.
    // False keeps the focus in the box (the check shows its own message).
    std::function<bool(RegistryWindow&, QVariant& value)> check;
    // Asked before the box takes the focus in edit mode; false passes the focus over it.
    std::function<bool(RegistryWindow&)> gate;

    static RegistryBox of(const QString& label, const QString& field)
    {
        RegistryBox b;
        b.label = label;
        b.field = field;
        return b;
    }
    RegistryBox& upperCase() { upper = true; return *this; }
    RegistryBox& off() { keptOff = true; return *this; }
    RegistryBox& readOnlyBox() { readOnly = true; return *this; }
    RegistryBox& withPicture(const QString& p) { picture = p; return *this; }
    RegistryBox& withMaxLength(int n) { maxLength = n; return *this; }
    RegistryBox& withWidth(int n) { widthChars = n; return *this; }
    RegistryBox& onSameLine() { sameLine = true; return *this; }
    RegistryBox& withHeading(const QString& h) { heading = h; return *this; }
    RegistryBox& withBeside(std::function<QString(RegistryWindow&)> f) { beside = std::move(f); return *this; }
    RegistryBox& withCheck(std::function<bool(RegistryWindow&, QVariant&)> f) { check = std::move(f); return *this; }
    RegistryBox& withGate(std::function<bool(RegistryWindow&)> f) { gate = std::move(f); return *this; }
};

struct RegistryButton {
    QString caption;
    std::function<void(RegistryWindow&)> action;
    bool browseOnly = true;     // enabled in browse mode only, like the nine browse buttons
};

struct RegistrySpec {
    QString name;               // the window's name (objectName): "empresas"
    QString caption;            // "Cadastro de Empresas"
    QString alias;              // its table
    bool modal = false;
    QString openOrder;          // the tag set when it opens; empty: as the table stands
    // "Novo": appends the new row by the registry's rule and leaves the table on it.
    std::function<void(RegistryWindow&)> newRow;
    std::vector<RegistryBox> boxes;
    QString focusField;         // the box that takes the focus in edit mode; empty: none
    QString copyName = QStringLiteral("aeditacampos");   // the field copy's name
    QString closeCaption = QStringLiteral("Fim");
    std::function<void(RegistryWindow&)> onOpen;
    std::function<void(RegistryWindow&)> onClose;
    std::vector<RegistryButton> extraButtons;   // after "Desfaz"
    // The search button: its caption and what it does (empty: "Busca", the record search).
    QString searchCaption = QStringLiteral("Busca");
    std::function<void(RegistryWindow&)> search;
    // A part of the window under the boxes (an events grid), made once the boxes stand; the
    // window owns it.
    std::function<QWidget*(RegistryWindow&)> below;
    // Runs each time the window shows the table's current row (after every move).
    std::function<void(RegistryWindow&)> onShowRow;
    // "Apaga", after the question was answered Yes, before the row is marked deleted.
    std::function<void(RegistryWindow&)> beforeDelete;
};
