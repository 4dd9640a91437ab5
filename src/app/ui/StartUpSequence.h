#pragma once
// The program from start to end: the start-up steps in their order, the event loop until
// "Fim", then the shut-down steps.
//    1 close every table            9 main window dressed and shown, maximised
//    2 running-instance check      10 tables closed again and opened (created where missing)
//    3 environment                 11 error handler installed
//    5 F2 / F3 in every window     12 report defaults
//  6,7 globals, version stamp      13 footer lines blank
//    8 working folder           14-16 column choice, menu bar, About window
//   17 event loop
// An error before the handler is installed (steps 1 to 10) is shown and stops the start-up:
// the program cannot work without its data folder and its tables.

class ZApplication;

class StartUpSequence {
public:
    explicit StartUpSequence(ZApplication& app) : m_app(app) {}
    int run();   // the program's exit code

private:
    ZApplication& m_app;
};
