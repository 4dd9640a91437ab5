/*
 * Builds the application object first, then makes the start-up sequence's result the exit code.
 */
#include "app/ui/StartUpSequence.h"
#include "app/ui/ZApplication.h"

int main(int argc, char** argv)
{
    ZApplication app(argc, argv);
    return StartUpSequence(app).run();
}
