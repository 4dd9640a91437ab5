#pragma once
// The wait box "aguarde": a small centred window with a caption ("AGUARDE" unless the caller
// gives another) and one read-only text box, out of the Tab order, in which the running loop
// grows a bar of ">" or "#". It has a close control and no minimise or maximise control; it
// does nothing by itself.

#include <QWidget>

class QLineEdit;

class Aguarde : public QWidget {
    Q_OBJECT
public:
    explicit Aguarde(QWidget* parent = nullptr);

    void setProgress(const QString& bar);   // repainted at once: the loop does not wait for events
    QString progress() const;
    QLineEdit* progressBox() const { return m_text; }

    void centre();

private:
    QLineEdit* m_text;
};
