/*
 * Passes the command line to Main, whose result becomes the exit status.
 */
#include "shell/module1.h"

int main(int argc, char** argv)
{
    return Main(argc, argv);
}
