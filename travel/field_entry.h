// The typed entry of the five fields of a travel day into workDay, each
// checked by the day checks (travel/day_checks.h), and the question
// whether the day is taken over.
#pragma once

namespace travel {

// Types the five fields one after the other and asks whether the day is
// taken over; returns only after J, with workDay holding the day and
// plainColours set. Expects the editor screen drawn in the selected work
// window and workDay holding the template.
void enterTravelDay();

void enterDate();
void enterDayKilometers();
void enterDestination();
void enterHoursAbsent();
void enterTripKind();

}  // namespace travel
