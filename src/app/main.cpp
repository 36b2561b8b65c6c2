/*
 * Hands the command line to App::main and returns its result as the exit code.
 */
#include "app/App.h"

int main(int argc, char** argv)
{
    return fg::App::main(argc, argv);
}
