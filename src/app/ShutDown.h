#pragma once
// The shut-down steps that need no window, run after "Fim" has ended the event loop: every
// table written to disk and closed (then written once more), the error handler switched off.
// A table that cannot be written is still reported (the handler is switched off last).

class Session;

class ShutDown {
public:
    static void closeTables(Session& s);
    static void switchOffErrorHandler(Session& s);
};
