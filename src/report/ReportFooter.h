#pragma once
// The three footer lines written under each report month: "(*)-FOLGA" and the card's two
// footer lines `rodape1` and `rodape2`, each after an indent of `tamanholinha` - `ptamanho`
// blanks (one blank when that is not positive).

#include <QString>

#include <functional>

struct ReportState;

// Receives one report line.
using ReportLineSink = std::function<void(const QString& line)>;

void RODAPE(const ReportState& r, int ptamanho, const ReportLineSink& qout);
