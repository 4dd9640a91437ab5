#pragma once
// Where the output step sends a card report to be printed: the windows' side implements it
// with the banded layouts (preview, direct print, PDF mode); logic tests record the requests.

#include <QString>

struct ListReport;
struct ReportText;

// The card report layouts; the first five are the choices 1 to 5 of "Cartões Por Página".
enum class CardLayout { Rel1V = 1, Rel1H, Rel2, Rel3, Rel4, RelBranco };
enum class PrintMode { Preview, Direct };

// "SAIDAREL1V", ..., "SAIDARELBRANCO".
QString cardLayoutName(CardLayout layout);
// The layout of choice 1 to 5; anything else gives the first.
CardLayout cardLayoutFor(int nrdecartoes);

class ReportPrintPort {
public:
    virtual ~ReportPrintPort() = default;
    // Prints (or previews) the lines; false when the job could not be made (the port has
    // told the user why).
    virtual bool printCardReport(CardLayout layout, PrintMode mode, const ReportText& text) = 0;
    // Previews a list report under its layout's name; false when it could not be shown (a
    // port without lists shows none).
    virtual bool previewList(const ListReport& list)
    {
        (void)list;
        return false;
    }
};
