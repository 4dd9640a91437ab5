#pragma once
// The report defaults of the start-up: every report option, day value and total with its
// start value, and the column choice `saida` all 0. Run once, after the tables are open and
// the error handler is installed; the reports of the run then keep what they change.

class Session;

void DEFCARTAO(Session& s);
