// The meal allowance statement: four screen pages, one printed page.
#pragma once

namespace reports {

void showMealAllowanceStatement();
void printMealAllowanceStatement();

}  // namespace reports
