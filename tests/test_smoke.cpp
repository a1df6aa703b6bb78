#include "tests/program_fixture.h"
TEST_F(ProgramTest, Smoke) { script::type("e"); runToEnd(); }
