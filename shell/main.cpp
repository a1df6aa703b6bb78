#include <cstdio>

#include "shell/backend.h"
#include "shell/main_program.h"
#include "shell/terminal.h"

int main() {
    if (const char* reason = terminal::unusableReason()) {
        std::fprintf(stderr, "%s\n", reason);
        return 1;
    }
    terminal::installSignalHandlers();
    int code = mainProgram::runProgram();
    backend::restoreConsole(code == 0);
    if (code == 255) std::fputs("^C\n", stderr);
    const char* message = mainProgram::exitMessage();
    if (message[0] != '\0') std::fprintf(stderr, "%s\n", message);
    return code;
}
