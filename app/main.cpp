// Ormel: character generator and editor for QRX, fourth edition.
#include "shell/startup.h"

int main(int argc, char** argv) { return ormel::RunApplication(argc, argv); }
