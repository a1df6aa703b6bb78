#include "reports/meal_statement.h"

namespace reports {

// Not built yet: the menu key shows nothing of its own.
void showMealAllowanceStatement() {}
void printMealAllowanceStatement() {}

}  // namespace reports
