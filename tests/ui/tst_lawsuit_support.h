#pragma once
// Shared pieces of the lawsuit registry tests: lawyers, experts and lawsuits put into a fresh
// data folder, and pressing a window's button by its caption.

#include "tst_kit_support.h"

#include <QLineEdit>
#include <QPushButton>

namespace lawsuittest {

inline void click(QWidget* w, const QString& caption)
{
    auto* b = w->findChild<QPushButton*>(QStringLiteral("btn_") + caption);
    QVERIFY2(b, qPrintable(caption));
    QTest::mouseClick(b, Qt::LeftButton);
}

inline void addLawyer(kittest::Folder& f, int id, const QString& nome)
{
    f.t("advogado").append({{QStringLiteral("idadvogado"), double(id)}, {QStringLiteral("nome"), nome}});
}

inline void addExpert(kittest::Folder& f, int id, const QString& nome)
{
    f.t("calculista").append({{QStringLiteral("idcalculis"), double(id)}, {QStringLiteral("nome"), nome}});
}

struct Lawsuit {
    int protocolo;
    QString nr;
    QString junta;
    QString reclam;
    QString reclada;
    int idadvogado = 0;
    int idcalculis = 0;
};

inline int addLawsuit(kittest::Folder& f, const Lawsuit& l, const NamedValues& more = {})
{
    NamedValues v{{QStringLiteral("protocolo"), double(l.protocolo)}, {QStringLiteral("nr"), l.nr},
                  {QStringLiteral("junta"), l.junta},           {QStringLiteral("reclam"), l.reclam},
                  {QStringLiteral("reclada"), l.reclada},       {QStringLiteral("idadvogado"), double(l.idadvogado)},
                  {QStringLiteral("idcalculis"), double(l.idcalculis)}, {QStringLiteral("ativa1"), 1.0}};
    v.insert(v.end(), more.begin(), more.end());
    return f.t("processo").append(v);
}

// Lawyers 1 and 2, experts 1 and 2, and lawsuits 10, 20, 30 and 40 (added out of order).
inline void fourLawsuits(kittest::Folder& f)
{
    addLawyer(f, 1, QStringLiteral("ANA SOUZA"));
    addLawyer(f, 2, QStringLiteral("BRUNO LIMA"));
    addExpert(f, 1, QStringLiteral("CARLOS PERITO"));
    addExpert(f, 2, QStringLiteral("DORA CONTADORA"));
    addLawsuit(f, {30, QStringLiteral("0300/2008"), QStringLiteral("3A VARA"), QStringLiteral("MARIA DA SILVA"),
                   QStringLiteral("METALURGICA ALFA"), 2, 1});
    addLawsuit(f, {10, QStringLiteral("0100/2008"), QStringLiteral("1A VARA"), QStringLiteral("JOSE PEREIRA"),
                   QStringLiteral("BANCO BETA"), 1, 2});
    addLawsuit(f, {40, QStringLiteral("0400/2009"), QStringLiteral("2A VARA"), QStringLiteral("MARCOS ROCHA"),
                   QStringLiteral("COMERCIO GAMA"), 2, 2});
    addLawsuit(f, {20, QStringLiteral("0200/2008"), QStringLiteral("2A VARA"), QStringLiteral("ZILDA COSTA"),
                   QStringLiteral("ACME LTDA"), 1, 1});
    f.t("processo").setOrder(1);
    f.t("processo").top();
}

inline int protocolOf(const ITable& t)
{
    return t.eof() ? -1 : int(std::llround(t.num(QStringLiteral("protocolo"))));
}

// A modal window that a script's step should have closed is closed anyway, so that a failing
// step fails its test instead of hanging it.
inline void closeIfOpen(QWidget* w)
{
    if (w->isVisible())
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
}

// Types into a window's box and leaves it with Tab.
inline void typeInto(QWidget* box, const QString& text)
{
    box->setFocus(Qt::MouseFocusReason);
    if (auto* e = qobject_cast<QLineEdit*>(box))
        e->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

} // namespace lawsuittest
