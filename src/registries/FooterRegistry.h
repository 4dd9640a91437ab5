#pragma once
// The standard report footers (`rodape`, no index: file order).

class Session;

// "Novo": the last live footer in file order, its id plus 1, appended and made current.
long long newFooter(Session& s);

// "Confirme" of the footer list: prodape1 and prodape2 take the current footer's first and
// second lines (rodape3 is not passed).
void confirmFooter(Session& s);
