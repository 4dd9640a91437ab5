/*
 * Builds the description of a registry window in which a clock layout is edited: the start
 * position and width of the items in a punch line, then the entry and exit codes. pontoeleSpec
 * turns a small item table into pairs of boxes, adds the two code boxes and hangs the fixed
 * example below them; openPontoele passes the result to RegistryWindow::open. The lambdas stored
 * in the spec run later, so they work on the window handed to them and keep nothing of the
 * builder's locals by reference.
 */
#include "clock/ui/ClockLayoutWindow.h"

#include "lib/ui/BoundField.h"
#include "lib/ui/MaskedEdit.h"
#include "lib/ui/RegistryWindow.h"
#include "table/ITable.h"

#include <QFontDatabase>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Ten places of two characters, each closed by a slash, 30 characters in all.
const QString kCodePicture = QStringLiteral("xx/xx/xx/xx/xx/xx/xx/xx/xx/xx/");

// The fixed note and the example under "Exemplo de Layout".
QWidget* example(RegistryWindow& w)
{
    auto* box = new QWidget(&w);
    box->setObjectName(QStringLiteral("exemplo"));
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(0, 4, 0, 0);
    auto* note = new QLabel(
        QStringLiteral("ATENÇÃO: Se o coletor não tiver código para entrada e saída, deixe em branco estes campos"));
    note->setWordWrap(true);
    v->addWidget(note);
    auto* title = new QLabel(QStringLiteral("<b>Exemplo de Layout</b>"));
    v->addWidget(title);
    // The first two lines are a ruler, tens above units, so a position is read downwards. In the
    // sample line positions 16-17 hold "15" (Dia), 18-19 "06" (Mes), 22-23 "08" (Hora) and 24-25
    // "31" (Minuto), matching the pairs listed below it.
    auto* sample = new QLabel(QStringLiteral("         1111111111222222222233333\n"
                                             "1234567890123456789012345678901234\n"
                                             "0000000000012341506000831311"));
    // The ruler works only if all characters are equally wide.
    sample->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    sample->setTextInteractionFlags(Qt::NoTextInteraction);
    v->addWidget(sample);
    auto* items = new QLabel(QStringLiteral("Matricula (1,15)  Dia(16,2)  Mes(18,2)  Ano(20,2)  Hora(22,2)\n"
                                            "Minuto(24,2)  Segundo(26,2)  Movimento(28,1)      (Inicio, Tamanho )"));
    v->addWidget(items);
    return box;
}

// A code box keeps its blank slots with their slashes ("00/02/  /  /..."): the box's text
// drops the blanks of the unfilled places, what it shows does not.
RegistryBox codeBox(const QString& label, const QString& field)
{
    // The check overwrites the value with the displayed text and accepts it. The field name is
    // captured by copy because the check runs after codeBox has returned.
    return RegistryBox::of(label, field).withPicture(kCodePicture).withCheck([field](RegistryWindow& w, QVariant& v) {
        if (const auto* e = qobject_cast<const MaskedEdit*>(w.box(field)->box()))
            v = e->displayText();
        return true;
    });
}

} // namespace

RegistrySpec pontoeleSpec(Session& s)
{
    (void)s;
    RegistrySpec r;
    r.name = QStringLiteral("pontoele");
    r.caption = QStringLiteral("DEFINIÇÕES DOS LAYOUT DOS PONTOS ELETRÔNICOS");
    r.alias = QStringLiteral("pontoele");
    r.openOrder = QStringLiteral("pontoele1");
    // A blank layout: every number 0, every text blank.
    r.newRow = [](RegistryWindow& w) { w.table().appendBlank(); };
    r.focusField = QStringLiteral("relogio");
    r.boxes.push_back(RegistryBox::of(QStringLiteral("Tipo de Ponto "), QStringLiteral("relogio")).upperCase().withMaxLength(10));
    struct Item {
        const char* caption;
        const char* prefix;
        bool masked;
    };
    // The prefix names two fields: "mat" gives matini for the start and mattam for the width.
    // Campo1 and Campo2 are the two unmasked items, so their boxes get no "99" picture.
    static const Item items[] = {{"Matrícula", "mat", true},        {"Dia", "dia", true},       {"Mes", "mes", true},
                                 {"Ano", "ano", true},              {"Hora", "hora", true},     {"Minuto", "minuto", true},
                                 {"Segundo", "segundo", true},      {"Movimento", "movi", true}, {"Campo1", "campo1", false},
                                 {"Campo2", "campo2", false}};
    bool first = true;
    for (const Item& it : items) {
        const QString prefix = QString::fromLatin1(it.prefix);
        RegistryBox start = RegistryBox::of(QString::fromUtf8(it.caption), prefix + QStringLiteral("ini")).withWidth(3);
        RegistryBox width = RegistryBox::of(QString(), prefix + QStringLiteral("tam")).withWidth(3).onSameLine();
        if (it.masked) {
            start.withPicture(QStringLiteral("99"));
            width.withPicture(QStringLiteral("99"));
        }
        // The heading stands once, above the first pair, and serves the whole column.
        if (first)
            start.withHeading(QStringLiteral("Início / Tamanho"));
        first = false;
        // The list takes copies, so picture and heading must be set before this point.
        r.boxes.push_back(start);
        r.boxes.push_back(width);
    }
    r.boxes.push_back(codeBox(QStringLiteral("Códigos de Entrada"), QStringLiteral("codigoent")));
    r.boxes.push_back(codeBox(QStringLiteral("Códigos de Saída"), QStringLiteral("codigosai")));
    r.below = [](RegistryWindow& w) { return example(w); };
    return r;
}

RegistryWindow* openPontoele(Session& s, QWidget* parent) { return RegistryWindow::open(s, pontoeleSpec(s), parent); }
