// The floor of a command's start-up: a C++ program that does nothing,
// linked like korvane-tool against the C++ runtime.
#include <string>

int main(int argc, char**) { return std::string(argc > 5 ? "x" : "").size(); }
