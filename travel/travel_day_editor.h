// The travel-day editor of menu key R: browse, append and change days.
#pragma once

namespace travel {

void runTravelDayEditor();
// The notice that the current travel year has no year file, ending with
// the question whether to create one.
void missingYearFileNotice();

}  // namespace travel
