#pragma once
// A text box with an optional picture of digit and character places between literal
// characters ("99:99", "99/99/9999", "99", "99,999", the clock-code picture "xx/xx/...",
// "99999-999"): 9 takes a digit, x or X any character, every other character is a literal
// that the box keeps in place. By default the value read from the box holds the literals
// ("08:30"); with storeLiterals off it holds only the typed places ("12345678" for a cep).
// An upper-case box turns every typed letter into a capital by the Brazilian Portuguese
// rules, so accented letters keep their accents ("ção" -> "ÇÃO"); a value put into the box
// is shown as it is, in the case it was stored.
//
// A masked box that takes the focus (Tab, a click, a window moving the focus into it) puts the
// cursor on its first place with its text selected, so that typing always lands: a full mask
// with the cursor at its end would drop every digit. A click that gives the box the focus does
// the same, wherever it fell, and so does a click past its last place; other clicks place the
// cursor where they fall.

#include <QLineEdit>

class MaskedEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit MaskedEdit(QWidget* parent = nullptr);
    MaskedEdit(const QString& picture, QWidget* parent = nullptr);

    void setPicture(const QString& picture);   // empty: free text
    QString picture() const { return m_picture; }

    void setUpperCase(bool on) { m_upper = on; }
    bool upperCase() const { return m_upper; }

    void setStoreLiterals(bool on) { m_storeLiterals = on; }
    bool storeLiterals() const { return m_storeLiterals; }

    // What the box holds, as it is stored. A time box ("99:99") gives its text as shown, each
    // blank in its place ("8 :3" after typing 8, Right, 3), blanks at the end dropped; the
    // window's check completes it.
    QString value() const;
    void setValue(const QString& v);
    bool isTimeBox() const;

    // The cursor to the first place with the whole text selected. Also called by the windows
    // that give the focus back to a box after refusing its value.
    void toFirstPlace();

    // The Qt input mask for a picture (exposed for the tests of the kit).
    static QString qtMaskFor(const QString& picture);
    static QString toUpperPtBr(const QString& s);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QString m_picture;
    bool m_upper = false;
    bool m_storeLiterals = true;
    bool m_fresh = true;          // not entered since its value was set
    bool m_clickEntered = false;  // the focus came with a mouse press not handled yet
};
