// The game's entry point; the shell in framework/ does the work.
#include <cstdio>
#include <string_view>

#include "framework/shell.h"

int main(int argc, char** argv)
{
    ShellOptions optionen;
    for (int i = 1; i < argc; ++i) {
        // The start-up benchmark times the real program by this line.
        if (std::string_view(argv[i]) == "--hauptmenue-melden")
            optionen.beimHauptmenue = [] {
                std::fputs("hauptmenue\n", stdout);
                std::fflush(stdout);
            };
        // A recorded game played again (the memory benchmark takes the real program into a town so).
        if (std::string_view(argv[i]) == "--wiedergabe" && i + 1 < argc) optionen.wiedergabe = argv[++i];
    }
    return static_cast<int>(WinMain(optionen));
}
