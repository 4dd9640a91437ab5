/*
 * Shows the current row of the card table in disabled boxes and lets the user walk through the
 * cards, then save or repair them. `bind` ties each card box to a field and records it in m_bound,
 * which `repaintCard` runs through to fetch the values again. A move first asks `mayMove`, then
 * steps the table, refreshes its relations and repaints, in that order. The constructor raises
 * `digiempresa` and closing lowers it, with m_closed keeping that to one time.
 */
#include "transfer/ui/CardBrowseWindow.h"

#include "app/Session.h"
#include "cards/CardEditGuard.h"
#include "cards/ui/ExcessBoxes.h"
#include "cards/ui/ToolButton.h"
#include "lib/ui/BoundField.h"
#include "lib/ui/BuscaDialog.h"
#include "lib/ui/RecordMoves.h"
#include "lib/ui/TitleLabel.h"
#include "transfer/CardRepair.h"
#include "transfer/ui/DriveChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The pictures "999,999" and "99,999": thousands marked with a comma.
QString thousands(const QVariant& v)
{
    // The C locale leaves out group separators by default, so the option is reset to get them:
    // 12345 becomes "12,345". The cast drops any fraction, and a null value shows as "0".
    QLocale l = QLocale::c();
    l.setNumberOptions(QLocale::DefaultNumberOptions);
    return l.toString(static_cast<qint64>(v.toDouble()));
}

} // namespace

CardBrowseWindow::CardBrowseWindow(Session& s, Kind kind, QWidget* parent)
    : QWidget(parent, Qt::Window), m_s(s), m_kind(kind), m_editor(s)
{
    const bool save = kind == Kind::Save;
    setObjectName(save ? QStringLiteral("cartaosalva") : QStringLiteral("cartaorevisa"));
    setWindowTitle(save ? QStringLiteral("SALVA CARTÃO EM DISQUETE") : QStringLiteral("REPARA OS CARTÕES"));
    // Stored here and run later, when `salvaCartao` is given m_drive; it captures this window,
    // which must therefore still exist at that time.
    m_drive.chooseDrive = [this] {
        DriveChooser chooser(m_s, this);
        chooser.exec();
        // The messages that follow go over this window, not over the main window.
        QApplication::setActiveWindow(this);
        raise();
    };

    m_editor.relateCardTable();
    // A table standing past its last row has no card to show, so it goes to the bottom one. While
    // a card is being edited the table stays where it is, since moving it would take the row from
    // under the editor.
    if (!cardBeingEdited(m_s) && m_editor.cartao().eof())
        m_editor.cartao().bottom();
    m_s.setDigiempresa(1);

    // The layout must exist before the two build calls, as both fetch it back with layout() and
    // cast it to QVBoxLayout.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(newTitleLabel(QStringLiteral("CARTAO"), this));
    buildBoxes();
    buildButtons();
    repaintCard();
}

CardBrowseWindow::~CardBrowseWindow()
{
    // Covers a window destroyed without a close event. After a normal close the value is left
    // alone, because another window opened since then may have set it to 1 again.
    if (!m_closed)
        m_s.setDigiempresa(0);
}

// Registers a box twice: in m_bound for repainting and in m_boxes for lookup by field name. The
// new field goes to the end of m_bound, which lets a caller reach it with back() straight after
// this call. The box itself is returned, ready for a layout.
QWidget* CardBrowseWindow::bind(QWidget* box, const QString& field)
{
    box->setObjectName(QStringLiteral("fld_") + field);
    auto* b = new BoundField(box, m_editor.cartao(), field);
    b->setEnabled(false);
    m_bound.push_back(b);
    m_boxes.insert(field, box);
    return box;
}

void CardBrowseWindow::buildBoxes()
{
    const bool save = m_kind == Kind::Save;
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    // A positive `chars` fixes the width at that many letters W plus 12 pixels; 0 leaves the width
    // to the grid, for the long texts.
    auto text = [this](const QString& field, int chars) {
        auto* e = new QLineEdit(this);
        if (chars > 0)
            e->setFixedWidth(fontMetrics().horizontalAdvance(QString(chars, QLatin1Char('W'))) + 12);
        return bind(e, field);
    };
    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(label(QStringLiteral("Inclusão:")), r, 0);
    grid->addWidget(text(QStringLiteral("inclusao"), 7), r, 1);
    grid->addWidget(label(QStringLiteral("Protocolo:")), r, 2);
    auto* protocolo = new QLineEdit(this);
    protocolo->setAlignment(Qt::AlignRight);
    protocolo->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000,0000")) + 12);
    bind(protocolo, QStringLiteral("protocolo"));
    // back() is the `protocolo` field only because `bind` has just run; another bind in between
    // would give the format to the wrong box. The second function reverses the first, reading
    // "12,345" as 12345.
    m_bound.back()->setFormat(thousands, [](const QString& t) { return QVariant(QString(t).remove(QLatin1Char(',')).toDouble()); });
    grid->addWidget(protocolo, r, 3);

    ++r;
    grid->addWidget(label(QStringLiteral("Nr. Processo:")), r, 0);
    grid->addWidget(text(QStringLiteral("nr"), 0), r, 1);
    grid->addWidget(label(QStringLiteral("Junta:")), r, 2);
    grid->addWidget(text(QStringLiteral("junta"), 0), r, 3, 1, 3);

    ++r;
    grid->addWidget(label(QStringLiteral("Empresa:")), r, 0);
    grid->addWidget(text(QStringLiteral("empresa"), 0), r, 1, 1, 3);
    grid->addWidget(text(QStringLiteral("id_empresa"), 5), r, 4);

    ++r;
    grid->addWidget(label(QStringLiteral("Empregado:")), r, 0);
    grid->addWidget(text(QStringLiteral("empregado"), 0), r, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("Matricula")), r, 4);
    grid->addWidget(text(QStringLiteral("matricula"), 8), r, 5);
    grid->addWidget(label(QStringLiteral("Ativo:")), r, 6);
    grid->addWidget(bind(new QCheckBox(this), QStringLiteral("ativo")), r, 7);

    ++r;
    grid->addWidget(label(QStringLiteral("Cidade:")), r, 0);
    auto* cityRow = new QHBoxLayout;
    auto* cidade = new QLineEdit(this);
    cidade->setAlignment(Qt::AlignRight);
    cidade->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00,0000")) + 12);
    bind(cidade, QStringLiteral("cidade"));
    m_bound.back()->setFormat(thousands, [](const QString& t) { return QVariant(QString(t).remove(QLatin1Char(',')).toDouble()); });
    cityRow->addWidget(cidade);
    auto* cityName = new QLineEdit(this);
    cityName->setObjectName(QStringLiteral("fld_nomecidade"));
    // The name comes from the city table, not the card, so `bind` cannot be used. It is registered
    // by hand under "nomecidade", because the key "cidade" already belongs to the code box and a
    // second insert would replace it.
    auto* cn = new BoundField(cityName, m_s.ws.get(QStringLiteral("cidade")), QStringLiteral("cidade"));
    cn->setEnabled(false);
    m_bound.push_back(cn);
    m_boxes.insert(QStringLiteral("nomecidade"), cityName);
    cityRow->addWidget(cityName, 1);
    grid->addLayout(cityRow, r, 1, 1, 3);
    if (save) {
        grid->addWidget(label(QStringLiteral("Nr. Entradas:")), r, 4);
        grid->addWidget(text(QStringLiteral("colunas"), 2), r, 5);
    }

    ++r;
    grid->addWidget(label(QStringLiteral("Tipo Red.Not.")), r, 0);
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(text(QStringLiteral("portuario"), 1));
    auto* typeName = new QLineEdit(this);
    typeName->setObjectName(QStringLiteral("fld_nometipo"));
    // Same arrangement as the city name: the description is read from the related table
    // `reducoes`, while `portuario` beside it is the card's own code.
    auto* tn = new BoundField(typeName, m_s.ws.get(QStringLiteral("reducoes")), QStringLiteral("descricao"));
    tn->setEnabled(false);
    m_bound.push_back(tn);
    m_boxes.insert(QStringLiteral("nometipo"), typeName);
    typeRow->addWidget(typeName, 1);
    grid->addLayout(typeRow, r, 1, 1, 3);

    for (int i = 1; i <= 2; ++i) {
        ++r;
        grid->addWidget(label(QStringLiteral("Rodapé %1:").arg(i)), r, 0);
        grid->addWidget(text(QStringLiteral("roda%1").arg(i), 0), r, 1, 1, 7);
    }

    if (save) {
        ++r;
        // The boxes are made through `text`, so they are bound, disabled and repainted like the
        // others.
        grid->addWidget(excessBoxes(this, [&](const QString& field) { return text(field, 4); }), r, 0, 1, 8);
    }

    ++r;
    auto* night = new QHBoxLayout;
    if (save) {
        night->addWidget(label(QStringLiteral("Início")));
        night->addWidget(text(QStringLiteral("dtinicio"), 7));
        night->addWidget(label(QStringLiteral("Final")));
        night->addWidget(text(QStringLiteral("dtfinal"), 7));
    }
    night->addWidget(label(QStringLiteral("H.N.Inicio")));
    night->addWidget(text(QStringLiteral("ininoturno"), 4));
    night->addWidget(label(QStringLiteral("H.N.Término")));
    night->addWidget(text(QStringLiteral("fimnoturno"), 4));
    night->addWidget(label(QStringLiteral("Aplica Redução")));
    night->addWidget(text(QStringLiteral("reducao"), 1));
    if (save) {
        night->addWidget(label(QStringLiteral("Decimal / Hora")));
        night->addWidget(text(QStringLiteral("decimal"), 1));
    }
    night->addStretch(1);
    grid->addLayout(night, r, 0, 1, 8);

    auto* v = static_cast<QVBoxLayout*>(layout());
    v->addLayout(grid);

    if (!save) {
        auto* texts = new QVBoxLayout;
        texts->addWidget(label(QStringLiteral("Repara os cartões  onde aparecem dias em branco.")));
        auto* atencao = label(QStringLiteral("Atenção:"));
        QFont bold = atencao->font();
        bold.setBold(true);
        atencao->setFont(bold);
        texts->addWidget(atencao);
        auto* obs = label(QStringLiteral("Obs.: Este problema é causado geralmente por falhas no microcomputador, "
                                         "se está frequente, sugerimos uma revisão por um técnico especializado."));
        obs->setWordWrap(true);
        texts->addWidget(obs);
        v->addLayout(texts);
    }
}

// The caption doubles as the key for `button`, so captions within one window must differ.
QPushButton* CardBrowseWindow::addButton(const QString& caption, void (CardBrowseWindow::*slot)())
{
    QPushButton* b = toolButton(caption, this);
    connect(b, &QPushButton::clicked, this, slot);
    m_buttons.insert(caption, b);
    return b;
}

void CardBrowseWindow::buildButtons()
{
    auto* row = new QHBoxLayout;
    row->addWidget(addButton(QStringLiteral("|<"), &CardBrowseWindow::primeiro));
    row->addWidget(addButton(QStringLiteral("<"), &CardBrowseWindow::anterior));
    row->addWidget(addButton(QStringLiteral(">"), &CardBrowseWindow::proximo));
    row->addWidget(addButton(QStringLiteral(">|"), &CardBrowseWindow::ultimo));
    row->addWidget(addButton(QStringLiteral("Busca"), &CardBrowseWindow::busca));
    // Just one of the two is created, so `button` gives null for the other kind's caption.
    if (m_kind == Kind::Save)
        row->addWidget(addButton(QStringLiteral("Salvar"), &CardBrowseWindow::salvar));
    else
        row->addWidget(addButton(QStringLiteral("Reparar"), &CardBrowseWindow::reparar));
    row->addWidget(addButton(QStringLiteral("Fechar"), &CardBrowseWindow::fechar));
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

// Reads the rows the tables now stand on and moves nothing; after a move the relations must be
// refreshed first.
void CardBrowseWindow::repaintCard()
{
    for (BoundField* b : m_bound)
        b->refresh();
}

// False means that the user has already been told why, so callers simply return.
bool CardBrowseWindow::mayMove()
{
    if (!cardBeingEdited(m_s))
        return true;
    m_s.ui.message(cardBeingEditedMessage(), QStringLiteral("ATENÇÃO"), MsgIcon::Exclamation, MsgButtons::Ok,
                   MsgResult::Ok);
    return false;
}

void CardBrowseWindow::move(void (*step)(ITable&))
{
    if (!mayMove())
        return;
    ITable& t = m_editor.cartao();
    step(t);
    // Brings the related city and reduction rows to the new card; without it their names could
    // still be those of the card just left.
    t.refreshRelations();
    repaintCard();
}

void CardBrowseWindow::primeiro() { move(&recordmoves::first); }
void CardBrowseWindow::anterior() { move(&recordmoves::previous); }
void CardBrowseWindow::proximo() { move(&recordmoves::next); }
void CardBrowseWindow::ultimo() { move(&recordmoves::last); }

void CardBrowseWindow::busca()
{
    // Asked before the search dialog opens, since the search itself may move the card table.
    if (!mayMove())
        return;
    ITable& t = m_editor.cartao();
    BuscaDialog::busca(m_s, t, this);
    t.refreshRelations();
    repaintCard();
}

void CardBrowseWindow::salvar()
{
    salvaCartao(m_s, m_editor, m_drive);
    // Repainted whatever the outcome, so the boxes match the card row as the routine left it.
    repaintCard();
}

void CardBrowseWindow::reparar()
{
    reparaCartao(m_s, m_editor);
    repaintCard();
}

void CardBrowseWindow::fechar() { close(); }

void CardBrowseWindow::closeEvent(QCloseEvent* e)
{
    // A window can be closed more than once, and the release must happen only the first time. The
    // table is looked up with `find` and tested, so `digiempresa` still returns to 0 when `cartao`
    // is not there.
    if (!m_closed) {
        m_closed = true;
        if (ITable* t = m_s.ws.find(QStringLiteral("cartao")))
            t->clearFilter();
        m_s.setDigiempresa(0);
    }
    e->accept();
}
